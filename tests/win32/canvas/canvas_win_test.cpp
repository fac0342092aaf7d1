// The canvas on Windows beyond the shared picture tests: it gives back every GDI object it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/win32/WinText.h"
#include "platform/win32/canvas/GdiObjects.h"
#include "platform/win32/canvas/Win32Fonts.h"
#include "platform/win32/canvas/Win32Surface.h"

namespace tarnwick::platform {
namespace {

// One surface made, drawn on with every kind of operation and dropped.
void DrawOnce(Canvas& canvas, const Picture& icon, const Picture& metafile, int i) {
  auto s = canvas.CreateSurface(40 + i % 7, 30);
  s->FillRect({1, 1, 20, 20}, Rgb(255, 0, 0));
  s->Line(0, 0, 39, 29, 0, PenStyle::kDot);
  s->Line(0, 29, 39, 0, Rgb(0, 0, 255));
  s->DrawEdge({0, 0, 40, 30}, kEdgeRaised, kBfRect | kBfMiddle);
  s->GradientFillV({0, 0, 10, 30}, 0, 0xFFFFFF);
  s->DrawText(u"确定(&O)", {0, 0, 40, 30}, {u"宋体", 9}, 0, kDtCenter | kDtSingleLine);
  s->TextOut(2, 2, u"CH3", {u"Times New Roman", 10.5f, FontUnit::kPoint, (i % 2) == 0}, 0);
  s->DrawPicture(icon, 4, 4, 8, 8);
  s->DrawBitmapKeyed(Picture::FromBitmap(icon.pixels()), 0, 0, 16, 16, 0, 0, 0);
  s->DrawGreyedPicture(icon, 20, 4);
  s->DrawPicture(metafile, 0, 0, 40, 30);
  auto copy = canvas.CreateSurface(20, 20);
  copy->BitBlt(0, 0, 20, 20, *s, 5, 5);
  copy->StretchBlt({0, 0, 20, 20}, *s, {0, 0, 40, 30});
  s->Resize(30, 40);
  auto g = s->CreateGraphics();
  g->SetSmoothingMode(SmoothingMode::kAntiAlias);
  g->DrawEllipse({0xFF000000, 1.5f}, {2, 2, 20, 10});
  g->DrawString(u"Na+", {u"Arial", 12, FontUnit::kPixel}, {0, 0, 30, 20}, {}, {0xFF000000});
  g->MeasureInkBounds(u"Cl", {u"Arial", 12, FontUnit::kPixel}, {0, 0});
  g->DrawImage(icon, {1, 1, 10, 10});
}

TEST(CanvasHandles, ThousandSurfacesGiveBackEveryObject) {
  sim::SimCanvas canvas;
  Image pixels(16, 16, 0xFF2060E0);
  pixels.At(0, 0) = 0;
  const Picture icon = Picture::FromIcon(pixels);
  auto recorder = canvas.RecordMetafile(40, 30);
  recorder->graphics().DrawLine({0xFFFF0000, 1}, 0, 0, 39, 29);
  const Picture metafile = recorder->Finish();
  const Picture emf = canvas.LoadPicture(canvas.EncodeMetafile(metafile));
  const std::string png = canvas.EncodePng(pixels);

  // The fonts are kept by the canvas: the first round makes them.
  DrawOnce(canvas, icon, emf, 0);
  DrawOnce(canvas, icon, metafile, 1);
  const HANDLE self = GetCurrentProcess();
  const DWORD system_before = GetGuiResources(self, GR_GDIOBJECTS);
  const long before = win32::gdi::LiveGdiObjects();
  for (int i = 0; i < 1000; ++i) {
    DrawOnce(canvas, icon, i % 2 ? metafile : emf, i);
    if (i % 100 == 0) {
      canvas.LoadPicture(canvas.EncodeMetafile(metafile));
      canvas.LoadPicture(png);
      canvas.EncodeJpeg(pixels, 80);
    }
  }
  EXPECT_EQ(win32::gdi::LiveGdiObjects(), before);
  // Windows counts the process's GDI objects too (Wine does not, and says 0).
  EXPECT_EQ(GetGuiResources(self, GR_GDIOBJECTS), system_before);
}

// Text in sizes from none to huge is measured (and drawn) without error; widths grow with the size.
TEST(CanvasFonts, AnySizeIsMeasured) {
  sim::SimCanvas canvas;
  auto s = canvas.CreateSurface(50, 20);
  int32_t last = -1;
  for (const float size : {0.0f, 1.0f, 12.0f, 300.0f, 1e6f}) {
    const Font font{u"Times New Roman", size, FontUnit::kPixel};
    const SizeI extent = canvas.TextExtent(u"CH3", font);
    EXPECT_GE(extent.cx, last) << size;
    last = extent.cx;
    if (size > 1000) continue;  // drawing glyphs of thousands of pixels only takes long
    s->TextOut(0, 0, u"CH3", font, 0);
    s->DrawText(u"C&H3", {0, 0, 50, 20}, font, 0, kDtCenter | kDtVCenter | kDtSingleLine);
  }
  EXPECT_GT(last, 50);
}

// Chinese text in a window's Latin face (the settings' fields, the gallery's name box) is measured
// and painted from a Chinese face that a Chinese Windows has, found by the name it has there, not
// from a face of the other platform, which no teacher's PC has.
TEST(CanvasFonts, ChineseInALatinFaceComesFromAWindowsChineseFace) {
  const win32::Win32Fonts fonts(96);
  const std::vector<std::wstring> windows_chinese = {L"SimSun",          L"宋体",     L"NSimSun", L"新宋体",
                                                     L"Microsoft YaHei", L"微软雅黑", L"SimHei",  L"黑体"};
  const auto chinese = [&](const std::wstring& face) {
    return std::find(windows_chinese.begin(), windows_chinese.end(), face) != windows_chinese.end();
  };
  for (const char16_t* family : {u"Tahoma", u"Segoe UI", u"Times New Roman"}) {
    SCOPED_TRACE(ToUtf8(family));
    const std::vector<std::wstring> faces = fonts.FacesOf(u"Ab 化学", {family, 8.25f, FontUnit::kPoint});
    ASSERT_EQ(faces.size(), 5u);
    EXPECT_FALSE(chinese(faces[0]));  // the Latin letters keep the face asked for
    EXPECT_TRUE(chinese(faces[3])) << ToUtf8(win32::Narrow16(faces[3]));
    EXPECT_TRUE(chinese(faces[4])) << ToUtf8(win32::Narrow16(faces[4]));
  }
}

// A graphics used after its surface was resized still has the image it was made on to draw into.
TEST(CanvasHandles, GraphicsOutlivingAResizeDrawsSafely) {
  sim::SimCanvas canvas;
  const long before = win32::gdi::LiveGdiObjects();
  {
    auto s = canvas.CreateSurface(20, 20);
    auto g = s->CreateGraphics();
    s->Resize(200, 10);
    g->SetSmoothingMode(SmoothingMode::kAntiAlias);
    g->FillEllipse({0xFF000000}, {0, 0, 19, 19});
    g->DrawString(u"CH3", {u"Arial", 12, FontUnit::kPixel}, {0, 0, 20, 20}, {}, {0xFF000000});
    g->DrawLine({0xFF000000, 1}, 0, 5, 19, 5);
    EXPECT_EQ(s->GetPixel(150, 5), Rgb(255, 255, 255));
    g.reset();
  }
  EXPECT_EQ(win32::gdi::LiveGdiObjects(), before);
}

TEST(CanvasHandles, SurfacesTooLargeAreRefusedAsPlatformErrors) {
  sim::SimCanvas canvas;
  const long before = win32::gdi::LiveGdiObjects();
  EXPECT_THROW(canvas.CreateSurface(100000, 100000), PlatformError);
  auto s = canvas.CreateSurface(10, 10);
  EXPECT_THROW(s->Resize(1 << 20, 1 << 10), PlatformError);
  // The surface keeps its image after the refused resize.
  EXPECT_EQ(s->Width(), 10);
  s->FillRect({0, 0, 10, 10}, Rgb(1, 2, 3));
  EXPECT_EQ(s->GetPixel(9, 9), Rgb(1, 2, 3));
  s.reset();
  EXPECT_EQ(win32::gdi::LiveGdiObjects(), before);
}

// Records of the metafile file that GDI+ alone would understand (EMF+ in comment records).
int CALLBACK CountEmfPlus(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM found) {
  if (record->iType == EMR_GDICOMMENT && record->nSize >= 16 && record->dParm[1] == 0x2B464D45)  // "EMF+"
    ++*reinterpret_cast<int*>(found);
  return 1;
}
int EmfPlusRecords(HENHMETAFILE emf) {
  int count = 0;
  EnumEnhMetaFile(nullptr, emf, CountEmfPlus, &count, nullptr);
  return count;
}

// A drawing written for Word is an EMF of GDI records: GDI plays it, at any size, with no help
// from GDI+.
TEST(CanvasMetafiles, FilesPlayBackInGdi) {
  sim::SimCanvas canvas;
  auto recorder = canvas.RecordMetafile(20, 10);
  recorder->graphics().FillRectangle({0xFF0000FF}, {0, 0, 10, 10});  // left half blue
  const std::string bytes = canvas.EncodeMetafile(recorder->Finish());
  HENHMETAFILE emf =
      SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
  ASSERT_NE(emf, nullptr);
  EXPECT_EQ(EmfPlusRecords(emf), 0);
  auto surface = canvas.CreateSurface(80, 40);
  auto& target = dynamic_cast<win32::Win32Surface&>(*surface);
  const RECT all{0, 0, 80, 40};
  EXPECT_TRUE(PlayEnhMetaFile(target.dc(), emf, &all));
  DeleteEnhMetaFile(emf);
  EXPECT_EQ(surface->GetPixel(20, 20), Rgb(0, 0, 255));
  EXPECT_EQ(surface->GetPixel(60, 20), Rgb(255, 255, 255));

  // Damaged metafile files are refused, whole or cut.
  for (const std::string& damaged : {bytes.substr(0, 100), bytes.substr(0, bytes.size() - 8)}) {
    try {
      canvas.LoadPicture(damaged);
      ADD_FAILURE() << "accepted " << damaged.size() << " bytes";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.code(), kErrInvalidPicture);
    }
  }
}

}  // namespace
}  // namespace tarnwick::platform

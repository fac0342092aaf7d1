// The canvas on Windows beyond the shared picture tests: it gives back every GDI object it makes.
#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/win32/canvas/GdiObjects.h"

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

}  // namespace
}  // namespace tarnwick::platform

// Pictures on the system clipboard: device-independent bitmaps and enhanced metafiles, as other
// programs put and take them.
#include <gtest/gtest.h>

#include <cstring>

#include "base/error.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/canvas/Win32Canvas.h"
#include "tests/win32/ErrorCode.h"
#include "tests/win32/RawCanvas.h"

namespace tarnwick {
namespace {

using platform::ClipFormat;
using platform::Image;
using win32::RawCanvas;

// Pixels as GDI draws them: the metafile played, or the DIB set, on a white 32-bit surface.
class Drawn {
 public:
  Drawn(int w, int h) : w_(w) {
    BITMAPINFOHEADER header{sizeof header, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ =
        CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, w, h, WHITENESS);
  }
  ~Drawn() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  uint32_t At(int x, int y) const {
    GdiFlush();
    return static_cast<const uint32_t*>(bits_)[y * w_ + x] & 0xFFFFFF;
  }

 private:
  int w_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  void* bits_ = nullptr;
};

// What another program finds on the clipboard in that format, as bytes.
std::string Raw(UINT format) {
  std::string out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(format)) {
    out.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return out;
}

// What another program puts on the clipboard: the handle, after emptying it.
void PutAsAnotherProgram(UINT format, HANDLE h) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(format, h);
  CloseClipboard();
}

// A metafile of 96 x 48 pixels (frame in hundredths of a millimetre) with a red square at 10, 10.
std::string RedSquareMetafile() {
  HDC screen = GetDC(nullptr);
  const int mmW = GetDeviceCaps(screen, HORZSIZE) * 100, mmH = GetDeviceCaps(screen, VERTSIZE) * 100;
  const int pxW = GetDeviceCaps(screen, HORZRES), pxH = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  const RECT frame{0, 0, 2540, 1270};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  // The frame's corners in the reference device's pixels, so the square lands at the same place.
  const int w = MulDiv(2540, pxW, mmW), h = MulDiv(1270, pxH, mmH);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT square{w * 10 / 96, h * 10 / 48, w * 30 / 96, h * 30 / 48};
  FillRect(dc, &square, red);
  DeleteObject(red);
  HENHMETAFILE mf = CloseEnhMetaFile(dc);
  std::string bytes(GetEnhMetaFileBits(mf, 0, nullptr), '\0');
  GetEnhMetaFileBits(mf, static_cast<UINT>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
  DeleteEnhMetaFile(mf);
  return bytes;
}

class ClipboardPictures : public ::testing::Test {
 protected:
  ~ClipboardPictures() override { clipboard.Clear(); }  // nothing is left for the next program
  static Image Colours() {
    Image image(3, 2);
    image.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, 0xFF000000};
    return image;
  }
  RawCanvas canvas;
  win32::Win32Clipboard clipboard{&canvas};
};

TEST_F(ClipboardPictures, ABitmapGoesAsADibOtherProgramsDrawAndComesBack) {
  clipboard.Clear();
  clipboard.SetImage(ClipFormat::kBitmap, {RawCanvas::Encode(Colours()), 3, 2});
  EXPECT_TRUE(clipboard.Has(ClipFormat::kBitmap));
  EXPECT_FALSE(clipboard.Has(ClipFormat::kPicture));
  const std::string dib = Raw(CF_DIB);
  ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER) + 24);
  Drawn drawn(3, 2);
  SetDIBitsToDevice(drawn.dc(), 0, 0, 3, 2, 0, 0, 0, 2, dib.data() + sizeof(BITMAPINFOHEADER),
                    reinterpret_cast<const BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
  EXPECT_EQ(drawn.At(0, 0), 0xFF0000u);
  EXPECT_EQ(drawn.At(2, 0), 0x0000FFu);
  EXPECT_EQ(drawn.At(0, 1), 0x123456u);
  const auto back = clipboard.GetImage(ClipFormat::kBitmap);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(canvas.LoadPicture(back->png).pixels(), Colours());
}

TEST_F(ClipboardPictures, AnotherProgramsDeviceBitmapIsRead) {
  const uint8_t rows[4] = {0x40, 0, 0x80, 0};  // one-bit rows, each word-aligned: x=1 lit, then x=0
  PutAsAnotherProgram(CF_BITMAP, CreateBitmap(2, 2, 1, 1, rows));
  const auto back = clipboard.GetImage(ClipFormat::kBitmap);
  ASSERT_TRUE(back);
  const Image image = canvas.LoadPicture(back->png).pixels();
  EXPECT_EQ(image.pixels, (std::vector<platform::Argb>{0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}));
}

TEST_F(ClipboardPictures, AMetafileGoesAsItIsAndComesBackWithItsSize) {
  const std::string emf = RedSquareMetafile();
  ASSERT_TRUE(win32::IsEnhMetafile(emf));
  clipboard.Clear();
  clipboard.SetImage(ClipFormat::kPicture, {emf, 96, 48});
  EXPECT_TRUE(clipboard.Has(ClipFormat::kPicture));
  ASSERT_TRUE(OpenClipboard(nullptr));
  Drawn drawn(96, 48);
  const RECT all{0, 0, 96, 48};
  EXPECT_TRUE(PlayEnhMetaFile(drawn.dc(), static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE)), &all));
  CloseClipboard();
  EXPECT_EQ(drawn.At(20, 20), 0xFF0000u);
  EXPECT_EQ(drawn.At(60, 40), 0xFFFFFFu);
  const auto back = clipboard.GetImage(ClipFormat::kPicture);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->png, emf);
  EXPECT_EQ(back->width, 96);
  EXPECT_EQ(back->height, 48);
}

TEST_F(ClipboardPictures, APictureGivenAsABitmapBecomesAMetafileOfItsPixels) {
  clipboard.Clear();
  clipboard.SetImage(ClipFormat::kPicture, {RawCanvas::Encode(Colours()), 3, 2});
  const auto back = clipboard.GetImage(ClipFormat::kPicture);
  ASSERT_TRUE(back && win32::IsEnhMetafile(back->png));
  HENHMETAFILE mf = SetEnhMetaFileBits(static_cast<UINT>(back->png.size()),
                                       reinterpret_cast<const BYTE*>(back->png.data()));
  Drawn drawn(3, 2);
  const RECT all{0, 0, 3, 2};
  PlayEnhMetaFile(drawn.dc(), mf, &all);
  DeleteEnhMetaFile(mf);
  EXPECT_EQ(drawn.At(1, 0), 0x00FF00u);
  EXPECT_EQ(drawn.At(0, 1), 0x123456u);
}

// The same with the add-in's own canvas: PNG bytes in, PNG bytes of the same pixels out.
TEST(ClipboardPng, ABitmapRoundTripsThroughTheWindowsCanvas) {
  win32::Win32Canvas canvas;
  win32::Win32Clipboard clipboard(&canvas);
  Image image(3, 2);
  image.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, 0xFF000000};
  clipboard.Clear();
  clipboard.SetImage(ClipFormat::kBitmap, {canvas.EncodePng(image), 3, 2});
  const auto back = clipboard.GetImage(ClipFormat::kBitmap);
  clipboard.Clear();
  ASSERT_TRUE(back);
  EXPECT_EQ(canvas.LoadPicture(back->png).pixels(), image);
}

TEST_F(ClipboardPictures, WhatCannotBePutLeavesTheClipboardAsItWas) {
  clipboard.Clear();
  clipboard.SetText(u"kept");
  EXPECT_EQ(CodeOf([&] {
              clipboard.SetImage(ClipFormat::kBitmap, {"not a picture", 1, 1});
            }),
            platform::kErrInvalidPicture);
  std::string damaged = RedSquareMetafile();
  damaged.resize(100);
  EXPECT_NE(CodeOf([&] { clipboard.SetImage(ClipFormat::kPicture, {damaged, 1, 1}); }), 0);
  win32::Win32Clipboard noCanvas;
  EXPECT_EQ(CodeOf([&] {
              noCanvas.SetImage(ClipFormat::kBitmap, {RawCanvas::Encode(Colours()), 3, 2});
            }),
            kErrObjectNotSet);
  EXPECT_EQ(clipboard.GetText(), std::u16string(u"kept"));
  EXPECT_FALSE(clipboard.Has(ClipFormat::kBitmap));
  EXPECT_EQ(clipboard.GetImage(ClipFormat::kPicture), std::nullopt);
}

// Another program holding the clipboard: it opens it on a thread of its own and lets go after
// `ms` milliseconds.
class HeldElsewhere {
 public:
  explicit HeldElsewhere(DWORD ms) : ms_(ms), thread_(CreateThread(nullptr, 0, Hold, this, 0, nullptr)) {
    WaitForSingleObject(ready_, INFINITE);
  }
  ~HeldElsewhere() {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(ready_);
  }
  bool opened() const { return opened_; }

 private:
  static DWORD WINAPI Hold(void* self) {
    auto& held = *static_cast<HeldElsewhere*>(self);
    held.opened_ = OpenClipboard(nullptr) != FALSE;
    SetEvent(held.ready_);
    Sleep(held.ms_);
    if (held.opened_) CloseClipboard();
    return 0;
  }
  DWORD ms_;
  bool opened_ = false;
  HANDLE ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread_;
};

// A clipboard held for a moment is waited for; one held on is an error, for writing and reading
// alike, never a write lost or a clipboard read as empty.
TEST_F(ClipboardPictures, AClipboardHeldForAMomentIsWaitedForAndOneHeldOnIsRefused) {
  clipboard.Clear();
  clipboard.SetText(u"before");
  {
    HeldElsewhere briefly(60);
    ASSERT_TRUE(briefly.opened());
    clipboard.SetText(u"after");
  }
  EXPECT_EQ(clipboard.GetText(), std::u16string(u"after"));
  {
    HeldElsewhere long_(1500);
    ASSERT_TRUE(long_.opened());
    EXPECT_EQ(CodeOf([&] { clipboard.Clear(); }), kErrPermissionDenied);
    EXPECT_EQ(CodeOf([&] { clipboard.SetText(u"lost"); }), kErrPermissionDenied);
    EXPECT_EQ(CodeOf([&] { (void)clipboard.GetText(); }), kErrPermissionDenied);
    EXPECT_EQ(CodeOf([&] { (void)clipboard.GetImage(ClipFormat::kBitmap); }), kErrPermissionDenied);
  }
  EXPECT_EQ(clipboard.GetText(), std::u16string(u"after"));
}

}  // namespace
}  // namespace tarnwick

// Pictures on the system clipboard: device-independent bitmaps and enhanced metafiles, as other
// programs put and take them.
#include <gtest/gtest.h>

#include <cstring>

#include "base/error.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/WinApi.h"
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

// ---- packed DIBs as other programs write them

struct DibCase {
  const char* what;
  int32_t width, height;
  uint16_t bits;
  uint32_t compression;
  std::vector<uint32_t> extra;  // bit fields or palette, after the header
  std::vector<uint8_t> rows;
  std::vector<platform::Argb> expected;  // top row first
};

std::string Dib(const DibCase& c, uint32_t headerSize = 40) {
  std::string out(headerSize, '\0');
  BITMAPINFOHEADER header{headerSize, c.width, c.height, 1, c.bits, c.compression, 0, 0, 0, 0, 0};
  if (c.bits <= 8) header.biClrUsed = static_cast<DWORD>(c.extra.size());
  std::memcpy(out.data(), &header, sizeof header);
  out.append(reinterpret_cast<const char*>(c.extra.data()), c.extra.size() * 4);
  out.append(reinterpret_cast<const char*>(c.rows.data()), c.rows.size());
  return out;
}

TEST(DibToImage, ReadsTheCommonLayouts) {
  const std::vector<DibCase> cases = {
      {"24 bits, bottom row first, rows padded to four bytes",
       2,
       2,
       24,
       BI_RGB,
       {},
       {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, /**/ 0, 0, 0xFF, 0x56, 0x34, 0x12, 0, 0},
       {0xFFFF0000, 0xFF123456, 0xFF0000FF, 0xFF00FF00}},
      {"8 bits with a palette of two, top row first",
       3,
       -1,
       8,
       BI_RGB,
       {0x00ABCDEF, 0x00000080},
       {1, 0, 1, 0},
       {0xFF000080, 0xFFABCDEF, 0xFF000080}},
      {"1 bit",
       9,
       1,
       1,
       BI_RGB,
       {0, 0xFFFFFF},
       {0xA0, 0x80, 0, 0},
       {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
        0xFFFFFFFF}},
      {"4 bits",
       3,
       1,
       4,
       BI_RGB,
       {0, 0xFF0000, 0x00FF00},
       {0x12, 0x00, 0, 0},
       {0xFFFF0000, 0xFF00FF00, 0xFF000000}},
      {"16 bits, 5-5-5", 2, 1, 16, BI_RGB, {}, {0x00, 0x7C, 0x1F, 0x00}, {0xFFFF0000, 0xFF0000FF}},
      {"16 bits, 5-6-5 bit fields",
       2,
       1,
       16,
       BI_BITFIELDS,
       {0xF800, 0x07E0, 0x001F},
       {0xE0, 0x07, 0x00, 0xF8},
       {0xFF00FF00, 0xFFFF0000}},
      {"32 bits, its fourth byte ignored", 1, 1, 32, BI_RGB, {}, {0x56, 0x34, 0x12, 0x00}, {0xFF123456}},
      {"32 bits, bit fields in another order",
       1,
       1,
       32,
       BI_BITFIELDS,
       {0xFF, 0xFF00, 0xFF0000},
       {0x12, 0x34, 0x56, 0x00},
       {0xFF123456}},
  };
  for (const auto& c : cases) {
    const auto image = win32::DibToImage(Dib(c));
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->width, c.width) << c.what;
    EXPECT_EQ(image->pixels, c.expected) << c.what;
  }
  // A later header holds its bit fields itself.
  std::string v5(124, '\0');
  BITMAPINFOHEADER header{124, 1, 1, 1, 32, BI_BITFIELDS, 0, 0, 0, 0, 0};
  std::memcpy(v5.data(), &header, sizeof header);
  const uint32_t masks[3] = {0xFF, 0xFF00, 0xFF0000};
  std::memcpy(v5.data() + 40, masks, 12);
  v5 += std::string("\x12\x34\x56\x00", 4);
  EXPECT_EQ(win32::DibToImage(v5)->pixels, std::vector<platform::Argb>{0xFF123456});
}

TEST(DibToImage, RefusesWhatItCannotRead) {
  const DibCase good{"", 2, 2, 24, BI_RGB, {}, std::vector<uint8_t>(16, 0), {}};
  const std::string ok = Dib(good);
  ASSERT_TRUE(win32::DibToImage(ok));
  auto with = [&](size_t at, uint32_t value) {
    std::string b = ok;
    std::memcpy(b.data() + at, &value, 4);
    return b;
  };
  const std::vector<std::pair<const char*, std::string>> bad = {
      {"empty", ""},
      {"rows missing", ok.substr(0, ok.size() - 1)},
      {"a header larger than the bytes", with(0, 4000)},
      {"a header too small", with(0, 12)},
      {"width 0", with(4, 0)},
      {"negative width", with(4, 0xFFFFFFFF)},
      {"height 0", with(8, 0)},
      {"a height that cannot be negated", with(8, 0x80000000)},
      {"huge", with(4, 0x7FFFFFFF)},
      {"7 bits a pixel", with(14, 7)},
      {"run-length compressed", with(16, BI_RLE8)},
      {"bit fields for 24 bits", with(16, BI_BITFIELDS)},
      {"a palette larger than the bytes", with(32, 1000000)},
      {"an 8-bit palette of more than 256",
       Dib({"", 1, 1, 8, BI_RGB, std::vector<uint32_t>(257, 0), {0, 0, 0, 0}, {}})},
  };
  for (const auto& [what, bytes] : bad) EXPECT_EQ(win32::DibToImage(bytes), std::nullopt) << what;
}

TEST(DibToImage, ReadsWhatImageToDibWrites) {
  Image image(5, 3);
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x10305);
  EXPECT_EQ(win32::DibToImage(win32::ImageToDib(image)), image);
}

}  // namespace
}  // namespace tarnwick

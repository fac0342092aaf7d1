/*
 * Checks how the canvas reads, writes and sizes pictures. It covers PNG and JPEG round trips
 * through the canvas's own encoders, BMP and ICO bytes built here by hand, refusal of broken or
 * foreign input, and metafiles recorded, replayed and reloaded. The helpers assemble little-endian
 * headers byte by byte, so each test controls every field it reads back. Each test draws on a
 * fresh SimCanvas from the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/error.h"
#include "platform/sim/canvas/SimCanvas.h"
#ifdef _WIN32
#include "tests/win32/TestWindows.h"
#endif

namespace tarnwick::platform {
namespace {

// Appends the low 16 bits of v, low byte first; U32 writes two of these, low half first.
void U16(std::string& b, uint32_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void U32(std::string& b, uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}

// A DIB header for width x height (height as declared) at the given depth.
std::string DibHeader(int32_t width, int32_t height, int bpp, uint32_t colours) {
  std::string b;
  U32(b, 40);
  U32(b, static_cast<uint32_t>(width));
  U32(b, static_cast<uint32_t>(height));
  U16(b, 1);
  U16(b, static_cast<uint32_t>(bpp));
  for (int i = 0; i < 4; ++i) U32(b, 0);  // compression, image size, resolution
  U32(b, colours);
  U32(b, 0);
  return b;
}

// 3 x 2 pixels, 24 bits, bottom-up: top row red green blue, bottom row white black grey.
std::string Bmp24() {
  std::string pixels;
  auto px = [&](int r, int g, int b) {
    pixels.push_back(static_cast<char>(b));
    pixels.push_back(static_cast<char>(g));
    pixels.push_back(static_cast<char>(r));
  };
  // Bottom-up, so the bottom row comes first. Each row holds 3 pixels of 3 bytes in blue, green,
  // red order: 9 bytes, padded with 3 zeros to 12, a multiple of 4.
  px(255, 255, 255), px(0, 0, 0), px(128, 128, 128), pixels.append(3, '\0');
  px(255, 0, 0), px(0, 255, 0), px(0, 0, 255), pixels.append(3, '\0');
  // File header: the BM signature, total size 14 + 40 + 24 = 78, a zero reserved field and the
  // pixel offset 54, right after both headers.
  std::string b = "BM";
  U32(b, static_cast<uint32_t>(14 + 40 + pixels.size()));
  U32(b, 0);
  U32(b, 54);
  return b + DibHeader(3, 2, 24, 0) + pixels;
}

// 2 x 2 icon, 32 bits without alpha, whose AND mask makes the top-left pixel transparent.
std::string Ico() {
  // Height 4 counts the 2 colour rows plus the 2 mask rows that follow them.
  std::string dib = DibHeader(2, 4, 32, 0);
  for (int i = 0; i < 4; ++i) U32(dib, 0x00336699);  // colour rows, bottom-up
  U32(dib, 0);                                       // mask bottom row: opaque
  // Mask rows are 1 bit a pixel, padded to 32 bits. 0x80 sets the high bit of the row's first
  // byte, which belongs to the first pixel.
  U32(dib, 0x80);                                    // mask top row: first pixel transparent
  std::string b;
  U16(b, 0), U16(b, 1), U16(b, 1);
  b += std::string("\x02\x02\x00\x00", 4);
  U16(b, 1), U16(b, 32);
  U32(b, static_cast<uint32_t>(dib.size()));
  U32(b, 22);
  return b + dib;
}

class PictureTest : public ::testing::Test {
 protected:
  sim::SimCanvas canvas;
};

TEST_F(PictureTest, PngRoundTripKeepsSizeAndPixels) {
  Image image(5, 3, 0xFF102030);
  // One half-transparent pixel, so the equality below shows alpha survives both encoders.
  image.At(4, 2) = 0x80FF0000;
  for (const std::string& png : {canvas.EncodePng(image), canvas.EncodePngFast(image)}) {
    const Picture p = canvas.LoadPicture(png);
    EXPECT_EQ(p.kind(), PictureKind::kBitmap);
    EXPECT_EQ(p.pixels(), image);
    EXPECT_EQ(p.PixelSize(), (SizeI{5, 3}));
  }
}

TEST_F(PictureTest, JpegIsWrittenAtItsQualityAndReadBackAtSize) {
  Image image(64, 48, 0xFF3366CC);
  // A white row keeps the image from being flat; the probe at (30, 30) lies 20 rows away from it.
  for (int x = 0; x < 64; ++x) image.At(x, 10) = 0xFFFFFFFF;
  const std::string q80 = canvas.EncodeJpeg(image, 80);
  const std::string q20 = canvas.EncodeJpeg(image, 20);
#ifdef _WIN32
  if (!win32::UnderWine())  // Wine's GDI+ writes every JPEG at one quality
#endif
  {
    EXPECT_LT(q20.size(), q80.size());
  }
  const Picture p = canvas.LoadPicture(q80);
  ASSERT_EQ(p.pixels().width, 64);
  ASSERT_EQ(p.pixels().height, 48);
  const Argb px = p.pixels().At(30, 30);
  // Bits 16 to 23 of the ARGB value hold red, expected 0x33, and bits 0 to 7 hold blue, expected
  // 0xCC. Each may drift 6 levels.
  EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), 0x33, 6);
  EXPECT_NEAR(static_cast<int>(px & 0xFF), 0xCC, 6);
  EXPECT_EQ(px >> 24, 0xFFu);
}

TEST_F(PictureTest, ReadsBmpAndIcoWithItsMask) {
  const Picture bmp = canvas.LoadPicture(Bmp24());
  ASSERT_EQ(bmp.kind(), PictureKind::kBitmap);
  EXPECT_EQ(bmp.pixels().At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(bmp.pixels().At(2, 0), 0xFF0000FFu);
  EXPECT_EQ(bmp.pixels().At(2, 1), 0xFF808080u);

  const Picture ico = canvas.LoadPicture(Ico());
  ASSERT_EQ(ico.kind(), PictureKind::kIcon);
  // Only the top-left pixel has its mask bit set, so its alpha is 0. The colour stored with alpha
  // 0 comes back opaque everywhere else.
  EXPECT_EQ(ico.pixels().At(0, 0) >> 24, 0u);
  EXPECT_EQ(ico.pixels().At(1, 0), 0xFF336699u);
  EXPECT_EQ(ico.pixels().At(0, 1), 0xFF336699u);
}

TEST_F(PictureTest, DamagedOrForeignBytesAreRefused) {
  std::string huge = Bmp24();
  huge[18] = '\x7F', huge[21] = '\x7F';  // width 0x7F00007F..
  // 60 bytes stop 6 bytes into the 24 bytes of pixel data.
  std::string truncated = Bmp24().substr(0, 60);
  const std::string png = canvas.EncodePng(Image(4, 4));
  for (const std::string& bytes :
       {std::string(), std::string("GIF89a"), std::string("BM"), huge, truncated,
        png.substr(0, png.size() / 2), std::string("\xFF\xD8\xFF\xE0garbage", 11), Ico().substr(0, 30)}) {
    // Each input must throw PlatformError with kErrInvalidPicture. A normal return is recorded as
    // a failure, and any other exception escapes and fails the test.
    try {
      canvas.LoadPicture(bytes);
      ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.code(), kErrInvalidPicture);
    }
  }
}

TEST_F(PictureTest, SizesInHimetric) {
  const Picture p = Picture::FromBitmap(Image(16, 32));
  // Rounded to nearest: the height 32 * 2540 / 96 = 846.67 gives 847.
  EXPECT_EQ(p.HimetricWidth(), 423);  // 16 * 2540 / 96 = 423.33
  EXPECT_EQ(p.HimetricHeight(), 847);
  EXPECT_EQ(p.PixelSize(), (SizeI{16, 32}));
  EXPECT_EQ(Picture::HimetricToPixels(2540, 96), 96);
  EXPECT_EQ(Picture().kind(), PictureKind::kNone);
}

TEST_F(PictureTest, MetafilesRenderAtAnySizeAndSurviveTheirFile) {
  auto recorder = canvas.RecordMetafile(20, 10);
  recorder->graphics().FillRectangle({0xFF0000FF}, {0, 0, 10, 10});  // left half blue
  const Picture meta = recorder->Finish();
  // Once Finish has returned, asking the recorder for its graphics throws.
  EXPECT_THROW(recorder->graphics(), PlatformError);
  ASSERT_EQ(meta.kind(), PictureKind::kEnhMetafile);
  EXPECT_EQ(meta.PixelSize(), (SizeI{20, 10}));

  // At ten times the size the blue left half spans x 0 to 99, so (50, 50) is blue and (150, 50)
  // white.
  const Image big = canvas.Render(meta, 200, 100);
  EXPECT_EQ(big.At(50, 50), 0xFF0000FFu);
  EXPECT_EQ(big.At(150, 50), 0xFFFFFFFFu);

  // After encoding and loading, the recording keeps its size and still replays. At 40 by 20 its
  // blue half spans x 0 to 19.
  const Picture back = canvas.LoadPicture(canvas.EncodeMetafile(meta));
  ASSERT_EQ(back.kind(), PictureKind::kEnhMetafile);
  EXPECT_EQ(back.PixelSize(), (SizeI{20, 10}));
  const Image again = canvas.Render(back, 40, 20);
  EXPECT_EQ(again.At(5, 10), 0xFF0000FFu);
  EXPECT_EQ(again.At(35, 10), 0xFFFFFFFFu);

  // Drawn on a surface at its own size and stretched.
  auto s = canvas.CreateSurface(60, 30);
  s->DrawPicture(meta, 0, 0, 60, 30);
  EXPECT_EQ(s->GetPixel(10, 15), Rgb(0, 0, 255));
  EXPECT_EQ(s->GetPixel(50, 15), Rgb(255, 255, 255));
}

}  // namespace
}  // namespace tarnwick::platform

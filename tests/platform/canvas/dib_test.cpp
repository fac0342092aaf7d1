// Packed device-independent bitmaps: the layouts other programs put on the clipboard, what is
// refused, and the round trip.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/canvas/PackedDib.h"

namespace tarnwick::platform {
namespace {

// Compression numbers of the format.
constexpr uint32_t kRgb = 0, kRle8 = 1, kBitFields = 3;

// One bitmap for Dib to pack: header fields, the 32-bit words that follow the 40-byte header
// (masks with kBitFields, palette entries at 8 bits or fewer), raw row bytes with padding, and the
// pixels expected back.
struct DibCase {
  const char* what;
  int32_t width, height;
  uint16_t bits;
  uint32_t compression;
  std::vector<uint32_t> extra;  // bit fields or palette, after the header
  std::vector<uint8_t> rows;
  std::vector<Argb> expected;  // top row first
};

// Copies the four bytes of value in the machine's own order; out must already hold at + 4 bytes,
// as Header's zero-filled string does.
void Put32(std::string& out, size_t at, uint32_t value) { std::memcpy(out.data() + at, &value, 4); }

// An info header of `size` bytes: width, height, one plane, bits, compression, and the colours
// used for a palette bitmap.
std::string Header(uint32_t size, int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                   uint32_t colours = 0) {
  std::string out(size, '\0');
  Put32(out, 0, size);
  Put32(out, 4, static_cast<uint32_t>(width));
  Put32(out, 8, static_cast<uint32_t>(height));
  // Planes and bit count are the 16-bit fields at offsets 12 and 14, written as one word: for 24
  // bits, 1 | 24 << 16 is 0x00180001.
  Put32(out, 12, 1u | uint32_t{bits} << 16);
  Put32(out, 16, compression);
  Put32(out, 32, colours);
  return out;
}

std::string Dib(const DibCase& c) {
  // Colours used is the length of extra only at 8 bits or fewer, so a bit-field case's three masks
  // are not counted as a palette.
  std::string out = Header(40, c.width, c.height, c.bits, c.compression,
                           c.bits <= 8 ? static_cast<uint32_t>(c.extra.size()) : 0);
  out.append(reinterpret_cast<const char*>(c.extra.data()), c.extra.size() * 4);
  out.append(reinterpret_cast<const char*>(c.rows.data()), c.rows.size());
  return out;
}

TEST(DibToImage, ReadsTheCommonLayouts) {
  // Traces: 24 bits stores blue, green, red, so the first stored (bottom) row's FF 00 00 is
  // 0xFF0000FF; 1 bit reads the high bit first, so 0xA0 gives white, black, white; 5-5-5 reads 00
  // 7C as 0x7C00, all red; in the last case the red mask 0xFF takes the first byte, 0x12. Alpha
  // comes out 0xFF throughout.
  const std::vector<DibCase> cases = {
      {"24 bits, bottom row first, rows padded to four bytes",
       2,
       2,
       24,
       kRgb,
       {},
       {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, /**/ 0, 0, 0xFF, 0x56, 0x34, 0x12, 0, 0},
       {0xFFFF0000, 0xFF123456, 0xFF0000FF, 0xFF00FF00}},
      {"8 bits with a palette of two, top row first",
       3,
       -1,
       8,
       kRgb,
       {0x00ABCDEF, 0x00000080},
       {1, 0, 1, 0},
       {0xFF000080, 0xFFABCDEF, 0xFF000080}},
      {"1 bit",
       9,
       1,
       1,
       kRgb,
       {0, 0xFFFFFF},
       {0xA0, 0x80, 0, 0},
       {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
        0xFFFFFFFF}},
      {"4 bits",
       3,
       1,
       4,
       kRgb,
       {0, 0xFF0000, 0x00FF00},
       {0x12, 0x00, 0, 0},
       {0xFFFF0000, 0xFF00FF00, 0xFF000000}},
      {"16 bits, 5-5-5", 2, 1, 16, kRgb, {}, {0x00, 0x7C, 0x1F, 0x00}, {0xFFFF0000, 0xFF0000FF}},
      {"16 bits, 5-6-5 bit fields",
       2,
       1,
       16,
       kBitFields,
       {0xF800, 0x07E0, 0x001F},
       {0xE0, 0x07, 0x00, 0xF8},
       {0xFF00FF00, 0xFFFF0000}},
      {"32 bits, its fourth byte ignored", 1, 1, 32, kRgb, {}, {0x56, 0x34, 0x12, 0x00}, {0xFF123456}},
      {"32 bits, bit fields in another order",
       1,
       1,
       32,
       kBitFields,
       {0xFF, 0xFF00, 0xFF0000},
       {0x12, 0x34, 0x56, 0x00},
       {0xFF123456}},
  };
  for (const auto& c : cases) {
    const auto image = DibToImage(Dib(c));
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->width, c.width) << c.what;
    EXPECT_EQ(image->pixels, c.expected) << c.what;
  }
  // A later header holds its bit fields itself.
  std::string v5 = Header(124, 1, 1, 32, kBitFields);
  // The masks at offsets 40, 44 and 48 lie inside the 124-byte header and no words follow it, so
  // the pixel reads right only if they are taken from there.
  Put32(v5, 40, 0xFF), Put32(v5, 44, 0xFF00), Put32(v5, 48, 0xFF0000);
  v5 += std::string("\x12\x34\x56\x00", 4);
  EXPECT_EQ(DibToImage(v5)->pixels, std::vector<Argb>{0xFF123456});
}

TEST(DibToImage, RefusesWhatItCannotRead) {
  // Two rows of 6 bytes padded to 8 give 16 row bytes, 56 in all; each bad case alters one word or
  // the length of this.
  const DibCase good{"", 2, 2, 24, kRgb, {}, std::vector<uint8_t>(16, 0), {}};
  const std::string ok = Dib(good);
  ASSERT_TRUE(DibToImage(ok));
  auto with = [&](size_t at, uint32_t value) {
    std::string b = ok;
    Put32(b, at, value);
    return b;
  };
  // Offset 14 sets the bit count alone, as compression at 16 is already zero; 0x80000000 is the
  // smallest int32, whose negation overflows; a width of 0x7FFFFFFF at 3 bytes a pixel asks for
  // rows of over 6 GB.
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
      {"run-length compressed", with(16, kRle8)},
      {"bit fields for 24 bits", with(16, kBitFields)},
      {"a palette larger than the bytes", with(32, 1000000)},
      {"an 8-bit palette of more than 256",
       Dib({"", 1, 1, 8, kRgb, std::vector<uint32_t>(257, 0), {0, 0, 0, 0}, {}})},
  };
  // Each must give nullopt, not an image read from missing or misdescribed bytes.
  for (const auto& [what, bytes] : bad) EXPECT_EQ(DibToImage(bytes), std::nullopt) << what;
}

TEST(DibToImage, ReadsWhatImageToDibWrites) {
  Image image(5, 3);
  // Pixel i is red i, green 3i, blue 5i with no carry for i up to 14, so all 15 pixels differ in
  // every channel and alpha stays 0xFF.
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x10305);
  EXPECT_EQ(DibToImage(ImageToDib(image)), image);
}

}  // namespace
}  // namespace tarnwick::platform

#include "platform/canvas/PackedDib.h"

#include <cstdint>
#include <cstring>

namespace tarnwick::platform {

namespace {

uint32_t U32(std::string_view b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
uint16_t U16(std::string_view b, size_t at) {
  uint16_t v;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    while (!(m & 1)) m >>= 1, ++shift;
    max = m;
  }
  uint32_t Of(uint32_t pixel) const {
    if (!max) return 0;
    return static_cast<uint32_t>(((pixel & mask) >> shift) * 255ull / max);
  }
};

// A bitmap bigger than this is not a picture the add-in can use.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

// The format's own numbers.
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;  // masks give the channels

}  // namespace

std::string ImageToDib(const Image& image) {
  std::string out;
  out.reserve(kInfoHeaderSize + image.pixels.size() * 4);
  const auto put32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  put32(kInfoHeaderSize);
  put32(static_cast<uint32_t>(image.width));
  put32(static_cast<uint32_t>(image.height));  // positive: bottom row first
  put32(1 | 32u << 16);                        // one plane, 32 bits a pixel
  put32(kUncompressed);
  put32(static_cast<uint32_t>(image.pixels.size() * 4));
  put32(3780), put32(3780);  // 96 dots per inch, in dots per metre
  put32(0), put32(0);        // no colour table
  for (int32_t y = image.height - 1; y >= 0; --y)
    for (int32_t x = 0; x < image.width; ++x) put32(image.At(x, y) & 0xFFFFFFu);
  return out;
}

std::optional<Image> DibToImage(std::string_view dib) {
  if (dib.size() < kInfoHeaderSize) return std::nullopt;
  const uint32_t headerSize = U32(dib, 0);
  if (headerSize < kInfoHeaderSize || headerSize > dib.size()) return std::nullopt;
  const int64_t width = static_cast<int32_t>(U32(dib, 4));
  const int64_t rawHeight = static_cast<int32_t>(U32(dib, 8));
  const uint16_t bits = U16(dib, 14);
  const uint32_t compression = U32(dib, 16);
  uint32_t colours = U32(dib, 32);
  const int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
  if (width <= 0 || height == 0 || static_cast<uint64_t>(width * height) > kMaxPixels) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;

  size_t at = headerSize;
  uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};
  if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x3E0, masks[2] = 0x1F;
  if (compression == kBitFields) {
    if (bits != 16 && bits != 32) return std::nullopt;
    // In the first header the masks follow it; later headers hold them.
    const size_t from = headerSize == kInfoHeaderSize ? at : kInfoHeaderSize;
    if (from + 12 > dib.size()) return std::nullopt;
    for (int i = 0; i < 3; ++i) masks[i] = U32(dib, from + 4 * i);
    if (headerSize == kInfoHeaderSize) at += 12;
  } else if (compression != kUncompressed) {
    return std::nullopt;  // run-length and embedded JPEG or PNG bitmaps are not read
  }
  if (bits <= 8) {
    if (colours == 0) colours = 1u << bits;
    if (colours > (1u << bits)) return std::nullopt;
  }
  if (colours > (dib.size() - at) / 4) return std::nullopt;
  const size_t palette = at;
  at += size_t{colours} * 4;  // a table after bit fields too, as a hint for palette screens
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  if (at > dib.size() || stride * static_cast<uint64_t>(height) > dib.size() - at) return std::nullopt;

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  Image image(static_cast<int32_t>(width), static_cast<int32_t>(height));
  for (int64_t y = 0; y < height; ++y) {
    const char* row = dib.data() + at + stride * static_cast<uint64_t>(rawHeight < 0 ? y : height - 1 - y);
    for (int64_t x = 0; x < width; ++x) {
      uint32_t argb;
      if (bits <= 8) {
        const auto byte = static_cast<uint8_t>(row[x * bits / 8]);
        const uint32_t index = byte >> (8 - bits - (x * bits % 8)) & ((1u << bits) - 1);
        // An index past the table shows black, as the system draws it.
        argb = index < colours ? U32(dib, palette + 4 * index) & 0xFFFFFFu : 0;
      } else {
        uint32_t pixel = 0;
        std::memcpy(&pixel, row + x * (bits / 8), bits / 8);
        argb = red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
      }
      image.At(static_cast<int32_t>(x), static_cast<int32_t>(y)) = 0xFF000000u | argb;
    }
  }
  return image;
}

}  // namespace tarnwick::platform

/*
 * Decodes PNG, JPEG, BMP and ICO bytes into an Image of 0xAARRGGBB pixels, and encodes an Image as
 * PNG or JPEG. Sniff tells the format from the leading bytes. BMP and ICO share ReadDib, which
 * parses a bitmap header, its palette and its padded rows; ICO picks its largest entry and sends
 * PNG payloads to DecodePng instead. Every malformed input ends in
 * PlatformError(kErrInvalidPicture) through Invalid, and pixel counts are checked against
 * kMaxPixels before any Image is allocated.
 */
#include "platform/sim/canvas/PictureCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

#include "base/error.h"
#include "platform/canvas/Canvas.h"

namespace tarnwick::sim {
namespace {

using platform::Argb;
using platform::Image;

// Never returns, so callers use it as a one-line guard without an else branch.
[[noreturn]] void Invalid(const std::string& why) {
  throw PlatformError(platform::kErrInvalidPicture, "invalid picture: " + why);
}

// Reads a little-endian 16-bit field after checking bounds: the bytes 0x34 0x12 give 0x1234, and a
// field running past the end throws "truncated".
uint32_t U16(std::string_view b, size_t at) {
  if (at + 2 > b.size()) Invalid("truncated");
  return static_cast<uint8_t>(b[at]) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}
// Built from two checked U16 reads, so a 32-bit field cut off after two bytes also throws.
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// Works in 64 bits so that width * height of two 32-bit dimensions cannot overflow; zero or
// negative sizes are rejected too.
void CheckSize(int64_t w, int64_t h) {
  if (w <= 0 || h <= 0 || w * h > PictureCodec::kMaxPixels) Invalid("size out of range");
}

// A device-independent bitmap: header at `at`, pixels following its palette (or at
// `pixels_at` when the file header names it). height_rows is the colour image's height; an
// icon's DIB declares twice that and carries the AND mask after the colour rows.
Image ReadDib(std::string_view b, size_t at, size_t pixels_at, bool icon) {
  // Header sizes below 40 bytes are rejected, so every field read below lies inside the header.
  const uint32_t header = U32(b, at);
  if (header < 40 || header > 256) Invalid("DIB header");
  // Width and height are signed 32-bit values; a negative height marks rows stored top to bottom.
  const int64_t width = static_cast<int32_t>(U32(b, at + 4));
  int64_t height = static_cast<int32_t>(U32(b, at + 8));
  const uint32_t bpp = U16(b, at + 14);
  const uint32_t compression = U32(b, at + 16);
  uint32_t colours = U32(b, at + 32);
  const bool top_down = height < 0;
  if (top_down) height = -height;
  // An icon's declared height covers the colour rows and the mask rows, so 32x64 declared gives 32
  // rows.
  if (icon) height /= 2;
  CheckSize(width, height);
  // Only uncompressed data, or bit-field masks (3) at 16 or 32 bits per pixel, is accepted.
  if (compression != 0 && !(compression == 3 && (bpp == 32 || bpp == 16))) Invalid("compressed DIB");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) Invalid("bit depth");

  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  if (bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  size_t palette_at = at + header;
  if (compression == 3) {
    // Masks come from the header when it is at least 52 bytes long, or else from three words after
    // it, which then moves the palette 12 bytes on.
    for (size_t i = 0; i < 3; ++i) masks[i] = U32(b, header >= 52 ? at + 40 + 4 * i : palette_at + 4 * i);
    if (header < 52) palette_at += 12;
  }
  // At 8 bits or fewer, a count of 0 or one larger than 2^bpp means the full 2^bpp entries; deeper
  // pixels have no palette.
  if (bpp <= 8) {
    if (colours == 0 || colours > (1u << bpp)) colours = 1u << bpp;
  } else {
    colours = 0;
  }
  if (palette_at + 4ull * colours > b.size()) Invalid("palette");
  std::vector<Argb> palette(colours);
  // Each entry is stored blue, green, red, unused; the fourth byte is dropped and the colour made
  // opaque.
  for (size_t i = 0; i < colours; ++i) palette[i] = 0xFF000000u | (U32(b, palette_at + 4 * i) & 0xFFFFFF);
  // Zero means no offset was given (icons), so the pixels follow the palette directly.
  if (pixels_at == 0) pixels_at = palette_at + 4ull * colours;

  // Rows are padded to 4 bytes: width 3 at 24 bpp is 72 bits, (72 + 31) / 32 = 3 words, 12 bytes.
  const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  // The subtraction is done only after pixels_at <= size holds, so it cannot wrap.
  if (pixels_at > b.size() || stride * static_cast<size_t>(height) > b.size() - pixels_at)
    Invalid("pixel data");

  // Scales a masked field to 0..255: mask 0x7C00 shifts by 10 with max 31, so a field of 16 gives
  // 16 * 255 / 31 = 131.
  auto channel = [](uint32_t v, uint32_t mask) -> uint32_t {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const uint32_t max = mask >> shift;
    return ((v & mask) >> shift) * 255 / max;
  };

  Image image(static_cast<int32_t>(width), static_cast<int32_t>(height));
  bool any_alpha = false;
  for (int64_t row = 0; row < height; ++row) {
    const unsigned char* src =
        reinterpret_cast<const unsigned char*>(b.data()) + pixels_at + stride * static_cast<size_t>(row);
    // Bottom-up files store the bottom row first.
    const int32_t y = static_cast<int32_t>(top_down ? row : height - 1 - row);
    for (int64_t x = 0; x < width; ++x) {
      Argb px = 0xFF000000;
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          const size_t bit = static_cast<size_t>(x) * bpp;
          // Indices are packed from the high bits: at 4 bpp, x = 0 shifts by 4 to take the high
          // nibble and x = 1 shifts by 0 to take the low one.
          const uint32_t index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
          // An index past a shortened palette gives opaque black.
          px = index < palette.size() ? palette[index] : 0xFF000000u;
          break;
        }
        case 16: {
          const uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
          px =
              0xFF000000u | (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) | channel(v, masks[2]);
          break;
        }
        case 24:
          px = 0xFF000000u | (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x];
          break;
        case 32: {
          const uint32_t v = src[4 * x] | (src[4 * x + 1] << 8) | (src[4 * x + 2] << 16) |
                             (static_cast<uint32_t>(src[4 * x + 3]) << 24);
          if (compression == 3) {
            px = 0xFF000000u | (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) |
                 channel(v, masks[2]);
          } else {
            px = v;
            // Records whether any pixel carries a nonzero fourth byte, which decides below whether
            // an icon keeps its alpha.
            if ((v >> 24) != 0) any_alpha = true;
          }
          break;
        }
      }
      image.At(static_cast<int32_t>(x), y) = px;
    }
  }
  // 32-bit pixels without any alpha are opaque (the fourth byte is unused then).
  if (bpp == 32 && compression == 0 && (!icon || !any_alpha)) {
    // A plain bitmap is forced opaque in every case; an icon keeps its alpha when any pixel has
    // one.
    for (Argb& px : image.pixels) px |= 0xFF000000u;
  }
  // The AND mask is 1 bit per pixel in 4-byte-padded rows (width 16 gives 4 bytes); a set bit
  // clears the pixel's alpha. A missing or short mask is skipped and the pixels stay as decoded.
  if (icon) {
    const size_t mask_stride = ((static_cast<size_t>(width) + 31) / 32) * 4;
    const size_t mask_at = pixels_at + stride * static_cast<size_t>(height);
    if (mask_at <= b.size() && mask_stride * static_cast<size_t>(height) <= b.size() - mask_at) {
      for (int64_t row = 0; row < height; ++row) {
        const unsigned char* src = reinterpret_cast<const unsigned char*>(b.data()) + mask_at +
                                   mask_stride * static_cast<size_t>(row);
        const int32_t y = static_cast<int32_t>(top_down ? row : height - 1 - row);
        for (int64_t x = 0; x < width; ++x) {
          if ((src[x / 8] >> (7 - x % 8)) & 1) image.At(static_cast<int32_t>(x), y) &= 0x00FFFFFFu;
        }
      }
    }
  }
  return image;
}

}  // namespace

// The ICO test needs reserved 0, type 1 and a nonzero count; six bytes are checked first, so U16
// cannot throw here.
PictureCodec::Format PictureCodec::Sniff(std::string_view b) {
  if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return Format::kPng;
  if (b.size() >= 3 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8 &&
      static_cast<uint8_t>(b[2]) == 0xFF)
    return Format::kJpeg;
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return Format::kBmp;
  if (b.size() >= 6 && U16(b, 0) == 0 && U16(b, 2) == 1 && U16(b, 4) > 0) return Format::kIco;
  return Format::kUnknown;
}

Image PictureCodec::DecodePng(std::string_view bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // Only the header is parsed here, so the size can be checked before memory is allocated.
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) Invalid("PNG header");
  // Begin succeeded, so its state is freed before throwing.
  if (static_cast<int64_t>(png.width) * png.height > kMaxPixels || png.width == 0 || png.height == 0) {
    png_image_free(&png);
    Invalid("PNG size");
  }
  // BGRA byte order in memory is 0xAARRGGBB on a little-endian machine.
  png.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB
  Image image(static_cast<int32_t>(png.width), static_cast<int32_t>(png.height));
  // A row stride of 0 lets libpng assume tightly packed rows, which matches Image's width pixels
  // per row.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    Invalid("PNG data");
  }
  return image;
}

Image PictureCodec::DecodeJpeg(std::string_view bytes) {
  tjhandle tj = tjInitDecompress();
  if (!tj) Invalid("JPEG decoder");
  int width = 0, height = 0, subsamp = 0, colorspace = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (tjDecompressHeader3(tj, data, static_cast<unsigned long>(bytes.size()), &width, &height, &subsamp,
                          &colorspace) != 0 ||
      width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPixels) {
    tjDestroy(tj);
    Invalid("JPEG header");
  }
  Image image(width, height);
  const int rc = tjDecompress2(tj, data, static_cast<unsigned long>(bytes.size()),
                               reinterpret_cast<unsigned char*>(image.pixels.data()), width, width * 4,
                               height, TJPF_BGRA, 0);
  // Only fatal errors fail; after a non-fatal error the image keeps whatever was decoded.
  const bool fatal = rc != 0 && tjGetErrorCode(tj) == TJERR_FATAL;
  tjDestroy(tj);
  if (fatal) Invalid("JPEG data");
  // JPEG has no alpha, so every pixel is made opaque.
  for (Argb& px : image.pixels) px |= 0xFF000000u;
  return image;
}

Image PictureCodec::DecodeBmp(std::string_view bytes) {
  if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M') Invalid("BMP header");
  // The pixel offset sits at byte 10 of the file header, and the bitmap header starts at 14.
  const size_t offset = U32(bytes, 10);
  if (offset < 14 || offset > bytes.size()) Invalid("BMP offset");
  return ReadDib(bytes, 14, offset, false);
}

Image PictureCodec::DecodeIco(std::string_view bytes) {
  const uint32_t count = U16(bytes, 4);
  if (U16(bytes, 0) != 0 || U16(bytes, 2) != 1 || count == 0) Invalid("ICO header");
  size_t best = 0;
  int64_t best_area = -1;
  // Keeps the entry with the largest area, the first one among equals; a width or height byte of 0
  // stands for 256.
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * static_cast<size_t>(i);
    const int64_t w = static_cast<uint8_t>(bytes.size() > entry ? bytes[entry] : 0);
    const int64_t h = static_cast<uint8_t>(bytes.size() > entry + 1 ? bytes[entry + 1] : 0);
    U32(bytes, entry + 12);  // checks the entry is whole
    const int64_t area = (w ? w : 256) * (h ? h : 256);
    if (area > best_area) best_area = area, best = entry;
  }
  // Each 16-byte entry holds the payload size at +8 and its offset at +12.
  const size_t size = U32(bytes, best + 8);
  const size_t at = U32(bytes, best + 12);
  if (at > bytes.size() || size > bytes.size() - at) Invalid("ICO entry");
  const std::string_view data = bytes.substr(at, size);
  // PNG payloads are decoded as PNG; other payloads are a bitmap without a file header.
  if (Sniff(data) == Format::kPng) return DecodePng(data);
  return ReadDib(data, 0, 0, true);
}

std::string PictureCodec::EncodePng(const Image& image) {
  if (image.IsEmpty()) Invalid("empty image");
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // The first call only measures the output; the second writes it, and resize trims it to the real
  // length.
  if (!png_image_write_get_memory_size(png, size, 0, image.pixels.data(), 0, nullptr)) Invalid("PNG encode");
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr))
    Invalid("PNG encode");
  out.resize(size);
  return out;
}

// Trades file size for speed: compression level 1 and no row filtering. libpng reports errors by
// longjmp to the setjmp below, which frees the structs and throws.
std::string PictureCodec::EncodePngFast(const Image& image) {
  if (image.IsEmpty()) Invalid("empty image");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) Invalid("PNG encode");
  png_infop info = png_create_info_struct(png);
  std::string out;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    Invalid("PNG encode");
  }
  // Output is gathered by appending each chunk to `out`.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  // Memory holds B, G, R, A per pixel; this swaps it to PNG's RGBA order.
  png_set_bgr(png);
  for (int32_t y = 0; y < image.height; ++y) {
    png_write_row(png,
                  reinterpret_cast<png_const_bytep>(&image.pixels[static_cast<size_t>(y) * image.width]));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string PictureCodec::EncodeJpeg(const Image& image, int32_t quality) {
  if (image.IsEmpty()) Invalid("empty image");
  tjhandle tj = tjInitCompress();
  if (!tj) Invalid("JPEG encoder");
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // BGRX ignores the alpha byte; chroma is subsampled 4:2:0, and quality is clamped to 1..100.
  const int rc = tjCompress2(tj, reinterpret_cast<const unsigned char*>(image.pixels.data()), image.width,
                             image.width * 4, image.height, TJPF_BGRX, &buffer, &size, TJSAMP_420,
                             std::clamp(quality, 1, 100), 0);
  std::string out;
  if (rc == 0) out.assign(reinterpret_cast<const char*>(buffer), size);
  // The buffer is freed on both paths before any throw.
  tjFree(buffer);
  tjDestroy(tj);
  if (rc != 0) Invalid("JPEG encode");
  return out;
}

}  // namespace tarnwick::sim

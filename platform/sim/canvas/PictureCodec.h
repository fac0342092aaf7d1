#pragma once
// Picture files: PNG through libpng, JPEG through libjpeg-turbo, BMP and ICO read here.
// Every reader checks sizes against the bytes it was given and refuses images larger than
// kMaxPixels, so a damaged or hostile file gives an error, never a crash or a huge allocation.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas/Image.h"

namespace tarnwick::sim {

class PictureCodec {
 public:
  enum class Format { kUnknown, kPng, kJpeg, kBmp, kIco };
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;  // 64 Mpx

  static Format Sniff(std::string_view bytes);
  // Each throws PlatformError(kErrInvalidPicture) for bytes it cannot read.
  static platform::Image DecodePng(std::string_view bytes);
  static platform::Image DecodeJpeg(std::string_view bytes);
  static platform::Image DecodeBmp(std::string_view bytes);
  // The largest image of the icon file; its AND mask becomes alpha 0.
  static platform::Image DecodeIco(std::string_view bytes);

  static std::string EncodePng(const platform::Image& image);
  // The fastest compression, rows unfiltered: a few times faster, a little larger.
  static std::string EncodePngFast(const platform::Image& image);
  static std::string EncodeJpeg(const platform::Image& image, int32_t quality);
};

}  // namespace tarnwick::sim

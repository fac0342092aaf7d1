// The stand-in's Word has no picture codec on Windows (libpng and libjpeg are not built for it):
// the RTF writer then saves pictures and shapes without their fallback copies, as it does for any
// picture it cannot re-encode.
#include "base/error.h"
#include "platform/canvas/Canvas.h"
#include "platform/richtext/PictureFiles.h"

namespace tarnwick::sim::picture_files {

namespace {
[[noreturn]] void NoCodec() {
  throw PlatformError(platform::kErrInvalidPicture, "no picture codec in the stand-in");
}
}  // namespace

platform::Image DecodePng(std::string_view) { NoCodec(); }
platform::Image DecodeJpeg(std::string_view) { NoCodec(); }
std::string EncodePng(const platform::Image&) { NoCodec(); }

}  // namespace tarnwick::sim::picture_files

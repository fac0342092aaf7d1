// The stand-in's Word has no picture codec on Windows (libpng and libjpeg are not built for it):
// the RTF writer then saves pictures and shapes without their fallback copies, as it does for any
// picture it cannot re-encode.
#include "base/error.h"
#include "platform/canvas/Canvas.h"
#include "platform/sim/canvas/PictureCodec.h"

namespace tarnwick::sim {

namespace {
[[noreturn]] void NoCodec() {
  throw PlatformError(platform::kErrInvalidPicture, "no picture codec in the stand-in");
}
}  // namespace

platform::Image PictureCodec::DecodePng(std::string_view) { NoCodec(); }
platform::Image PictureCodec::DecodeJpeg(std::string_view) { NoCodec(); }
std::string PictureCodec::EncodePng(const platform::Image&) { NoCodec(); }

}  // namespace tarnwick::sim

// The rich text's RTF writer re-encodes pictures only to add copies for simpler readers. On
// Windows it writes without them, as it does for any picture it cannot re-encode: those copies
// would be made by another encoder than the other platform's, and the same document would no
// longer be saved as the same bytes on both.
#include "base/error.h"
#include "platform/canvas/Canvas.h"
#include "platform/richtext/PictureFiles.h"

namespace tarnwick::richtext::picture_files {

namespace {
[[noreturn]] void NoCodec() {
  throw PlatformError(platform::kErrInvalidPicture, "pictures in rich text are not re-encoded on Windows");
}
}  // namespace

platform::Image DecodePng(std::string_view) { NoCodec(); }
platform::Image DecodeJpeg(std::string_view) { NoCodec(); }
std::string EncodePng(const platform::Image&) { NoCodec(); }

}  // namespace tarnwick::richtext::picture_files

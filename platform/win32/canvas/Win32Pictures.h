#pragma once
// Picture files through GDI+'s codecs: PNG, JPEG, BMP and ICO read, PNG and JPEG written. The
// sizes a file declares are checked before GDI+ is asked to decode it, so a damaged or hostile
// file gives an error and never a huge allocation.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas/Image.h"

namespace tarnwick::win32 {

// The largest image a picture or metafile file may hold: 64 Mpx, as on the other platform.
inline constexpr int64_t kMaxPixels = int64_t{1} << 26;
// Throws PlatformError(kErrInvalidPicture) saying why the file cannot be read.
[[noreturn]] void Invalid(const std::string& why);

enum class PictureFormat { kUnknown, kPng, kJpeg, kBmp, kIco };

PictureFormat SniffPicture(std::string_view bytes);
// Throws PlatformError(kErrInvalidPicture) for bytes GDI+ cannot read as that format.
platform::Image DecodePicture(std::string_view bytes, PictureFormat format);
// mime: "image/png" or "image/jpeg"; quality 0 to 100 for JPEG, -1 for none.
std::string EncodePicture(const platform::Image& image, const wchar_t* mime, int32_t quality);

}  // namespace tarnwick::win32

#pragma once
// The picture files that the RTF writer decodes and re-encodes for simpler readers. Coding them
// takes an image library that not every platform builds, so each platform defines these: one
// that cannot code a picture throws PlatformError(kErrInvalidPicture), and the writer then leaves
// that copy out.
#include <string>
#include <string_view>

#include "platform/canvas/Image.h"

namespace tarnwick::richtext::picture_files {

platform::Image DecodePng(std::string_view bytes);
platform::Image DecodeJpeg(std::string_view bytes);
std::string EncodePng(const platform::Image& image);

}  // namespace tarnwick::richtext::picture_files

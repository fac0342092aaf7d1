// This machine codes the rich text's picture files with its own picture codec.
#include "platform/richtext/PictureFiles.h"

#include "platform/sim/canvas/PictureCodec.h"

namespace tarnwick::sim::picture_files {

platform::Image DecodePng(std::string_view bytes) { return PictureCodec::DecodePng(bytes); }
platform::Image DecodeJpeg(std::string_view bytes) { return PictureCodec::DecodeJpeg(bytes); }
std::string EncodePng(const platform::Image& image) { return PictureCodec::EncodePng(image); }

}  // namespace tarnwick::sim::picture_files

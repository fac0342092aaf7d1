// This machine codes the rich text's picture files with its own picture codec.
#include "platform/richtext/PictureFiles.h"

#include "platform/sim/canvas/PictureCodec.h"

namespace tarnwick::richtext::picture_files {

platform::Image DecodePng(std::string_view bytes) { return sim::PictureCodec::DecodePng(bytes); }
platform::Image DecodeJpeg(std::string_view bytes) { return sim::PictureCodec::DecodeJpeg(bytes); }
std::string EncodePng(const platform::Image& image) { return sim::PictureCodec::EncodePng(image); }

}  // namespace tarnwick::richtext::picture_files

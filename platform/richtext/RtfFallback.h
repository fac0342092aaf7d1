#pragma once
// What readers without the newer picture groups take in their place (\nonshppict, \shprslt).
#include <vector>

#include "platform/richtext/RichText.h"

namespace tarnwick::richtext {

// The forms of a picture for readers that skip \\shppict: the picture itself when it is a PNG or a
// JPEG (which converters take) and a metafile of it (which older readers take); fewer, or none,
// for a picture that cannot be decoded here or is too large to carry.
std::vector<RichPicture> FallbacksOf(const RichPicture& picture);

// A picture of a floating shape as it is drawn on the page, which converters and older readers
// alike take: its PNG or JPEG picture, or its line with the arrowheads, or its outline, as a PNG.
std::vector<RichPicture> FallbacksOfShape(const RichShape& shape);

}  // namespace tarnwick::richtext

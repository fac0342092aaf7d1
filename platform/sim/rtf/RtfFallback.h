#pragma once
// The forms of a picture that readers without the newer picture groups take: a Windows metafile
// that draws the picture as a device-independent bitmap, as Word writes into \nonshppict and
// \shprslt.
#include <optional>

#include "platform/sim/rtf/RichText.h"

namespace tarnwick::sim {

// The same picture as a metafile; none for a picture that cannot be decoded here (a metafile
// already, a device bitmap, damaged bytes) or that is too large to carry.
std::optional<RichPicture> MetafileOf(const RichPicture& picture);

// A picture of a floating shape as it is drawn on the page: its picture, or its line with the
// arrowheads, or its outline; none when the shape has nothing to show.
std::optional<RichPicture> PictureOfShape(const RichShape& shape);

}  // namespace tarnwick::sim

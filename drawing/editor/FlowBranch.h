#pragma once
// The flow branch of process-flow diagrams: a trunk, a bar across it and n branches from the
// bar, in the box from (x1, y1) to (x2, y2) relative to the object's origin.
#include <cstdint>
#include <string_view>

#include "drawing/model/vbdObject.h"

namespace tarnwick::drawing {

inline constexpr int32_t kShpBranchLR = 14, kShpBranchTB = 15;

// "LR" (exactly): in from the left, forking over the last fifth of the width (shape 14); any
// other direction: in from the top (shape 15). Line 1 is the trunk, line 2 the bar, lines 3 on
// the branches. A count below 2 cannot be laid out: PlatformError, the object untouched.
vbdObject& CreateFenZhiShp(vbdObject& tOBJ, float x1, float y1, float x2, float y2, int32_t n,
                           std::u16string_view direction);

// Slides the branch's line named lineName to the pointer (X, Y, canvas pixels), inside the box
// the object had when the line was grabbed (gX, gY, mWidth, mHeight are not recomputed until the
// drag ends). The bar carries the trunk's end and the branches' starts with it; any other line
// moves across the flow and keeps its direction. A pointer outside the box moves nothing, so the
// line stays at its last place inside. PlatformError when the object has no such line.
void SlideBranchLine(vbdObject& o, std::u16string_view lineName, float X, float Y);

}  // namespace tarnwick::drawing

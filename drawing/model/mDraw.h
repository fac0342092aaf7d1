#pragma once
// The box of the drawn pixels of a picture surface, so a drawing can be cropped before it goes to
// the clipboard.
#include <cstdint>

#include "platform/canvas/Color.h"
#include "platform/canvas/Geometry.h"

namespace tarnwick::platform {
class Surface;
}

namespace tarnwick::drawing {

// Pixels differing from the background, examined in columns 1 to w - 1 and rows 0 to h - 2, with
// a margin of two columns either side, one row above and three below. With nothing drawn, right
// is left of left: (w - 2, h - 2, 2, 2).
platform::RectI GetDrawnBounds(const platform::Surface& surface, int32_t width, int32_t height,
                               platform::ColorRef back_color);

}  // namespace tarnwick::drawing

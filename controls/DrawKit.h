#pragma once
// Colour arithmetic and the drawing primitives the owner-drawn controls share. Colours here are
// RGB values; callers translate system colours first.
#include <cstdint>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::controls {

using platform::ColorRef;

// Each channel moved by fraction * 255, rounded half to even; a positive fraction caps at 255,
// any other floors at 0.
ColorRef ShiftColor(ColorRef color, float fraction);
// The rounded mean of each channel.
ColorRef MixColors(ColorRef a, ColorRef b);
// Direction 0 across (start at the left), 1 down (start at the top), 2 diagonal from the
// top-left, 3 diagonal from the bottom-left; any other fills black. Built as one block of pixels.
void PaintGradient(platform::Surface& s, int32_t x, int32_t y, int32_t width, int32_t height, ColorRef start,
                   ColorRef end, int32_t direction);
// The one-pixel outline of (x, y, x + width, y + height).
void DrawFrameRect(platform::Surface& s, int32_t x, int32_t y, int32_t width, int32_t height, ColorRef color);
// One pixel in from each corner.
void DrawCornerPixels(platform::Surface& s, ColorRef color);
// Vertical gradient drawn one line per row, each channel stepping by (light - dark) / (rows - 1)
// and rounded half to even; false (nothing drawn) when rows < 2 or a colour is invalid.
bool PaintRowGradient(platform::Surface& s, int32_t x1, int32_t x2, int32_t top, int32_t rows,
                      int32_t divisor, ColorRef light, ColorRef dark);

}  // namespace tarnwick::controls

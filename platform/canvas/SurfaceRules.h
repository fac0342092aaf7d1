#pragma once
// Pixel rules that every platform's surface follows the same way, so that a picture drawn on
// one platform has the same pixels on the other: where a far-off line is cut, the colours of a
// vertical gradient's rows and the borders of a 3-D edge.
#include <array>
#include <cstdint>

#include "platform/canvas/Color.h"
#include "platform/canvas/Geometry.h"

namespace tarnwick::platform {

class Canvas;
class Surface;

// Windows XP's standard colour scheme, index by index: the system colours of a machine whose
// colours are fixed (tests, the simulation).
inline constexpr std::array<ColorRef, kSysColorCount> kStandardSysColors = {
    Rgb(212, 208, 200), Rgb(0, 78, 152),    Rgb(0, 84, 227),    Rgb(122, 150, 223), Rgb(255, 255, 255),
    Rgb(255, 255, 255), Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(255, 255, 255),
    Rgb(212, 208, 200), Rgb(212, 208, 200), Rgb(128, 128, 128), Rgb(49, 106, 197),  Rgb(255, 255, 255),
    Rgb(236, 233, 216), Rgb(172, 168, 153), Rgb(172, 168, 153), Rgb(0, 0, 0),       Rgb(216, 228, 248),
    Rgb(255, 255, 255), Rgb(113, 111, 100), Rgb(241, 239, 226), Rgb(0, 0, 0),       Rgb(255, 255, 225),
    Rgb(181, 181, 181), Rgb(0, 0, 128),     Rgb(61, 149, 255),  Rgb(157, 185, 235), Rgb(49, 106, 197),
    Rgb(236, 233, 216),
};

// OleTranslateColor over a table of system colours (looked up by index).
template <typename SysLookup>
ColorRef TranslateOleColor(ColorRef color, SysLookup sys) {
  const uint32_t value = static_cast<uint32_t>(color);
  switch (value >> 24) {
    case 0x00:
      return color;
    case 0x02:  // palette-relative RGB: without a palette, the RGB itself
      return static_cast<ColorRef>(value & 0xFFFFFF);
    case 0x80:
      return (value & 0x00FFFF00) == 0 ? sys(static_cast<int32_t>(value & 0xFF)) : kInvalidColor;
    default:
      return kInvalidColor;
  }
}

// A line with an end far outside a width by height surface is cut to the part near it first, so
// that its cost follows the surface and not the coordinates. Returns false when nothing of it
// comes near; otherwise the ends are replaced when they were far, and keeps_end tells that the
// cut end lies inside the line (so that it is drawn, though a line leaves out its end point).
bool CutFarLine(int32_t width, int32_t height, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                bool& keeps_end);

// The colour of row k of n of a vertical gradient: the first row top, the last bottom exactly,
// each channel in between rounded half to even.
ColorRef GradientRowColor(ColorRef top, ColorRef bottom, int64_t k, int64_t n);

// DrawEdge drawn with the surface's FillRect in the canvas's system colours.
void DrawEdgeBorders(Surface& surface, const Canvas& canvas, RectI rect, int32_t edge, int32_t flags);

}  // namespace tarnwick::platform

/*
 * Colour arithmetic on packed RGB values (red + green * 256 + blue * 65536), and the gradient,
 * outline and corner drawing that the owner-drawn controls share.
 */
#include "controls/DrawKit.h"

#include <algorithm>

#include "base/vbnum.h"

namespace tarnwick::controls {

using platform::BlueOf;
using platform::GreenOf;
using platform::RedOf;

ColorRef ShiftColor(ColorRef color, float fraction) {
  // A channel of 0 with fraction 0.5 becomes RoundHalfEven(127.5) = 128; a channel of 200 becomes
  // 327.5, capped to 255.
  auto shift = [&](int c) {
    double v = RoundHalfEven(c + static_cast<double>(fraction) * 255.0);
    if (fraction > 0)
      v = std::min(v, 255.0);
    else
      v = std::max(v, 0.0);
    return static_cast<int32_t>(v);
  };
  return shift(RedOf(color)) + shift(GreenOf(color)) * 256 + shift(BlueOf(color)) * 65536;
}

ColorRef MixColors(ColorRef a, ColorRef b) {
  // Halves round to even: 1 and 2 give 2, and 2 and 3 also give 2.
  auto mean = [](int x, int y) { return static_cast<int32_t>(RoundHalfEven((x + y) / 2.0)); };
  return mean(RedOf(a), RedOf(b)) + mean(GreenOf(a), GreenOf(b)) * 256 + mean(BlueOf(a), BlueOf(b)) * 65536;
}

void PaintGradient(platform::Surface& s, int32_t x, int32_t y, int32_t width, int32_t height, ColorRef start,
                   ColorRef end, int32_t direction) {
  if (width < 1 || height < 1) return;
  // Whatever lies outside the surface is never seen; keep the block no larger than needed.
  int64_t n = direction == 0 ? width : direction == 1 ? height : int64_t{width} + height - 1;
  // Step k of n - 1 is interpolated with truncating integer division, so with 3 steps from 0 to
  // 255 the middle step is 127; a single step takes half of each end.
  auto channel = [&](int a, int b, int64_t k) -> int {
    if (n == 1) return a / 2 + b / 2;
    return static_cast<int>(a + (int64_t{b} - a) * k / (n - 1));
  };
  auto colour = [&](int64_t k) {
    return platform::MakeArgb(255, channel(RedOf(start), RedOf(end), k),
                              channel(GreenOf(start), GreenOf(end), k),
                              channel(BlueOf(start), BlueOf(end), k));
  };
  // The block stops at the surface's right edge, so width 50 at x 90 on a 100-wide surface keeps
  // 10 columns; a block starting left of the surface keeps its off-surface columns.
  int32_t visW = std::min(width, std::max(0, s.Width() - std::max(0, x)) + std::max(0, -x));
  int32_t visH = std::min(height, std::max(0, s.Height() - std::max(0, y)) + std::max(0, -y));
  if (visW < 1 || visH < 1) return;
  platform::Image img(visW, visH, 0xFF000000);
  if (direction >= 0 && direction <= 3) {
    for (int32_t r = 0; r < visH; ++r)
      for (int32_t j = 0; j < visW; ++j) {
        // k counts from the gradient's start, and n and height come from the full size, so a
        // clipped block shows the colours it would show unclipped.
        int64_t k = direction == 0 ? j : direction == 1 ? r : direction == 2 ? r + j : (height - 1 - r) + j;
        img.At(j, r) = colour(k);
      }
  }
  s.PutPixels(x, y, img);
}

void DrawFrameRect(platform::Surface& s, int32_t x, int32_t y, int32_t width, int32_t height,
                   ColorRef color) {
  s.FrameRect({x, y, x + width, y + height}, color);
}

void DrawCornerPixels(platform::Surface& s, ColorRef color) {
  int32_t w = s.Width(), h = s.Height();
  s.SetPixel(1, 1, color);
  s.SetPixel(1, h - 2, color);
  s.SetPixel(w - 2, 1, color);
  s.SetPixel(w - 2, h - 2, color);
}

bool PaintRowGradient(platform::Surface& s, int32_t x1, int32_t x2, int32_t top, int32_t rows,
                      int32_t divisor, ColorRef light, ColorRef dark) {
  // Nothing is drawn for an invalid colour, a zero divisor or no rows.
  if (light == platform::kInvalidColor || dark == platform::kInvalidColor || divisor == 0 || rows < 1)
    return false;
  double r = RedOf(light), g = GreenOf(light), b = BlueOf(light);
  // Each row moves by (light - dark) / divisor, so light red 200, dark 100, divisor 4 and 5 rows
  // give 200, 175, 150, 125, 100; rows past the divisor keep stepping and are clamped to 0..255.
  double dr = (RedOf(light) - RedOf(dark)) / static_cast<double>(divisor);
  double dg = (GreenOf(light) - GreenOf(dark)) / static_cast<double>(divisor);
  double db = (BlueOf(light) - BlueOf(dark)) / static_cast<double>(divisor);
  auto clamp = [](double v) { return std::clamp(static_cast<int>(RoundHalfEven(v)), 0, 255); };
  for (int32_t i = 0; i < rows; ++i) {
    s.Line(x1, top + i, x2, top + i, platform::Rgb(clamp(r), clamp(g), clamp(b)));
    r -= dr;
    g -= dg;
    b -= db;
  }
  return true;
}

}  // namespace tarnwick::controls

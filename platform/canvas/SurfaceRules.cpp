/*
 * Pixel rules that each surface shares: a far-off line is cut to the area near a width by height
 * surface, each row of a vertical gradient gets its colour, and 3-D edges are drawn through the
 * surface's FillRect in the canvas's system colours. DrawEdgeBorders draws the outer border,
 * shrinks the rectangle on the flagged sides, then does the same for the inner border.
 */
#include "platform/canvas/SurfaceRules.h"

#include <algorithm>
#include <cstdlib>

#include "base/vbnum.h"
#include "platform/canvas/Canvas.h"

namespace tarnwick::platform {

bool CutFarLine(int32_t width, int32_t height, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                bool& keeps_end) {
  keeps_end = false;
  // For a 100 by 50 surface the margin is (100 + 50 + 2) * 4 = 608; lines with every end within
  // ±608 pass through unchanged.
  const int64_t margin = (int64_t{width} + height + 2) * 4;
  const bool far = std::abs(int64_t{x1}) > margin || std::abs(int64_t{y1}) > margin ||
                   std::abs(int64_t{x2}) > margin || std::abs(int64_t{y2}) > margin;
  if (!far) return true;
  // Liang-Barsky against the surface grown by two pixels; the pixels near the surface are the
  // same to within rounding of the cut.
  double t0 = 0, t1 = 1;
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double lo = -2, hi_x = width + 2.0, hi_y = height + 2.0;
  // p is the line's step against one boundary and q the start's distance inside it; p == 0 is a
  // parallel line, kept only when inside; p < 0 raises t0, p > 0 lowers t1, and t0 passing t1
  // rejects the line.
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!clip(-dx, x1 - lo) || !clip(dx, hi_x - x1) || !clip(-dy, y1 - lo) || !clip(dy, hi_y - y1))
    return false;
  const auto at = [](double a, double d, double t) { return static_cast<int32_t>(RoundHalfEven(a + d * t)); };
  keeps_end = t1 < 1;
  // The old start is kept because x1 and y1 are overwritten before the second end is computed.
  const double ox = x1, oy = y1;
  x1 = at(ox, dx, t0);
  y1 = at(oy, dy, t0);
  x2 = at(ox, dx, t1);
  y2 = at(oy, dy, t1);
  return true;
}

ColorRef GradientRowColor(ColorRef top, ColorRef bottom, int64_t k, int64_t n) {
  const int c0[3] = {RedOf(top), GreenOf(top), BlueOf(top)};
  const int c1[3] = {RedOf(bottom), GreenOf(bottom), BlueOf(bottom)};
  int c[3];
  for (int i = 0; i < 3; ++i) {
    // With n <= 1 the top colour is used and nothing is divided by zero; red 0 to 255 over n = 3
    // gives 127.5 for k = 1, rounded to 128.
    c[i] = n <= 1 ? c0[i]
                  : static_cast<int>(RoundHalfEven(c0[i] + (c1[i] - c0[i]) * static_cast<double>(k) /
                                                               static_cast<double>(n - 1)));
  }
  return Rgb(c[0], c[1], c[2]);
}

void DrawEdgeBorders(Surface& surface, const Canvas& canvas, RectI r, int32_t edge, int32_t flags) {
  auto sys = [&canvas](int32_t index) { return canvas.SysColor(index); };
  // One border: top and left first, then bottom and right over the corners they share.
  auto border = [&](ColorRef top_left, ColorRef bottom_right) {
    // A rectangle shrunk to nothing draws no further border.
    if (r.IsEmpty()) return;
    if (flags & kBfTop) surface.FillRect({r.left, r.top, r.right, r.top + 1}, top_left);
    if (flags & kBfLeft) surface.FillRect({r.left, r.top, r.left + 1, r.bottom}, top_left);
    if (flags & kBfBottom) surface.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
    if (flags & kBfRight) surface.FillRect({r.right - 1, r.top, r.right, r.bottom}, bottom_right);
  };
  auto shrink = [&] {
    if (flags & kBfLeft) ++r.left;
    if (flags & kBfTop) ++r.top;
    if (flags & kBfRight) --r.right;
    if (flags & kBfBottom) --r.bottom;
  };
  if (edge & kBdrRaisedOuter) {
    border(sys(kColor3DLight), sys(kColor3DDkShadow));
  } else if (edge & kBdrSunkenOuter) {
    border(sys(kColorBtnShadow), sys(kColorBtnHighlight));
  }
  if (edge & (kBdrRaisedOuter | kBdrSunkenOuter)) shrink();
  if (edge & kBdrRaisedInner) {
    border(sys(kColorBtnHighlight), sys(kColorBtnShadow));
  } else if (edge & kBdrSunkenInner) {
    border(sys(kColor3DDkShadow), sys(kColor3DLight));
  }
  if (edge & (kBdrRaisedInner | kBdrSunkenInner)) shrink();
  // The middle is filled inside both borders, after both shrinks.
  if (flags & kBfMiddle) surface.FillRect(r, sys(kColorBtnFace));
}

}  // namespace tarnwick::platform

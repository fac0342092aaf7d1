/*
 * Draws a line control between two end points held in the same pixel coordinates as its rect.
 * SetEnds converts them and sets the rect to their bounding box plus one pixel in each direction,
 * so both ends lie inside it.
 */
#include "platform/forms/FormsLine.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

void FormsLine::SetEnds(double x1, double y1, double x2, double y2) {
  x1_ = ToPx(x1);
  y1_ = ToPx(y1);
  x2_ = ToPx(x2);
  y2_ = ToPx(y2);
  rect = {std::min(x1_, x2_), std::min(y1_, y2_), std::max(x1_, x2_) + 1, std::max(y1_, y2_) + 1};
}

void FormsLine::Paint(platform::Surface& s, int32_t x, int32_t y) {
  // Offsets that map the stored ends onto the surface; for example, rect.left 10 drawn at x 110
  // gives ox 100.
  int32_t ox = x - rect.left, oy = y - rect.top;
  platform::ColorRef c = FacePaint::Color(*this, color_);
  // Widths of 1 or less use the surface's own line, and wider ones use a pen of that width from a
  // graphics object.
  if (width_ <= 1) {
    s.Line(ox + x1_, oy + y1_, ox + x2_, oy + y2_, c);
    s.SetPixel(ox + x2_, oy + y2_, c);  // the forms engine draws a line's last point too
    return;
  }
  auto g = s.CreateGraphics();
  g->DrawLine({platform::ArgbOf(c), float(width_)}, float(ox + x1_), float(oy + y1_), float(ox + x2_),
              float(oy + y2_));
}

}  // namespace tarnwick::forms

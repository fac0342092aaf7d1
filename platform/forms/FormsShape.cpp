/*
 * Paints the windowless Shape control: the kind chooses between a centred square and the full
 * rectangle, and between an ellipse and a rectangle. FillStyle 0 fills in the fill colour, and a
 * nonzero BorderStyle draws a border BorderWidth pixels thick.
 */
#include "platform/forms/FormsShape.h"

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

namespace {
// Shrinks a rectangle by d on every side, so the border is drawn one pixel ring at a time.
platform::RectI Inset(const platform::RectI& r, int32_t d) {
  return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}
}  // namespace

void FormsShape::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t w = rect.Width(), h = rect.Height();
  // Kinds 1, 3 and 5 (square, circle, rounded square) keep equal sides, centred.
  if (kind_ == 1 || kind_ == 3 || kind_ == 5) {
    // A 60x40 control gives a 40-pixel side moved 10 pixels right.
    int32_t side = std::min(w, h);
    x += (w - side) / 2;
    y += (h - side) / 2;
    w = h = side;
  }
  RectI box{x, y, x + w, y + h};
  bool fill = fillStyle_ == 0;
  bool border = borderStyle_ != 0;
  int32_t bw = std::max<int32_t>(1, borderWidth_);
  platform::ColorRef fillColor = FacePaint::Color(*this, fillColor_);
  platform::ColorRef line = FacePaint::Color(*this, borderColor_);
  if (kind_ == 2 || kind_ == 3) {
    auto g = s.CreateGraphics();
    // The width and height are reduced by one so the ellipse ends on the last pixel column and row
    // instead of past it.
    if (fill) g->FillEllipse({platform::ArgbOf(fillColor)}, {float(x), float(y), float(w - 1), float(h - 1)});
    if (border) {
      // Pulls a thick pen inward by half its extra width so it stays inside the shape; a width of
      // 5 insets by 2.
      float inset = (bw - 1) / 2.0f;
      g->DrawEllipse({platform::ArgbOf(line), float(bw)},
                     {x + inset, y + inset, w - 1 - 2 * inset, h - 1 - 2 * inset});
    }
    return;
  }
  // Every kind other than 2 and 3 is filled and framed as a rectangle.
  if (fill) s.FillRect(box, fillColor);
  if (border)
    for (int32_t i = 0; i < bw && !Inset(box, i).IsEmpty(); ++i) s.FrameRect(Inset(box, i), line);
}

}  // namespace tarnwick::forms

/*
 * Paints a frame control. It fills the area with the back colour and draws an etched rectangle
 * whose top edge sits half a text line down. When a caption is set, it clears a strip over that
 * edge and writes the caption there, in the fore colour or, when disabled, in the gray-text
 * colour.
 */
#include "platform/forms/FormsFrame.h"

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

void FormsFrame::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t w = rect.Width(), h = rect.Height();
  platform::ColorRef back = FacePaint::Color(*this, backColor_);
  s.FillRect({x, y, x + w, y + h}, back);
  int32_t th = s.TextExtent(u"Ag", font_).cy;
  s.DrawEdge({x, y + th / 2, x + w, y + h}, platform::kEdgeEtched, platform::kBfRect);
  if (caption.empty()) return;
  platform::AccessText shown = platform::ParseAccessText(caption);
  int32_t tw = s.TextExtent(shown.text, font_).cx;
  // The strip starts 6 pixels in and is the caption's width plus 4, but stops 2 pixels short of
  // the right side. For example, x 0, w 100 and tw 120 give a right edge of 98 rather than 130.
  RectI label{x + 6, y, std::min(x + w - 2, x + 6 + tw + 4), y + th};
  s.FillRect(label, back);
  s.DrawText(caption, {label.left + 2, y, label.right, y + th}, font_,
             FacePaint::Color(*this, enabled ? foreColor_ : FacePaint::SysColor(platform::kColorGrayText)),
             platform::kDtSingleLine);
}

}  // namespace tarnwick::forms

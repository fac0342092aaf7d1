#include "platform/forms/FormsLabel.h"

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

char16_t FormsLabel::AccessKey() const { return platform::ParseAccessText(caption).key; }

void FormsLabel::SetCaption(std::u16string_view text) {
  caption = text;
  Fit();
}

void FormsLabel::Fit() {
  if (!autoSize_) return;
  platform::AccessText shown = platform::ParseAccessText(caption);
  int32_t w, h;
  if (engine_.canvas()) {
    platform::SizeI size = engine_.canvas()->TextExtent(shown.text, font_);
    w = size.cx;
    h = size.cy;
  } else {
    // Without a canvas: a cell per character at the font's size.
    h = static_cast<int32_t>(font_.size * engine_.Dpi() / 72.0 + 0.5);
    w = static_cast<int32_t>(shown.text.size()) * h;
  }
  SetPixelRect({rect.left, rect.top, rect.left + w, rect.top + h});
}

void FormsLabel::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  if (!transparent_) s.FillRect(r, FacePaint::Color(*this, backColor_));
  platform::ColorRef ink =
      FacePaint::Color(*this, enabled ? foreColor_ : FacePaint::SysColor(platform::kColorGrayText));
  // A label shows its caption wrapped to its width, however WordWrap is set (that only steers
  // AutoSize).
  FacePaint::TextLines(s, caption, r, font_, ink, align_, false, true);
}

}  // namespace tarnwick::forms

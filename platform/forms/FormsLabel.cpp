#include "platform/sim/ui/SimLabel.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/sim/ui/SimRenderer.h"

namespace tarnwick::sim {

using namespace platform::ui;
using platform::RectI;

char16_t SimLabel::AccessKey() const { return platform::ParseAccessText(caption).key; }

void SimLabel::SetCaption(std::u16string_view text) {
  caption = text;
  Fit();
}

void SimLabel::Fit() {
  if (!autoSize_) return;
  platform::AccessText shown = platform::ParseAccessText(caption);
  int32_t w, h;
  if (system_.canvas()) {
    platform::SizeI size = system_.canvas()->TextExtent(shown.text, font_);
    w = size.cx;
    h = size.cy;
  } else {
    // Without a canvas: a cell per character at the font's size.
    h = static_cast<int32_t>(font_.size * system_.Dpi() / 72.0 + 0.5);
    w = static_cast<int32_t>(shown.text.size()) * h;
  }
  SetPixelRect({rect.left, rect.top, rect.left + w, rect.top + h});
}

void SimLabel::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  if (!transparent_) s.FillRect(r, SimRenderer::Color(*this, backColor_));
  platform::ColorRef ink =
      SimRenderer::Color(*this, enabled ? foreColor_ : SimRenderer::SysColor(platform::kColorGrayText));
  // A label shows its caption wrapped to its width, however WordWrap is set (that only steers
  // AutoSize).
  SimRenderer::TextLines(s, caption, r, font_, ink, align_, false, true);
}

}  // namespace tarnwick::sim

#include "platform/sim/ui/SimTextField.h"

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

void SimTextField::SetText(std::u16string_view text) {
  if (text == text_) return;
  text_ = text;
  selStart_ = static_cast<int32_t>(text_.size());
  selLength_ = 0;
  if (Change) Change();
}

void SimTextField::SetSelStart(int32_t v) {
  selStart_ = std::clamp(v, 0, static_cast<int32_t>(text_.size()));
  selLength_ = 0;
}

void SimTextField::SetSelLength(int32_t v) {
  selLength_ = std::clamp(v, 0, static_cast<int32_t>(text_.size()) - selStart_);
}

void SimTextField::Replace(std::u16string_view text) {
  text_.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), text);
  selStart_ += static_cast<int32_t>(text.size());
  selLength_ = 0;
  if (Change) Change();
}

void SimTextField::SetSelText(std::u16string_view text) {
  if (text.empty() && selLength_ == 0) return;
  Replace(text);
}

void SimTextField::OnKeyDown(int32_t vkCode, int16_t /*shift*/) {
  int32_t len = static_cast<int32_t>(text_.size());
  switch (vkCode) {
    case vk::kLeft:
      SetSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1);
      break;
    case vk::kRight:
      SetSelStart(selLength_ > 0 ? selStart_ + selLength_ : selStart_ + 1);
      break;
    case vk::kHome:
      SetSelStart(0);
      break;
    case vk::kEnd:
      SetSelStart(len);
      break;
    case vk::kDelete:
      if (locked_) break;
      if (selLength_ == 0 && selStart_ < len) selLength_ = 1;
      if (selLength_ > 0) Replace(u"");
      break;
    default:
      break;
  }
}

void SimTextField::OnChar(char16_t ch) {
  if (locked_) return;
  if (ch == u'\b') {
    if (selLength_ == 0 && selStart_ > 0) {
      --selStart_;
      selLength_ = 1;
    }
    if (selLength_ > 0) Replace(u"");
    return;
  }
  std::u16string insert;
  if (ch == u'\r') {
    if (!multiLine_) return;
    insert = u"\r\n";
  } else if (ch >= 32) {
    insert = std::u16string(1, ch);
  } else {
    return;
  }
  if (maxLength_ > 0 &&
      static_cast<int32_t>(text_.size()) - selLength_ + static_cast<int32_t>(insert.size()) > maxLength_)
    return;
  Replace(insert);
}

PixelRect SimTextField::NonClient() const { return border_ ? PixelRect{2, 2, 2, 2} : PixelRect{}; }

void SimTextField::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, SimRenderer::Color(*this, backColor_));
  PixelRect nc = NonClient();
  RectI text{x + nc.left + 1, y + nc.top + 1, r.right - nc.right - 1, r.bottom - nc.bottom};
  platform::ColorRef ink =
      SimRenderer::Color(*this, enabled ? foreColor_ : SimRenderer::SysColor(platform::kColorGrayText));
  SimRenderer::TextLines(s, text_, text, font_, ink, 0, true, multiLine_);
  // The selection of a focused single-line field shows highlighted.
  if (!multiLine_ && selLength_ > 0 && HasFocus()) {
    int32_t left = text.left + s.TextExtent(std::u16string_view(text_).substr(0, selStart_), font_).cx;
    std::u16string_view sel = std::u16string_view(text_).substr(selStart_, selLength_);
    platform::SizeI size = s.TextExtent(sel, font_);
    RectI band{left, text.top, std::min(text.right, left + size.cx),
               std::min(text.bottom, text.top + size.cy)};
    s.FillRect(band, SimRenderer::Color(*this, SimRenderer::SysColor(platform::kColorHighlight)));
    s.DrawText(sel, band, font_,
               SimRenderer::Color(*this, SimRenderer::SysColor(platform::kColorHighlightText)),
               platform::kDtSingleLine | platform::kDtNoPrefix);
  }
  if (border_) SimRenderer::SunkenEdge(s, r);
}

}  // namespace tarnwick::sim

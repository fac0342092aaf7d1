/*
 * Edits a text box's text together with a selection held as a start and a length. Key and
 * character input both end in Replace, which swaps out the selection, puts the caret after the new
 * text and raises Change. Locked blocks edits but not caret movement, and MaxLength limits typed
 * text only. Paint draws the text, then a highlighted band over the selection of a focused
 * single-line field.
 */
#include "platform/forms/FormsTextField.h"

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

void FormsTextField::SetText(std::u16string_view text) {
  // Setting the same text raises no Change and leaves the selection alone; new text puts the caret
  // at the end.
  if (text == text_) return;
  text_ = text;
  selStart_ = static_cast<int32_t>(text_.size());
  selLength_ = 0;
  if (Change) Change();
}

void FormsTextField::SetSelStart(int32_t v) {
  // Keeps the caret within [0, length] and drops any selection.
  selStart_ = std::clamp(v, 0, static_cast<int32_t>(text_.size()));
  selLength_ = 0;
}

void FormsTextField::SetSelLength(int32_t v) {
  // The selection cannot run past the end; with 5 characters and start 3, a request for 10 gives
  // 2.
  selLength_ = std::clamp(v, 0, static_cast<int32_t>(text_.size()) - selStart_);
}

void FormsTextField::Replace(std::u16string_view text) {
  // Relies on the setters having kept the start and length inside the text.
  text_.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), text);
  selStart_ += static_cast<int32_t>(text.size());
  selLength_ = 0;
  if (Change) Change();
}

void FormsTextField::OnKeyDown(int32_t vkCode, int16_t /*shift*/) {
  int32_t len = static_cast<int32_t>(text_.size());
  switch (vkCode) {
    case vk::kLeft:
      // With a selection, Left goes to its start; otherwise one back, held at 0 by SetSelStart.
      SetSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1);
      break;
    case vk::kRight:
      // Right goes to the selection's end, or one forward, held at the length.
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
      // Without a selection, Delete takes the character after the caret; at the end it does
      // nothing.
      if (selLength_ == 0 && selStart_ < len) selLength_ = 1;
      if (selLength_ > 0) Replace(u"");
      break;
    default:
      break;
  }
}

void FormsTextField::OnChar(char16_t ch) {
  if (locked_) return;
  if (ch == u'\b') {
    // Backspace selects the character before the caret and removes it; at the start with no
    // selection nothing happens.
    if (selLength_ == 0 && selStart_ > 0) {
      --selStart_;
      selLength_ = 1;
    }
    if (selLength_ > 0) Replace(u"");
    return;
  }
  std::u16string insert;
  // Enter inserts CR LF only in a multi-line field; other characters below 32 are dropped.
  if (ch == u'\r') {
    if (!multiLine_) return;
    insert = u"\r\n";
  } else if (ch >= 32) {
    insert = std::u16string(1, ch);
  } else {
    return;
  }
  // The length after the edit is checked; with a limit of 10, 10 characters and 2 selected, typing
  // one gives 9 and is allowed, and CR LF counts as 2.
  if (maxLength_ > 0 &&
      static_cast<int32_t>(text_.size()) - selLength_ + static_cast<int32_t>(insert.size()) > maxLength_)
    return;
  Replace(insert);
}

PixelRect FormsTextField::NonClient() const { return border_ ? PixelRect{2, 2, 2, 2} : PixelRect{}; }

void FormsTextField::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, FacePaint::Color(*this, backColor_));
  PixelRect nc = NonClient();
  // The text area lies inside the border with a 1-pixel margin at left, top and right.
  RectI text{x + nc.left + 1, y + nc.top + 1, r.right - nc.right - 1, r.bottom - nc.bottom};
  platform::ColorRef ink =
      FacePaint::Color(*this, enabled ? foreColor_ : FacePaint::SysColor(platform::kColorGrayText));
  FacePaint::TextLines(s, text_, text, font_, ink, 0, true, multiLine_);
  // The selection of a focused single-line field shows highlighted.
  if (!multiLine_ && selLength_ > 0 && HasFocus()) {
    // The band starts after the width of the text before the selection and is cut to the text area
    // and to one line.
    int32_t left = text.left + s.TextExtent(std::u16string_view(text_).substr(0, selStart_), font_).cx;
    std::u16string_view sel = std::u16string_view(text_).substr(selStart_, selLength_);
    platform::SizeI size = s.TextExtent(sel, font_);
    RectI band{left, text.top, std::min(text.right, left + size.cx),
               std::min(text.bottom, text.top + size.cy)};
    s.FillRect(band, FacePaint::Color(*this, FacePaint::SysColor(platform::kColorHighlight)));
    // The selected text is drawn again over the band in the highlight text colour, with & shown as
    // itself.
    s.DrawText(sel, band, font_, FacePaint::Color(*this, FacePaint::SysColor(platform::kColorHighlightText)),
               platform::kDtSingleLine | platform::kDtNoPrefix);
  }
  if (border_) FacePaint::SunkenEdge(s, r);
}

}  // namespace tarnwick::forms

/*
 * A combo box drawn by the forms engine. It keeps a vector of item strings, a selected index (-1
 * for none), an open or closed flag for its list, and, when editable, the text it shows. Inserting
 * and removing items shift listIndex_ so the selection stays on the same item. SetListIndex is the
 * path that fires Click, and both the arrow keys and PickFromDropDown go through it. Paint draws a
 * sunken field, a raised button with an arrow scaled to the screen's dpi, and Text().
 */
#include "platform/forms/FormsComboBox.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

namespace {
// The width of the drop-down button and of a scroll bar on a 96-dpi screen.
constexpr int32_t kScrollWidth = 17;
}  // namespace

void FormsComboBox::CheckIndex(int32_t index) const {
  if (index < 0 || index >= ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid property value");
}

void FormsComboBox::AddItem(std::u16string_view item, std::optional<int32_t> index) {
  // The default appends; at == ListCount() is also accepted for an explicit index, unlike
  // CheckIndex. For example, with item 2 selected, inserting at 1 moves the selection to 3. With
  // no selection (-1), inserting at 0 leaves it at -1.
  int32_t at = index.value_or(ListCount());
  if (at < 0 || at > ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid procedure call");
  items_.insert(items_.begin() + at, std::u16string(item));
  if (listIndex_ >= at) ++listIndex_;
}

void FormsComboBox::RemoveItem(int32_t index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  // Removing the selected item clears the selection without firing Click.
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
}

void FormsComboBox::Clear() {
  items_.clear();
  // Emptying the list fires no Click either.
  listIndex_ = -1;
}

std::u16string FormsComboBox::List(int32_t index) const {
  // Out of range gives an empty string instead of throwing, unlike CheckIndex.
  if (index < 0 || index >= ListCount()) return {};
  return items_[static_cast<size_t>(index)];
}

void FormsComboBox::SetListIndex(int32_t index) {
  // -1 is allowed here; it clears the selection.
  if (index != -1) CheckIndex(index);
  // Picking an item copies its text over whatever was typed, even when the index does not change.
  if (editable_ && index >= 0) text_ = items_[static_cast<size_t>(index)];
  // An editable box may show typed text while the same item stays selected: picking it again
  // still applies it.
  if (index == listIndex_ && (!editable_ || index < 0)) return;
  listIndex_ = index;
  if (ClickEvent) ClickEvent();
}

void FormsComboBox::SetEditable(bool v) {
  editable_ = v;
  // Switching mode throws away typed text and shows the selected item's text, or nothing.
  text_ = listIndex_ >= 0 ? items_[static_cast<size_t>(listIndex_)] : std::u16string();
}

void FormsComboBox::OnChar(char16_t ch) {
  if (!editable_) return;
  if (ch == u'\b') {
    // Backspace removes the last UTF-16 unit; other characters below space are ignored.
    if (!text_.empty()) text_.pop_back();
  } else if (ch >= u' ') {
    text_ += ch;
  }
  Refresh();
}

void FormsComboBox::PickFromDropDown(int32_t index) {
  if (!dropped_) throw PlatformError(kErrInvalidArgument, "the list is not open");
  CheckIndex(index);
  // The list closes before SetListIndex, so the Click handler already sees it closed. A bad index
  // throws first and leaves the list open.
  dropped_ = false;
  SetListIndex(index);
}

intptr_t FormsComboBox::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == msg::kCbGetDroppedState) return dropped_ ? 1 : 0;
  if (message == msg::kCbShowDropDown) {
    bool open = wParam != 0;
    // DropDown fires only when a closed list opens, not when an open list is asked to open again.
    if (open && !dropped_ && DropDown) DropDown();
    dropped_ = open;
    return 1;
  }
  if (message == msg::kLButtonDown) {
    // The base handling runs first, then the press toggles the list.
    intptr_t r = FormsNode::DefaultProc(message, wParam, lParam);
    if (!dropped_ && DropDown) DropDown();
    dropped_ = !dropped_;
    return r;
  }
  return FormsNode::DefaultProc(message, wParam, lParam);
}

void FormsComboBox::OnKeyDown(int32_t vkCode, int16_t /*shift*/) {
  if (items_.empty()) return;
  // From -1, Down selects item 0. On the last item Down re-selects that item, so Click fires only
  // for an editable box.
  if (vkCode == vk::kDown) SetListIndex(std::min(listIndex_ + 1, ListCount() - 1));
  // From -1 or 0, Up gives 0.
  if (vkCode == vk::kUp) SetListIndex(std::max(listIndex_ - 1, 0));
  // Enter and Escape close the list and keep the current selection.
  if (vkCode == vk::kReturn || vkCode == vk::kEscape) dropped_ = false;
}

void FormsComboBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t w = rect.Width(), h = rect.Height();
  RectI r{x, y, x + w, y + h};
  s.FillRect(r, FacePaint::Color(*this, backColor_));
  FacePaint::SunkenEdge(s, r);
  // The button and its arrow grow with the screen, as Windows scales its scroll bars' width.
  const double k = engine_.Dpi() / 96.0;
  // At 96 dpi this is 17 - 1 = 16 pixels. At 144 dpi, 17 × 1.5 = 25.5 rounds to 26, giving 25. It
  // is capped so the button fits inside the 2-pixel border.
  int32_t bw = std::min(static_cast<int32_t>(RoundHalfEven(kScrollWidth * k)) - 1, std::max(0, w - 4));
  RectI button{r.right - 2 - bw, r.top + 2, r.right - 2, r.bottom - 2};
  s.DrawEdge(button, platform::kEdgeRaised, platform::kBfRect | platform::kBfMiddle);
  platform::ColorRef ink = FacePaint::Color(
      *this, FacePaint::SysColor(enabled ? platform::kColorBtnText : platform::kColorGrayText));
  // An odd base of 7 pixels at 96 dpi, so the arrow has a middle column; a row less at each end below.
  const int32_t base = 2 * static_cast<int32_t>(3.5 * k) + 1, rows = (base + 1) / 2;
  const int32_t left = (button.left + button.right) / 2 - base / 2,
                top = (button.top + button.bottom) / 2 - (rows - 2) / 2;
  // Each row starts one pixel further right and ends one pixel sooner, so the rows narrow into a
  // downward-pointing triangle.
  for (int32_t i = 0; i < rows; ++i) s.Line(left + i, top + i, left + base - i, top + i, ink);
  // The text is vertically centred by the height of "Ag" in the box's font and stops just left of
  // the button.
  FacePaint::TextLines(
      s, Text(),
      {r.left + 4, r.top + 2 + std::max(0, (h - 4 - s.TextExtent(u"Ag", font_).cy) / 2), button.left - 1,
       r.bottom - 2},
      font_, FacePaint::Color(*this, enabled ? foreColor_ : FacePaint::SysColor(platform::kColorGrayText)));
}

}  // namespace tarnwick::forms

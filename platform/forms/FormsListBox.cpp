#include "platform/forms/FormsListBox.h"

#include <algorithm>

#include "base/error.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

void FormsListBox::AddItem(std::u16string_view item, std::optional<int32_t> index) {
  const int32_t at = index.value_or(ListCount());
  if (at < 0 || at > ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid procedure call");
  items_.insert(items_.begin() + at, std::u16string(item));
  if (listIndex_ >= at) ++listIndex_;
}

void FormsListBox::RemoveItem(int32_t index) {
  if (index < 0 || index >= ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid procedure call");
  items_.erase(items_.begin() + index);
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, ListCount() - 1));
}

void FormsListBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  topIndex_ = 0;
}

std::u16string FormsListBox::List(int32_t index) const {
  if (index < 0 || index >= ListCount()) return {};
  return items_[static_cast<size_t>(index)];
}

void FormsListBox::SetListIndex(int32_t index) {
  if (index < -1 || index >= ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid property value");
  if (index == listIndex_) return;
  listIndex_ = index;
  ScrollIntoView();
  if (ClickEvent) ClickEvent();
}

void FormsListBox::SetTopIndex(int32_t index) {
  if (index < 0 || index >= std::max(1, ListCount()))
    throw PlatformError(kErrInvalidArgument, "Invalid property value");
  topIndex_ = index;
}

int32_t FormsListBox::LineHeight() const {
  const platform::Canvas* canvas = engine_.native().canvas();
  const int32_t h = canvas ? canvas->TextExtent(u"Ag", font_).cy : 0;
  return std::max(1, h);
}

int32_t FormsListBox::VisibleLines() const { return std::max(1, ClientSize().Height() / LineHeight()); }

int32_t FormsListBox::LineAt(int32_t clientY) const {
  if (clientY < 0) return -1;
  const int32_t line = topIndex_ + clientY / LineHeight();
  return line < ListCount() ? line : -1;
}

void FormsListBox::ScrollIntoView() {
  if (listIndex_ < 0) return;
  if (listIndex_ < topIndex_) topIndex_ = listIndex_;
  if (listIndex_ >= topIndex_ + VisibleLines()) topIndex_ = listIndex_ - VisibleLines() + 1;
}

intptr_t FormsListBox::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if ((message == msg::kLButtonDown || message == msg::kLButtonDblClk) && enabled) {
    // The press (also a double-click's second) selects before the handlers hear of it, as the
    // system's list does. The point is in client coordinates.
    const int32_t y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    const int32_t line = LineAt(y);
    if (line >= 0) SetListIndex(line);
  }
  return FormsNode::DefaultProc(message, wParam, lParam);
}

void FormsListBox::OnKeyDown(int32_t vkCode, int16_t /*shift*/) {
  if (items_.empty()) return;
  const int32_t last = ListCount() - 1;
  switch (vkCode) {
    case vk::kDown:
      SetListIndex(std::min(listIndex_ + 1, last));
      break;
    case vk::kUp:
      SetListIndex(std::max(listIndex_ - 1, 0));
      break;
    case vk::kHome:
      SetListIndex(0);
      break;
    case vk::kEnd:
      SetListIndex(last);
      break;
    default:
      break;
  }
}

void FormsListBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, FacePaint::Color(*this, backColor_));
  const PixelRect nc = NonClient();
  const int32_t lh = LineHeight();
  const int32_t left = x + nc.left, right = r.right - nc.right, bottom = r.bottom - nc.bottom;
  for (int32_t i = topIndex_, top = y + nc.top; i < ListCount() && top < bottom; ++i, top += lh) {
    const bool selected = i == listIndex_;
    const RectI line{left, top, right, std::min(top + lh, bottom)};
    if (selected) s.FillRect(line, FacePaint::Color(*this, FacePaint::SysColor(platform::kColorHighlight)));
    const platform::ColorRef ink = !enabled   ? FacePaint::SysColor(platform::kColorGrayText)
                                   : selected ? FacePaint::SysColor(platform::kColorHighlightText)
                                              : foreColor_;
    s.DrawText(items_[static_cast<size_t>(i)], {line.left + 2, line.top, line.right, line.bottom}, font_,
               FacePaint::Color(*this, ink),
               platform::kDtSingleLine | platform::kDtVCenter | platform::kDtNoPrefix);
  }
  FacePaint::SunkenEdge(s, r);
}

}  // namespace tarnwick::forms

/*
 * Implements the list box's items, selection, scrolling and its skinned vertical scroll bar. Items
 * live in items_, the selection in listIndex_ (-1 for none) and the first shown line in topIndex_.
 * RemoveItem, SetTopIndex, resizing and the bar all go through ScrollTo, which clamps topIndex_ so
 * the last page shows full. ScrollBar rebuilds the bar's geometry from that state on each call.
 * PressBar, DragThumb, DefaultProc and PaintBar all work from it, and held_ remembers the pressed
 * part until the button is released.
 */
#include "platform/forms/FormsListBox.h"

#include <algorithm>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

namespace {
// Width of the bar and height of each arrow cell, in pixels.
constexpr int32_t kBarWidth = 16;
// Shortest thumb, unless the track itself is shorter.
constexpr int32_t kMinThumb = 8;
constexpr int32_t kWheelLines = 3;  // the system's default lines a notch

// Packs red into the low byte, then green, then blue.
constexpr platform::ColorRef Rgb(int r, int g, int b) {
  return static_cast<platform::ColorRef>(r | (g << 8) | (b << 16));
}
// Blends a toward b by num/den per channel with integer division; a channel of 100 going to 200 at
// 1/4 gives 100 + 100*1/4 = 125. The top byte of the result is always 0.
platform::ColorRef Mix(platform::ColorRef a, platform::ColorRef b, int32_t num, int32_t den) {
  platform::ColorRef out = 0;
  for (int shift : {0, 8, 16}) {
    const int32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<platform::ColorRef>(ca + (cb - ca) * num / den) << shift;
  }
  return out;
}
// The skinned scroll bar's colours, so a list's bar looks like the other controls': light and dark
// face, rim, per look (0 normal, 2 pressed), the arrow glyph and the track.
constexpr platform::ColorRef kFaces[2][2] = {{Rgb(236, 242, 252), Rgb(204, 218, 242)},
                                             {Rgb(168, 196, 240), Rgb(132, 166, 226)}};
// Indexed like kFaces: 1 while that part is held, otherwise 0.
constexpr platform::ColorRef kRims[2] = {Rgb(150, 170, 204), Rgb(70, 104, 170)};
constexpr platform::ColorRef kGlyph = Rgb(77, 97, 133);
// The track's fill, and below it the one-pixel lines drawn down the track's left and right sides.
constexpr platform::ColorRef kTrack = Rgb(243, 246, 251);
constexpr platform::ColorRef kTrackEdge = Rgb(228, 234, 244);
}  // namespace

// Inserts before index, or appends when none is given; index may equal ListCount. A selection at
// or after the insertion point moves down one so the same item stays selected, and a selection of
// -1 stays -1. For example, listIndex_ 2 with an insert at 1 becomes 3. No Click is raised and
// topIndex_ is left as it is.
void FormsListBox::AddItem(std::u16string_view item, std::optional<int32_t> index) {
  const int32_t at = index.value_or(ListCount());
  if (at < 0 || at > ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid procedure call");
  items_.insert(items_.begin() + at, std::u16string(item));
  if (listIndex_ >= at) ++listIndex_;
}

// Removing the selected item clears the selection without raising Click, and later selections
// shift up. ScrollTo then pulls topIndex_ back if the list has become too short to fill the last
// page.
void FormsListBox::RemoveItem(int32_t index) {
  if (index < 0 || index >= ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid procedure call");
  items_.erase(items_.begin() + index);
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  ScrollTo(topIndex_);
}

// No Click is raised, even when an item was selected.
void FormsListBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  topIndex_ = 0;
}

// Out-of-range indexes, -1 included, give an empty string rather than an error, so Text is empty
// with no selection.
std::u16string FormsListBox::List(int32_t index) const {
  if (index < 0 || index >= ListCount()) return {};
  return items_[static_cast<size_t>(index)];
}

// -1 clears the selection. Setting the current value does nothing and raises no Click. Any other
// value scrolls the new line into view and then raises Click, also when the new value is -1.
void FormsListBox::SetListIndex(int32_t index) {
  if (index < -1 || index >= ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid property value");
  if (index == listIndex_) return;
  listIndex_ = index;
  ScrollIntoView();
  if (ClickEvent) ClickEvent();
}

// 0 is accepted even on an empty list because the bound is at least 1. ScrollTo may still lower a
// valid value so the last page shows full; with 10 items and 4 lines visible, 8 becomes 6.
void FormsListBox::SetTopIndex(int32_t index) {
  if (index < 0 || index >= std::max(1, ListCount()))
    throw PlatformError(kErrInvalidArgument, "Invalid property value");
  ScrollTo(index);
}

// The last page shows full, as the system's list keeps it.
void FormsListBox::ScrollTo(int32_t top) {
  // The upper bound is never below 0, so clamp's range is always valid; with 10 items and 4 lines
  // visible, topIndex_ stays within 0 to 6.
  topIndex_ = std::clamp(top, 0, std::max(0, ListCount() - VisibleLines()));
}

// Height of a sample string in the list's font on the native canvas. It falls back to 1 with no
// canvas or a zero height, so the divisions by it never divide by zero.
int32_t FormsListBox::LineHeight() const {
  const platform::Canvas* canvas = engine_.native().canvas();
  const int32_t h = canvas ? canvas->TextExtent(u"Ag", font_).cy : 0;
  return std::max(1, h);
}

// At least 1 even when the client is shorter than a line; a 50-pixel client with 16-pixel lines
// gives 3.
int32_t FormsListBox::VisibleLines() const { return std::max(1, ClientSize().Height() / LineHeight()); }

int32_t FormsListBox::LineAt(int32_t clientY) const {
  if (clientY < 0) return -1;
  const int32_t line = topIndex_ + clientY / LineHeight();
  return line < ListCount() ? line : -1;
}

// Moves topIndex_ only as far as needed. It moves up to the selection when the selection is above
// the view, or makes it the last whole line when below; selection 9 with 4 lines visible and top 0
// gives top 6.
void FormsListBox::ScrollIntoView() {
  if (listIndex_ < 0) return;
  if (listIndex_ < topIndex_) topIndex_ = listIndex_;
  if (listIndex_ >= topIndex_ + VisibleLines()) topIndex_ = listIndex_ - VisibleLines() + 1;
}

// The bar shows only when the lines overflow and the client is wider than the bar. Each arrow cell
// is kBarWidth tall, or half the height on a short list. The thumb's length is the track's share
// of shown lines over all lines, never below kMinThumb unless the track is shorter. Its top moves
// through the free track in proportion to topIndex_ over maxTop.
ListScrollBar FormsListBox::ScrollBar() const {
  ListScrollBar b;
  const PixelRect c = ClientSize();
  const int32_t shownLines = VisibleLines();
  b.maxTop = std::max(0, ListCount() - shownLines);
  if (b.maxTop == 0 || c.Width() <= kBarWidth) return b;
  b.shown = true;
  const int32_t w = c.Width(), h = c.Height();
  const int32_t arrow = std::min(kBarWidth, h / 2);
  b.bar = {w - kBarWidth, 0, w, h};
  b.up = {b.bar.left, 0, w, arrow};
  b.down = {b.bar.left, h - arrow, w, h};
  const int32_t track = b.down.top - b.up.bottom;
  // For example, a 100-pixel track showing 5 of 20 lines gives a thumb of 100*5/20 = 25 pixels.
  const int32_t len = std::clamp(track * shownLines / ListCount(), std::min(kMinThumb, track), track);
  const int32_t top =
      b.up.bottom + ToInt32(static_cast<double>(track - len) * std::min(topIndex_, b.maxTop) / b.maxTop);
  b.thumb = {b.bar.left, top, w, top + len};
  return b;
}

// An arrow scrolls one line. The thumb records grab_ and does not scroll. The rest of the track
// pages by VisibleLines toward the side of the thumb that was pressed. With no bar, or a point off
// it, the result is kNone and nothing changes.
FormsListBox::BarPart FormsListBox::PressBar(int32_t x, int32_t y) {
  const ListScrollBar b = ScrollBar();
  if (!b.shown || !b.bar.Contains({x, y})) return BarPart::kNone;
  if (b.up.Contains({x, y})) {
    ScrollTo(topIndex_ - 1);
    return BarPart::kUp;
  }
  if (b.down.Contains({x, y})) {
    ScrollTo(topIndex_ + 1);
    return BarPart::kDown;
  }
  if (b.thumb.Contains({x, y})) {
    grab_ = y - b.thumb.top;
    return BarPart::kThumb;
  }
  ScrollTo(topIndex_ + (y < b.thumb.top ? -1 : 1) * VisibleLines());
  return BarPart::kTrack;
}

// The thumb follows the pointer along the whole track, so both ends of the list are reached.
void FormsListBox::DragThumb(int32_t y) {
  const ListScrollBar b = ScrollBar();
  if (!b.shown) return;
  const int32_t travel = b.down.top - b.up.bottom - b.thumb.Height();
  // The thumb fills the whole track, so there is nothing to drag.
  if (travel <= 0) return;
  const double at = std::clamp(y - grab_ - b.up.bottom, 0, travel);
  ScrollTo(ToInt32(at * b.maxTop / travel));
}

// Handles bar presses, thumb drags and the wheel here and returns 0 for them, so the node's
// default handling raises no mouse events for them. Presses on lines select first and then
// continue, like every other message, to FormsNode::DefaultProc.
intptr_t FormsListBox::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Client coordinates for the buttons and moves.
  const int32_t x = static_cast<int16_t>(lParam & 0xFFFF);
  // Signed 16-bit halves, so points left of or above the client come out negative.
  const int32_t y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
  switch (message) {
    case msg::kLButtonDown:
    case msg::kLButtonDblClk:
      // A disabled list passes the press on without scrolling or selecting.
      if (!enabled) break;
      // The bar is the list's own: a press there raises no mouse event of the control.
      held_ = PressBar(x, y);
      if (held_ != BarPart::kNone) return 0;
      {
        // The press (also a double-click's second) selects before the handlers hear of it, as
        // the system's list does.
        const int32_t line = x < ClientSize().Width() - (ScrollBar().shown ? kBarWidth : 0) ? LineAt(y) : -1;
        // A press below the last line, where LineAt gives -1, leaves the selection as it is.
        if (line >= 0) SetListIndex(line);
      }
      break;
    case msg::kMouseMove:
      // While any bar part is held, moves are swallowed, so no MouseMove reaches the handlers
      // during a bar press.
      if (held_ == BarPart::kThumb) DragThumb(y);
      if (held_ != BarPart::kNone) return 0;
      break;
    case msg::kLButtonUp:
      // The release ends the hold and is swallowed too, so a bar press raises neither MouseUp nor
      // Click.
      if (held_ != BarPart::kNone) {
        held_ = BarPart::kNone;
        return 0;
      }
      break;
    case msg::kMouseWheel:
      if (enabled && ScrollBar().shown) {
        // The signed high word of wParam is added to wheel_. Whole notches scroll kWheelLines
        // each, with a positive turn scrolling up. The remainder stays in wheel_, so small turns
        // add up; integer division truncates toward zero, so a negative remainder is kept as well.
        wheel_ += static_cast<int16_t>((wParam >> 16) & 0xFFFF);
        const int32_t notches = wheel_ / msg::kWheelDelta;
        wheel_ -= notches * msg::kWheelDelta;
        ScrollTo(topIndex_ - notches * kWheelLines);
        return 0;
      }
      // Without a bar the wheel falls through to the node's handling.
      break;
    default:
      break;
  }
  return FormsNode::DefaultProc(message, wParam, lParam);
}

// With no selection, Down and Up both select 0, and PageDown or PageUp start from topIndex_. Every
// move goes through SetListIndex, so it scrolls into view and raises Click only when the selection
// changes. With 4 lines visible the page is 3, so PageDown from 2 selects 5.
void FormsListBox::OnKeyDown(int32_t vkCode, int16_t /*shift*/) {
  if (items_.empty()) return;
  const int32_t last = ListCount() - 1;
  // A page is the lines shown less one, so the line at the edge stays in view.
  const int32_t page = std::max(1, VisibleLines() - 1);
  switch (vkCode) {
    case vk::kDown:
      SetListIndex(std::min(listIndex_ + 1, last));
      break;
    case vk::kUp:
      SetListIndex(std::max(listIndex_ - 1, 0));
      break;
    case vk::kNext:
      SetListIndex(std::min((listIndex_ < 0 ? topIndex_ : listIndex_) + page, last));
      break;
    case vk::kPrior:
      SetListIndex(std::max((listIndex_ < 0 ? topIndex_ : listIndex_) - page, 0));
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

// Fills the whole control, then draws lines from topIndex_ until the items or the client's bottom
// run out, clipping the last one. Room is left at the right when the bar shows. The bar and then
// the sunken border are drawn last, over the 2-pixel rim.
void FormsListBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, FacePaint::Color(*this, backColor_));
  const PixelRect nc = NonClient();
  const int32_t lh = LineHeight();
  const ListScrollBar bar = ScrollBar();
  const int32_t left = x + nc.left, bottom = r.bottom - nc.bottom;
  const int32_t right = r.right - nc.right - (bar.shown ? kBarWidth : 0);
  for (int32_t i = topIndex_, top = y + nc.top; i < ListCount() && top < bottom; ++i, top += lh) {
    const bool selected = i == listIndex_;
    const RectI line{left, top, right, std::min(top + lh, bottom)};
    if (selected) s.FillRect(line, FacePaint::Color(*this, FacePaint::SysColor(platform::kColorHighlight)));
    // Disabled gray text takes precedence over the selected line's highlight text.
    const platform::ColorRef ink = !enabled   ? FacePaint::SysColor(platform::kColorGrayText)
                                   : selected ? FacePaint::SysColor(platform::kColorHighlightText)
                                              : foreColor_;
    s.DrawText(items_[static_cast<size_t>(i)], {line.left + 2, line.top, line.right, line.bottom}, font_,
               FacePaint::Color(*this, ink),
               platform::kDtSingleLine | platform::kDtVCenter | platform::kDtNoPrefix);
  }
  if (bar.shown) PaintBar(s, x + nc.left, y + nc.top, bar);
  FacePaint::SunkenEdge(s, r);
}

// x and y are the client origin on the surface, and at moves the bar's client rects there. The
// arrow cells and thumb take the pressed look while held_ names them; a track press shows none.
void FormsListBox::PaintBar(platform::Surface& s, int32_t x, int32_t y, const ListScrollBar& b) const {
  const auto at = [&](const RectI& r) { return RectI{x + r.left, y + r.top, x + r.right, y + r.bottom}; };
  const RectI bar = at(b.bar);
  s.FillRect(bar, kTrack);
  s.FillRect({bar.left, bar.top, bar.left + 1, bar.bottom}, kTrackEdge);
  s.FillRect({bar.right - 1, bar.top, bar.right, bar.bottom}, kTrackEdge);
  for (const bool up : {true, false}) {
    const RectI cell = at(up ? b.up : b.down);
    const int look = held_ == (up ? BarPart::kUp : BarPart::kDown) ? 1 : 0;
    s.GradientFillV({cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, kFaces[look][0],
                    kFaces[look][1]);
    s.FrameRect(cell, kRims[look]);
    // A four-row triangle in the middle, its base away from the track's end.
    const int32_t cx = cell.left + cell.Width() / 2, cy = cell.top + cell.Height() / 2;
    for (int32_t row = 0; row < 4; ++row) {
      // Row widths grow 2, 4, 6 and 8 pixels. The up arrow's narrow row sits at cy-2 and rows go
      // downward; the down arrow's narrow row sits at cy+1 and rows go upward.
      const int32_t gy = up ? cy - 2 + row : cy + 1 - row;
      s.FillRect({cx - 1 - row, gy, cx + 1 + row, gy + 1}, kGlyph);
    }
  }
  const RectI thumb = at(b.thumb);
  const int look = held_ == BarPart::kThumb ? 1 : 0;
  // Fills column by column, blending from the light face to the dark one across the thumb's width.
  for (int32_t col = thumb.left + 1; col < thumb.right - 1; ++col)
    s.FillRect({col, thumb.top + 1, col + 1, thumb.bottom - 1},
               Mix(kFaces[look][0], kFaces[look][1], col - thumb.left, thumb.Width()));
  s.FrameRect(thumb, kRims[look]);
  // The grip: three lines across the middle, when the thumb has room for them.
  if (thumb.Height() >= 12) {
    const int32_t cy = thumb.top + thumb.Height() / 2;
    for (int32_t gy : {cy - 3, cy, cy + 3})
      s.FillRect({thumb.left + 4, gy, thumb.right - 4, gy + 1}, kRims[look]);
  }
}

}  // namespace tarnwick::forms

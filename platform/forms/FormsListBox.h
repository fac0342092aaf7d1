#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/ui/ListBox.h"

namespace tarnwick::forms {

// Where the vertical scroll bar of a list box stands in its client area, in pixels: the bar
// at the right edge, an arrow cell at each end and the thumb on the track between them.
struct ListScrollBar {
  bool shown = false;
  platform::RectI bar, up, down, thumb;
  int32_t maxTop = 0;  // the highest first line: the last page shows full
};

// A list box with a sunken border, lines of the font's height from the top, the selected line
// in the highlight colours. A press on a line selects it; Up, Down, PageUp, PageDown, Home and End
// move the selection; the lines scroll so that the selected one is shown. When the lines overflow,
// a scroll bar shows at the right: its arrows scroll a line, a press on its track a page, its
// thumb drags; the wheel scrolls three lines a notch. Scrolling leaves the selection alone.
class FormsListBox final : public FormsWindow<platform::ui::ListBox> {
 public:
  FormsListBox(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"ListBox", false, f, std::move(n), i) {
    backColor_ = static_cast<platform::ColorRef>(0x80000005);  // window background
    foreColor_ = static_cast<platform::ColorRef>(0x80000008);  // window text
  }
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override { return {2, 2, 2, 2}; }
  bool CanTakeFocus() const override { return true; }
  intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void OnKeyDown(int32_t vk, int16_t shift) override;
  void OnResized() override { ScrollTo(topIndex_); }

  void AddItem(std::u16string_view item, std::optional<int32_t> index) override;
  void RemoveItem(int32_t index) override;
  void Clear() override;
  int32_t ListCount() const override { return static_cast<int32_t>(items_.size()); }
  std::u16string List(int32_t index) const override;
  int32_t ListIndex() const override { return listIndex_; }
  void SetListIndex(int32_t index) override;
  int32_t TopIndex() const { return topIndex_; }
  void SetTopIndex(int32_t index);
  std::u16string Text() const override { return List(listIndex_); }

  // Pixels of one line in the list's font.
  int32_t LineHeight() const;
  // The line at a client point's y, -1 below the last line.
  int32_t LineAt(int32_t clientY) const;
  // Lines that show whole.
  int32_t VisibleLines() const;
  ListScrollBar ScrollBar() const;

 private:
  enum class BarPart { kNone, kUp, kDown, kThumb, kTrack };
  void ScrollIntoView();
  void ScrollTo(int32_t top);
  // A press on the bar at a client point; the part pressed.
  BarPart PressBar(int32_t x, int32_t y);
  void DragThumb(int32_t y);
  void PaintBar(platform::Surface& s, int32_t x, int32_t y, const ListScrollBar& bar) const;
  std::vector<std::u16string> items_;
  int32_t listIndex_ = -1;
  int32_t topIndex_ = 0;
  BarPart held_ = BarPart::kNone;
  int32_t grab_ = 0;   // the pointer's height within the thumb when the drag began
  int32_t wheel_ = 0;  // wheel turn short of a line
};

}  // namespace tarnwick::forms

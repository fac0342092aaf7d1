#pragma once
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// The platform list box: one column of text lines, at most one selected. A click on a line or
// the arrow keys select it; Click is raised whenever the selection changes, by the user or by
// the program (as setting ListIndex does).
class ListBox : public Window {
 public:
  Event<> ClickEvent;

  // At `index` (the end when none); PlatformError(kErrInvalidArgument) for an index beyond it.
  virtual void AddItem(std::u16string_view item, std::optional<int32_t> index = std::nullopt) = 0;
  // PlatformError(kErrInvalidArgument) for an index out of the list.
  virtual void RemoveItem(int32_t index) = 0;
  virtual void Clear() = 0;
  virtual int32_t ListCount() const = 0;
  // "" for an index out of the list.
  virtual std::u16string List(int32_t index) const = 0;
  // -1 when nothing is selected; PlatformError(kErrInvalidArgument) for an index out of range.
  virtual int32_t ListIndex() const = 0;
  virtual void SetListIndex(int32_t index) = 0;
  // The first line shown; setting it scrolls as far as the list goes (the last page shows full).
  // The selected line's text, "" when nothing is selected.
  virtual std::u16string Text() const = 0;
};

}  // namespace tarnwick::platform::ui

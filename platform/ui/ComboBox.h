#pragma once
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// The platform combo box, in drop-down-list style by default: the text is the selected item's. Its
// list opens and closes with CB_SHOWDROPDOWN and reports its state to CB_GETDROPPEDSTATE.
// Click is raised whenever the selection changes, by the user or by the program.
class ComboBox : public Window {
 public:
  Event<> ClickEvent;
  Event<> DropDown;

  virtual void AddItem(std::u16string_view item, std::optional<int32_t> index = std::nullopt) = 0;
  // PlatformError(kErrInvalidArgument) for an index out of the list.
  virtual void RemoveItem(int32_t index) = 0;
  virtual void Clear() = 0;
  virtual int32_t ListCount() const = 0;
  virtual std::u16string List(int32_t index) const = 0;
  // -1 when nothing is selected; PlatformError(kErrInvalidArgument) for an index out of range.
  virtual int32_t ListIndex() const = 0;
  virtual void SetListIndex(int32_t index) = 0;
  virtual std::u16string Text() const = 0;
  // The editable style: the box also takes typed text, and Text is what it shows (a pick puts the
  // item there and raises Click; typing raises nothing, the host reads Text on Enter).
  virtual void SetEditable(bool v) = 0;
  // Editable style only; ignored in the list style.
  virtual void SetText(std::u16string_view text) = 0;
};

}  // namespace tarnwick::platform::ui

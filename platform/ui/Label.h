#pragma once
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// A windowless text. An "&" in the caption marks an access key that moves the focus to the next
// control in tab order.
class Label : public Window {
 public:
  virtual std::u16string Caption() const = 0;
  // With AutoSize on, the label takes the size of its text.
  virtual void SetCaption(std::u16string_view text) = 0;
  virtual void SetAutoSize(bool v) = 0;
  virtual void SetTransparent(bool v) = 0;
  // 0 left, 1 right, 2 centre.
  virtual void SetAlignment(int16_t v) = 0;
  virtual void SetWordWrap(bool v) = 0;
};

}  // namespace tarnwick::platform::ui

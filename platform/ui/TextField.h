#pragma once
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// The platform's text field, single- or multi-line (fixed when it is created). Typed characters
// arrive as KeyPress and, unless swallowed or Locked, replace the selection. Change is raised on
// every change of the text, by typing or by the program.
class TextField : public Window {
 public:
  Event<> Change;

  virtual std::u16string Text() const = 0;
  // Puts the caret at the end of the new text.
  virtual void SetText(std::u16string_view text) = 0;
  // Positions and lengths in UTF-16 units, clamped to the text.
  virtual int32_t SelStart() const = 0;
  virtual void SetSelStart(int32_t v) = 0;
  virtual int32_t SelLength() const = 0;
  virtual void SetSelLength(int32_t v) = 0;
  virtual std::u16string SelText() const = 0;
  virtual bool Locked() const = 0;
  virtual void SetLocked(bool v) = 0;
  // 0 is no limit; typing stops at the limit, the program's SetText does not.
  virtual int32_t MaxLength() const = 0;
  virtual void SetMaxLength(int32_t v) = 0;
  virtual void SetHasBorder(bool v) = 0;
};

}  // namespace tarnwick::platform::ui

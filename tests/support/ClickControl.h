#pragma once
// A press and release at the middle of a window's control, as a user clicks it, then the message
// loop: tests reach a handler only through the window system's input. The control is named as
// session scripts name it ("btnAdd", "opCond(1)", a control on a panel of the form by its name).
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/text.h"
#include "platform/sim/ui/SimWindowSystem.h"
#include "platform/ui/ControlPath.h"
#include "platform/ui/Form.h"

namespace tarnwick::testing {

inline void ClickControl(sim::SimWindowSystem& ui, platform::ui::Form& form, std::u16string_view path) {
  platform::ui::Window* control = platform::ui::FindControlByPath(form, path);
  if (control == nullptr) throw std::logic_error("no control " + ToUtf8(path) + " to click");
  // A hidden control (on a page not shown) cannot be clicked: the click would land on another.
  for (const platform::ui::Window* w = control; w != nullptr && w != &form; w = w->Container())
    if (!w->Visible()) throw std::logic_error("control " + ToUtf8(path) + " is not shown");
  ui.Click(ui.CentreOf(*control));
  ui.DoEvents();
}

}  // namespace tarnwick::testing

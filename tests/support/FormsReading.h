#pragma once
// What the add-in only sets on its windows, read back through the forms engine's own objects, as
// the window system's interfaces keep only what the add-in reads; and what only the user or a
// test does to a window.
#include <optional>
#include <string>

#include "platform/canvas/Region.h"
#include "platform/forms/FormsComboBox.h"
#include "platform/forms/FormsForm.h"
#include "platform/forms/FormsPictureBox.h"
#include "platform/forms/FormsTimer.h"
#include "platform/forms/FormsUserControl.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace tarnwick::testing {

// Whether the window holds the keyboard focus.
inline bool HasFocus(sim::SimWindowSystem& ws, const platform::ui::Window& window) {
  return window.hWnd() != 0 && ws.windows().GetFocus() == window.hWnd();
}
// The user's close box; false when a handler kept the form.
inline bool CloseByUser(platform::ui::Form& form) {
  return dynamic_cast<forms::FormsForm&>(form).CloseByUser();
}
inline void SetDefaultControl(platform::ui::Form& form, platform::ui::Window* control) {
  dynamic_cast<forms::FormsForm&>(form).SetDefaultControl(control);
}
inline bool DroppedDown(const platform::ui::ComboBox& box) {
  return dynamic_cast<const forms::FormsComboBox&>(box).DroppedDown();
}
inline bool Running(const platform::ui::Timer& timer) {
  return dynamic_cast<const forms::FormsTimer&>(timer).Enabled();
}
inline std::u16string AccessKeys(const platform::ui::UserControl& control) {
  return dynamic_cast<const forms::FormsUserControl&>(control).AccessKeys();
}
inline std::optional<platform::Region> WindowRgn(const platform::ui::UserControl& control) {
  return dynamic_cast<const forms::FormsUserControl&>(control).WindowRgn();
}
// The kept image as a bitmap picture.
inline platform::Picture ImageOf(platform::ui::PictureBox& box) {
  return dynamic_cast<forms::FormsPictureBox&>(box).Image();
}
inline platform::Picture ImageOf(platform::ui::UserControl& control) {
  return dynamic_cast<forms::FormsUserControl&>(control).Image();
}

}  // namespace tarnwick::testing

#pragma once
// Runs a window's action once the event being handled is over. A button whose Click closes its
// own window must not be destroyed while it is still inside that Click, so the window posts
// itself a private message and acts when the message loop delivers it.
#include <cstdint>
#include <functional>

#include "platform/ui/Form.h"
#include "platform/ui/WindowManager.h"

namespace tarnwick {

class PostedAction {
 public:
  // A message of the application's own range.
  static constexpr uint32_t kMessage = 0x8000 + 0x5E;

  // Subclasses the loaded form's window: `handler` gets each posted action's code. The procedure
  // goes with the window when the form unloads. False when the window could not be subclassed.
  static bool Install(platform::ui::WindowManager& windows, platform::ui::Form& form,
                      std::function<void(uintptr_t code)> handler);
  // False when the message could not be queued.
  static bool Post(platform::ui::WindowManager& windows, platform::ui::Form& form, uintptr_t code);
};

}  // namespace tarnwick

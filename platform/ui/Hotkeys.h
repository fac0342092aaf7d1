#pragma once
// System-wide hotkeys (RegisterHotKey): a press of a registered combination posts WM_HOTKEY with
// the id to the window that registered it, and no program receives the key itself.
#include <cstdint>

#include "platform/ui/UiTypes.h"

namespace tarnwick::platform::ui {

class Hotkeys {
 public:
  virtual ~Hotkeys() = default;
  // False when any registration (of any program) already holds the combination, when the window
  // already has that id, or when the window does not exist.
  virtual bool RegisterHotKey(WindowHandle hwnd, int32_t id, int32_t modifiers, int32_t virtualKey) = 0;
  virtual bool UnregisterHotKey(WindowHandle hwnd, int32_t id) = 0;
};

}  // namespace tarnwick::platform::ui

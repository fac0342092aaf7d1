/*
 * Holds hotkey registrations made for existing windows. Input code asks Match for the registration
 * a key press hits, and a window's registrations are dropped when it is destroyed.
 */
#include "platform/sim/ui/SimHotkeys.h"

#include "platform/sim/ui/SimWindowManager.h"

namespace tarnwick::sim {

using namespace platform::ui;

bool SimHotkeys::RegisterHotKey(WindowHandle hwnd, int32_t id, int32_t modifiers, int32_t virtualKey) {
  if (!windows_.IsWindow(hwnd)) return false;
  for (const Hotkey& h : hotkeys_)
    if ((h.modifiers == modifiers && h.vk == virtualKey) || (h.hwnd == hwnd && h.id == id)) return false;
  hotkeys_.push_back({hwnd, id, modifiers, virtualKey});
  return true;
}

bool SimHotkeys::UnregisterHotKey(WindowHandle hwnd, int32_t id) {
  auto before = hotkeys_.size();
  std::erase_if(hotkeys_, [&](const Hotkey& h) { return h.hwnd == hwnd && h.id == id; });
  return hotkeys_.size() != before;
}

std::optional<SimHotkeys::Hotkey> SimHotkeys::Match(int32_t virtualKey, int32_t modifiers) const {
  for (const Hotkey& h : hotkeys_)
    if (h.vk == virtualKey && h.modifiers == modifiers) return h;
  return std::nullopt;
}

void SimHotkeys::WindowDestroyed(WindowHandle hwnd) {
  // Removes every registration of the window, whatever its id.
  std::erase_if(hotkeys_, [&](const Hotkey& h) { return h.hwnd == hwnd; });
}

}  // namespace tarnwick::sim

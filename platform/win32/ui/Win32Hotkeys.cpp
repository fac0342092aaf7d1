#include "platform/win32/ui/Win32Hotkeys.h"

#include "platform/win32/ui/Win32WindowManager.h"

namespace tarnwick::win32 {

Win32Hotkeys::~Win32Hotkeys() {
  for (const auto& [hwnd, id] : registered_) ::UnregisterHotKey(ToHwnd(hwnd), id);
}

bool Win32Hotkeys::RegisterHotKey(platform::ui::WindowHandle hwnd, int32_t id, int32_t modifiers,
                                  int32_t virtualKey) {
  // The platform's modifier bits are the system's MOD_ALT, MOD_CONTROL, MOD_SHIFT and MOD_WIN.
  if (!::RegisterHotKey(ToHwnd(hwnd), id, static_cast<UINT>(modifiers), static_cast<UINT>(virtualKey)))
    return false;
  registered_.emplace(hwnd, id);
  return true;
}

bool Win32Hotkeys::UnregisterHotKey(platform::ui::WindowHandle hwnd, int32_t id) {
  registered_.erase({hwnd, id});
  return ::UnregisterHotKey(ToHwnd(hwnd), id);
}

}  // namespace tarnwick::win32

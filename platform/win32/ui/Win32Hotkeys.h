#pragma once
// System-wide hotkeys through RegisterHotKey. What this object registered it unregisters when it
// goes, so an unloaded add-in leaves no hotkey of its own behind.
#include <set>
#include <utility>

#include "platform/ui/Hotkeys.h"

namespace tarnwick::win32 {

class Win32Hotkeys final : public platform::ui::Hotkeys {
 public:
  Win32Hotkeys() = default;
  ~Win32Hotkeys() override;
  Win32Hotkeys(const Win32Hotkeys&) = delete;
  Win32Hotkeys& operator=(const Win32Hotkeys&) = delete;
  bool RegisterHotKey(platform::ui::WindowHandle hwnd, int32_t id, int32_t modifiers,
                      int32_t virtualKey) override;
  bool UnregisterHotKey(platform::ui::WindowHandle hwnd, int32_t id) override;
  size_t Registered() const { return registered_.size(); }

 private:
  std::set<std::pair<platform::ui::WindowHandle, int32_t>> registered_;
};

}  // namespace tarnwick::win32

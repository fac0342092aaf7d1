#pragma once
// System-wide hotkey registrations of the simulated desktop.
#include <optional>
#include <vector>

#include "platform/ui/Hotkeys.h"

namespace tarnwick::sim {

class SimWindowManager;

class SimHotkeys final : public platform::ui::Hotkeys {
 public:
  explicit SimHotkeys(SimWindowManager& windows) : windows_(windows) {}
  bool RegisterHotKey(platform::ui::WindowHandle hwnd, int32_t id, int32_t modifiers,
                      int32_t virtualKey) override;
  bool UnregisterHotKey(platform::ui::WindowHandle hwnd, int32_t id) override;

  struct Hotkey {
    platform::ui::WindowHandle hwnd;
    int32_t id;
    int32_t modifiers;
    int32_t vk;
  };
  // The registration a key press with these modifiers (kModAlt ...) matches.
  std::optional<Hotkey> Match(int32_t virtualKey, int32_t modifiers) const;
  // A window went away with its registrations.
  void WindowDestroyed(platform::ui::WindowHandle hwnd);

 private:
  SimWindowManager& windows_;
  std::vector<Hotkey> hotkeys_;
};

}  // namespace tarnwick::sim

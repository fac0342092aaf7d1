#pragma once
// The low-level hook chain of the simulated desktop.
#include <vector>

#include "platform/ui/Hooks.h"

namespace tarnwick::sim {

class SimHooks final : public platform::ui::Hooks {
 public:
  int32_t SetWindowsHookEx(int32_t type, platform::ui::HookProc proc) override;
  bool UnhookWindowsHookEx(int32_t hook) override;
  intptr_t CallNextHookEx(int32_t hook, int32_t code, uintptr_t wParam, intptr_t lParam) override;

  // Passes an input to the newest hook of the type; non-zero when a hook swallowed it.
  intptr_t Run(int32_t type, uintptr_t wParam, intptr_t lParam);

 private:
  struct Hook {
    int32_t handle;
    int32_t type;
    platform::ui::HookProc proc;
  };
  std::vector<Hook> hooks_;  // newest first
  int32_t nextHook_ = 0x5000;
};

}  // namespace tarnwick::sim

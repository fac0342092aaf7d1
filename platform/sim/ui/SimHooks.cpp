/*
 * Keeps low-level keyboard and mouse hooks in one newest-first list. Run calls the most recent
 * hook of a type, and CallNextHookEx walks from a given hook towards older ones of the same type.
 */
#include "platform/sim/ui/SimHooks.h"

#include <algorithm>

namespace tarnwick::sim {

using namespace platform::ui;

int32_t SimHooks::SetWindowsHookEx(int32_t type, HookProc proc) {
  // Other hook types and empty procs are refused with handle 0; accepted handles count up from
  // 0x5000.
  if ((type != kWhKeyboardLL && type != kWhMouseLL) || !proc) return 0;
  int32_t handle = nextHook_++;
  hooks_.insert(hooks_.begin(), Hook{handle, type, std::move(proc)});
  return handle;
}

bool SimHooks::UnhookWindowsHookEx(int32_t hook) {
  auto before = hooks_.size();
  std::erase_if(hooks_, [&](const Hook& h) { return h.handle == hook; });
  // True only when a hook with that handle was removed.
  return hooks_.size() != before;
}

intptr_t SimHooks::CallNextHookEx(int32_t hook, int32_t code, uintptr_t wParam, intptr_t lParam) {
  auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.handle == hook; });
  if (it == hooks_.end()) return 0;
  int32_t type = it->type;
  for (++it; it != hooks_.end(); ++it)
    if (it->type == type) {
      // The proc is copied before the call, so a proc that hooks or unhooks, reallocating hooks_,
      // does not destroy the function it is running in.
      auto proc = it->proc;
      return proc(code, wParam, lParam);
    }
  return 0;
}

intptr_t SimHooks::Run(int32_t type, uintptr_t wParam, intptr_t lParam) {
  for (const Hook& h : hooks_)
    if (h.type == type) {
      auto proc = h.proc;
      return proc(0, wParam, lParam);
    }
  return 0;
}

}  // namespace tarnwick::sim

#pragma once
// Low-level keyboard and mouse hooks: every input of the desktop passes the chain, newest hook
// first, before it reaches hotkeys and windows. A procedure swallows the input by returning a
// non-zero value without calling the next hook.
#include <cstdint>
#include <functional>

#include "platform/ui/UiTypes.h"

namespace tarnwick::platform::ui {

inline constexpr int32_t kWhKeyboardLL = 13;
inline constexpr int32_t kWhMouseLL = 14;

// The records lParam points to (KBDLLHOOKSTRUCT and MSLLHOOKSTRUCT).
struct KeyboardHookRecord {
  uint32_t vkCode = 0;
  uint32_t scanCode = 0;
  uint32_t flags = 0;  // 0x80: key up; 0x10: injected; 0x20: Alt down
  uint32_t time = 0;
  uintptr_t extraInfo = 0;
};
struct MouseHookRecord {
  int32_t x = 0;
  int32_t y = 0;
  uint32_t mouseData = 0;
  uint32_t flags = 0;  // 0x1: injected
  uint32_t time = 0;
  uintptr_t extraInfo = 0;
};

using HookProc = std::function<intptr_t(int32_t code, uintptr_t wParam, intptr_t lParam)>;

class Hooks {
 public:
  virtual ~Hooks() = default;
  // Returns the hook's handle, 0 for an unknown type.
  virtual int32_t SetWindowsHookEx(int32_t type, HookProc proc) = 0;
  // False for a handle that is not installed.
  virtual bool UnhookWindowsHookEx(int32_t hook) = 0;
  // Passes the input to the hooks after `hook`; the last one lets it through (returns 0).
  virtual intptr_t CallNextHookEx(int32_t hook, int32_t code, uintptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace tarnwick::platform::ui

#pragma once
// Low-level keyboard and mouse hooks. One system hook per kind carries a chain of the add-in's
// procedures, newest first; the last one's CallNextHookEx passes the input on to the system's
// chain. The system's hooks go with the last procedure, or with this object.
#include <map>
#include <vector>

#include "platform/ui/Hooks.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

class Win32Hooks final : public platform::ui::Hooks {
 public:
  Win32Hooks() = default;
  ~Win32Hooks() override;
  Win32Hooks(const Win32Hooks&) = delete;
  Win32Hooks& operator=(const Win32Hooks&) = delete;
  int32_t SetWindowsHookEx(int32_t type, platform::ui::HookProc proc) override;
  bool UnhookWindowsHookEx(int32_t hook) override;
  intptr_t CallNextHookEx(int32_t hook, int32_t code, uintptr_t wParam, intptr_t lParam) override;
  // Procedures installed now.
  size_t Installed() const;

 private:
  struct Chain {
    HHOOK system = nullptr;
    std::vector<std::pair<int32_t, platform::ui::HookProc>> procs;  // newest first
  };
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);
  LRESULT Run(int32_t type, size_t from, int code, WPARAM wParam, LPARAM lParam);
  std::map<int32_t, Chain> chains_;
  int32_t nextHook_ = 1;
};

}  // namespace tarnwick::win32

#pragma once
// Low-level keyboard and mouse hooks for the add-in's windows: each input of the desktop is
// raised as an event whose handler may swallow it by leaving lRet at -1.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/AddinContext.h"
#include "platform/ui/Hooks.h"

namespace tarnwick {

class clsHOOK {
 public:
  using HookEvent = std::function<void(int32_t Code, int32_t wParam, intptr_t lParam, int32_t& lRet)>;

  explicit clsHOOK(platform::ui::Hooks& hooks) : hooks_(hooks) {}
  // Removes both hooks (removing one never installed does nothing).
  ~clsHOOK();
  clsHOOK(const clsHOOK&) = delete;
  clsHOOK& operator=(const clsHOOK&) = delete;

  // Makes a hook object and registers it as the context's live one (replacing any earlier).
  static std::shared_ptr<clsHOOK> Create(AddinContext& ctx);

  HookEvent KBHook;
  HookEvent MouseHook;

  // Each returns false, as the class always has.
  bool SetKBHook(AddinContext& ctx);
  bool UnKBHook();
  bool SetMouseHook(AddinContext& ctx);
  bool UnMouseHook();

  void RaiseKBHook(int32_t code, int32_t wParam, intptr_t lParam, int32_t& result);
  void RaiseMouseHook(int32_t code, int32_t wParam, intptr_t lParam, int32_t& result);

  int32_t KeyboardHandle() const { return kbHook_; }
  int32_t MouseHandle() const { return mouseHook_; }

 private:
  platform::ui::Hooks& hooks_;
  int32_t kbHook_ = 0;
  int32_t mouseHook_ = 0;
};

// The hook procedures: raise the event on the context's live hook object, swallow the input when
// its handler left -1, and otherwise pass it down the chain.
intptr_t KeyboardHookProc(AddinContext& ctx, int32_t hook, int32_t nCode, uintptr_t wParam, intptr_t lParam);
intptr_t MouseHookProc(AddinContext& ctx, int32_t hook, int32_t nCode, uintptr_t wParam, intptr_t lParam);

}  // namespace tarnwick

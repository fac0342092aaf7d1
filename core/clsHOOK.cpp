#include "core/clsHOOK.h"

#include "base/error.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick {

namespace ui = platform::ui;

clsHOOK::~clsHOOK() {
  UnKBHook();
  UnMouseHook();
}

std::shared_ptr<clsHOOK> clsHOOK::Create(AddinContext& ctx) {
  auto hook = std::make_shared<clsHOOK>(ctx.ui().hooks());
  ctx.hookObj = hook;
  return hook;
}

bool clsHOOK::SetKBHook(AddinContext& ctx) {
  if (kbHook_ != 0) return false;
  // The procedure finds the object through the context at each call, as Windows' procedure
  // finds it through the module's global, so ending the object is enough to stop the events.
  int32_t* handle = &kbHook_;
  ResumeNext([&] {
    kbHook_ =
        hooks_.SetWindowsHookEx(ui::kWhKeyboardLL, [&ctx, handle](int32_t code, uintptr_t w, intptr_t l) {
          return KeyboardHookProc(ctx, *handle, code, w, l);
        });
  });
  return false;
}

bool clsHOOK::UnKBHook() {
  if (kbHook_ != 0) ResumeNext([&] { hooks_.UnhookWindowsHookEx(kbHook_); });
  kbHook_ = 0;
  return false;
}

bool clsHOOK::SetMouseHook(AddinContext& ctx) {
  if (mouseHook_ != 0) return false;
  int32_t* handle = &mouseHook_;
  ResumeNext([&] {
    mouseHook_ =
        hooks_.SetWindowsHookEx(ui::kWhMouseLL, [&ctx, handle](int32_t code, uintptr_t w, intptr_t l) {
          return MouseHookProc(ctx, *handle, code, w, l);
        });
  });
  return false;
}

bool clsHOOK::UnMouseHook() {
  if (mouseHook_ != 0) ResumeNext([&] { hooks_.UnhookWindowsHookEx(mouseHook_); });
  mouseHook_ = 0;
  return false;
}

void clsHOOK::RaiseKBHook(int32_t code, int32_t wParam, intptr_t lParam, int32_t& result) {
  int32_t lRet = 0;
  if (KBHook) KBHook(code, wParam, lParam, lRet);
  result = lRet;
}

void clsHOOK::RaiseMouseHook(int32_t code, int32_t wParam, intptr_t lParam, int32_t& result) {
  int32_t lRet = 0;
  if (MouseHook) MouseHook(code, wParam, lParam, lRet);
  result = lRet;
}

namespace {

template <class Raise>
intptr_t HookProc(AddinContext& ctx, int32_t hook, int32_t nCode, uintptr_t wParam, intptr_t lParam,
                  Raise raise) {
  int32_t result = 0;
  // Held for the call, so a handler that ends play mode does not pull the object from under it.
  if (const std::shared_ptr<clsHOOK> obj = ctx.hookObj) {
    raise(*obj, nCode, static_cast<int32_t>(wParam), lParam, result);
    if (result == -1) return -1;
  }
  return ctx.ui().hooks().CallNextHookEx(hook, nCode, wParam, lParam);
}

}  // namespace

intptr_t KeyboardHookProc(AddinContext& ctx, int32_t hook, int32_t nCode, uintptr_t wParam, intptr_t lParam) {
  return HookProc(
      ctx, hook, nCode, wParam, lParam,
      [](clsHOOK& o, int32_t c, int32_t w, intptr_t l, int32_t& r) { o.RaiseKBHook(c, w, l, r); });
}

intptr_t MouseHookProc(AddinContext& ctx, int32_t hook, int32_t nCode, uintptr_t wParam, intptr_t lParam) {
  return HookProc(
      ctx, hook, nCode, wParam, lParam,
      [](clsHOOK& o, int32_t c, int32_t w, intptr_t l, int32_t& r) { o.RaiseMouseHook(c, w, l, r); });
}

}  // namespace tarnwick

/*
 * Subclasses one window to catch hotkey and posted messages, keeping the replaced procedure in
 * prevProc_ both for passing messages on and for restoring it. SetMsgHook must come before AddKey,
 * since keys are registered on hwnd_.
 */
#include "host/clsRegHotkey.h"

#include "base/error.h"

namespace tarnwick {

clsRegHotkey::~clsRegHotkey() {
  if (prevProc_ != 0) SetMsgUnHook();
}

int32_t clsRegHotkey::SetMsgHook(platform::ui::WindowHandle chwnd) {
  hwnd_ = chwnd;
  prevProc_ = windows_.SetWindowProc(chwnd, [this](platform::ui::WindowHandle h, uint32_t m, uintptr_t w,
                                                   intptr_t l) { return WindowProc(h, m, w, l); });
  return prevProc_;
}

void clsRegHotkey::SetMsgUnHook() {
  for (int32_t id : ids_) ResumeNext([&] { hotkeys_.UnregisterHotKey(hwnd_, id); });
  if (prevProc_ != 0) {
    ResumeNext([&] { windows_.RestoreWindowProc(hwnd_, prevProc_); });
    // Zeroing marks the window as restored, so the destructor or a second call does not restore it
    // again.
    prevProc_ = 0;
  }
}

void clsRegHotkey::AddKey(int32_t KeyID, int32_t lKeyCtrl, int32_t lKeyComm) {
  ResumeNext([&] { hotkeys_.RegisterHotKey(hwnd_, KeyID, lKeyCtrl, lKeyComm); });
  ids_.push_back(KeyID);
}

intptr_t clsRegHotkey::WindowProc(platform::ui::WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) {
  // A hotkey press still goes on to the previous procedure after the handler; a posted message
  // stops here with 0.
  if (message == platform::ui::msg::kHotkey && HotkeyPress) HotkeyPress(static_cast<int32_t>(wParam));
  if (message == kPostedMessage) {
    if (Posted) Posted(wParam);
    return 0;
  }
  return windows_.CallWindowProc(prevProc_, hwnd, message, wParam, lParam);
}

}  // namespace tarnwick

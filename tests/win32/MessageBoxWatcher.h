#pragma once
// For the Windows tests: answers the message boxes of this thread with OK and keeps their text,
// as a user reading them would, so a test that makes one does not wait for ever.
#include <string>
#include <vector>

#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

// Answers the message boxes of this thread with OK and keeps their text, as a user reading them.
class MessageBoxWatcher {
 public:
  MessageBoxWatcher() {
    self_ = this;
    timer_ = SetTimer(nullptr, 0, 20, Tick);
  }
  ~MessageBoxWatcher() {
    KillTimer(nullptr, timer_);
    self_ = nullptr;
  }
  std::vector<std::wstring> texts;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowW(L"#32770", nullptr);
    if (!box || !self_) return;
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    self_->texts.push_back(text);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  static inline MessageBoxWatcher* self_ = nullptr;
  UINT_PTR timer_ = 0;
};

}  // namespace tarnwick::win32

#pragma once
// Answers a system dialog of this thread as a user would: once a dialog with that title is up, the
// action types into it and presses a button. Runs on a thread timer, which the dialog's own message
// loop dispatches, so a test can call the blocking function that shows the dialog.
#include <functional>
#include <string>

#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

class DialogAnswer {
 public:
  DialogAnswer(std::wstring title, std::function<void(HWND)> act)
      : title_(std::move(title)), act_(std::move(act)) {
    self_ = this;
    timer_ = SetTimer(nullptr, 0, 30, Tick);
  }
  ~DialogAnswer() {
    KillTimer(nullptr, timer_);
    self_ = nullptr;
  }
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;
  bool answered() const { return answered_; }

  // The text of a dialog's control, or of the dialog itself for id 0.
  static std::wstring TextOf(HWND dialog, int id) {
    wchar_t text[1024] = {};
    if (id == 0)
      GetWindowTextW(dialog, text, 1024);
    else
      GetDlgItemTextW(dialog, id, text, 1024);
    return text;
  }

 private:
  static BOOL CALLBACK Find(HWND hwnd, LPARAM found) {
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(hwnd) && TextOf(hwnd, 0) == self_->title_) {
      *reinterpret_cast<HWND*>(found) = hwnd;
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!self_ || self_->answered_) return;
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), Find, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    self_->answered_ = true;
    self_->act_(dialog);
  }
  static inline DialogAnswer* self_ = nullptr;
  std::wstring title_;
  std::function<void(HWND)> act_;
  UINT_PTR timer_ = 0;
  bool answered_ = false;
};

}  // namespace tarnwick::win32

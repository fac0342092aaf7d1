#pragma once
// Another program holding the system's clipboard open.
#include "apps/session/ScriptWords.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::winhost {

// Another program that opens the clipboard and keeps it open: a thread of its own (the clipboard
// is opened for a thread), holding it until it is let go.
class ClipboardHolder {
 public:
  ClipboardHolder() = default;
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;
  ~ClipboardHolder() { Release(); }

  void Hold() {
    if (thread_) return;
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = ready_ && stop_ ? CreateThread(nullptr, 0, Keep, this, 0, nullptr) : nullptr;
    if (thread_) WaitForSingleObject(ready_, INFINITE);
    if (!thread_ || !opened_) {
      Release();
      throw sim::ScriptError("cannot open the clipboard to hold it");
    }
  }

  void Release() {
    if (thread_) {
      SetEvent(stop_);
      WaitForSingleObject(thread_, INFINITE);
      CloseHandle(thread_);
    }
    for (HANDLE h : {ready_, stop_})
      if (h) CloseHandle(h);
    thread_ = ready_ = stop_ = nullptr;
    opened_ = false;
  }

 private:
  static DWORD WINAPI Keep(void* self) {
    auto& holder = *static_cast<ClipboardHolder*>(self);
    holder.opened_ = OpenClipboard(nullptr) != FALSE;
    SetEvent(holder.ready_);
    WaitForSingleObject(holder.stop_, INFINITE);
    if (holder.opened_) CloseClipboard();
    return 0;
  }

  HANDLE thread_ = nullptr, ready_ = nullptr, stop_ = nullptr;
  bool opened_ = false;
};

}  // namespace tarnwick::winhost

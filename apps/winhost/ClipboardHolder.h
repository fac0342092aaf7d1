#pragma once
// Another program holding the system's clipboard open.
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

  // A ScriptError when the clipboard cannot be opened.
  void Hold();
  void Release();

 private:
  static DWORD WINAPI Keep(void* self);

  HANDLE thread_ = nullptr, ready_ = nullptr, stop_ = nullptr;
  bool opened_ = false;
};

}  // namespace tarnwick::winhost

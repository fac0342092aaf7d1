/*
 * Holds the clipboard open on a thread of its own: Hold starts the thread and waits until it has
 * tried OpenClipboard; Release signals it to close the clipboard and joins it.
 */
#include "apps/winhost/ClipboardHolder.h"

#include "apps/session/ScriptWords.h"

namespace tarnwick::winhost {

void ClipboardHolder::Hold() {
  if (thread_) return;
  ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = ready_ && stop_ ? CreateThread(nullptr, 0, Keep, this, 0, nullptr) : nullptr;
  // Waiting on ready_ makes sure the thread has set opened_ before it is read below.
  if (thread_) WaitForSingleObject(ready_, INFINITE);
  if (!thread_ || !opened_) {
    Release();
    throw sim::ScriptError("cannot open the clipboard to hold it");
  }
}

void ClipboardHolder::Release() {
  if (thread_) {
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  for (HANDLE h : {ready_, stop_})
    if (h) CloseHandle(h);
  // Resetting every handle lets Hold run again and makes a second Release, as from the destructor,
  // do nothing.
  thread_ = ready_ = stop_ = nullptr;
  opened_ = false;
}

DWORD WINAPI ClipboardHolder::Keep(void* self) {
  auto& holder = *static_cast<ClipboardHolder*>(self);
  holder.opened_ = OpenClipboard(nullptr) != FALSE;
  SetEvent(holder.ready_);
  WaitForSingleObject(holder.stop_, INFINITE);
  if (holder.opened_) CloseClipboard();
  return 0;
}

}  // namespace tarnwick::winhost

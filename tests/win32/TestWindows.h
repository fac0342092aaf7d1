#pragma once
// Windows of the Windows tests: a top-level window standing in for Word's main window, the
// user's clicks as real input, and a watcher that answers the message boxes of this thread with OK and keeps
// their text, as a user reading them would, so a test that makes one does not wait for ever.
#include <string>
#include <vector>

#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

// Whether this runs under Wine, whose system libraries leave out a few things Windows does (the
// tests that need them say so and skip).
inline bool UnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Runs this thread's messages for `ms` milliseconds, at least once, as a user's pause would.
inline void Pump(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  } while (static_cast<int32_t>(end - GetTickCount()) > 0);
}

// One step of the user's hand on the mouse, as real input: a move of nothing (so the window under
// the pointer hears of it) or a button going down or up; then the pause a hand takes.
inline void MouseStep(DWORD flags, DWORD pauseMs) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
  Pump(pauseMs);
}

// A click where the user points: the pointer goes there, the left button down and up.
inline void ClickAt(int x, int y, DWORD pauseMs) {
  SetCursorPos(x, y);
  for (DWORD flags : {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) MouseStep(flags, pauseMs);
}

// The windows of this thread, children included: what the window layer made and has not
// destroyed (Wine counts no USER objects).
inline size_t ThreadWindows() {
  struct Count {
    static BOOL CALLBACK One(HWND, LPARAM counter) {
      ++*reinterpret_cast<size_t*>(counter);
      return TRUE;
    }
    static BOOL CALLBACK WithChildren(HWND hwnd, LPARAM counter) {
      EnumChildWindows(hwnd, One, counter);
      return One(hwnd, counter);
    }
  };
  size_t count = 0;
  EnumThreadWindows(GetCurrentThreadId(), Count::WithChildren, reinterpret_cast<LPARAM>(&count));
  return count;
}

// A top-level window of Word's main window class, with a procedure of its own.
class WordWindow {
 public:
  WordWindow() {
    // The first window of a fresh Wine prefix waits for its desktop; asking for it first makes
    // sure it is there.
    GetDesktopWindow();
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = Proc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"OpusApp";
    RegisterClassExW(&cls);
    hwnd = CreateWindowExW(0, L"OpusApp", L"Word", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  ~WordWindow() { DestroyWindow(hwnd); }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 1) return 1000 + static_cast<LRESULT>(wParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  HWND hwnd = nullptr;
};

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
    if (GetDlgItemTextW(box, 0xFFFF, text, 512) == 0) return;  // still being made
    self_->texts.push_back(text);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  static inline MessageBoxWatcher* self_ = nullptr;
  UINT_PTR timer_ = 0;
};

}  // namespace tarnwick::win32

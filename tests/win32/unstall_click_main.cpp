// tarnwick-unstall-click: clicks a button of uninstall.exe's window as a user would, for the checks
// under Wine: waits for the window up to 30 seconds, finds the button's place from the window's
// own description (the one uninstall.exe is built with), and presses and releases the left
// button there by real input. Exits with 0 when it clicked, 1 when no window came, 2 when the
// window has no control of that name.
//
// Usage: tarnwick-unstall-click CONTROL     (btnSetup, btnDel or btnQuit)
#include <string>

#include "apps/winstandin/UnstallWindow.h"
#include "platform/win32/WinApi.h"

namespace {

void SendMouse(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace tarnwick;
  if (argc < 2) return 2;
  const std::wstring arg = argv[1];
  const std::u16string wanted(arg.begin(), arg.end());
  for (int tries = 0; tries < 600; ++tries) {
    const HWND window = win32::FindUnstallWindow();
    if (window && IsWindowEnabled(window)) {
      const std::optional<RECT> r = win32::UnstallControlRect(window, wanted);
      if (!r) return 2;
      SetForegroundWindow(window);
      SetCursorPos((r->left + r->right) / 2, (r->top + r->bottom) / 2);
      SendMouse(MOUSEEVENTF_MOVE);
      Sleep(50);
      SendMouse(MOUSEEVENTF_LEFTDOWN);
      Sleep(50);
      SendMouse(MOUSEEVENTF_LEFTUP);
      return 0;
    }
    Sleep(50);
  }
  return 1;
}

// tarnwick-unstall-click: clicks a button of uninstall.exe's window as a user would, for the checks
// under Wine: waits for the window up to 30 seconds, finds the button's place from the window's
// own description (the one uninstall.exe is built with), and presses and releases the left
// button there by real input. Exits with 0 when it clicked, 1 when no window came, 2 when the
// window has no control of that name.
//
// Usage: tarnwick-unstall-click CONTROL     (btnSetup, btnDel or btnQuit)
#include <string>

#include "base/text.h"
#include "controls/DescribedControls.h"
#include "platform/forms/FormDescription.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/ui/WindowQuery.h"

TARNWICK_FORM_TEXT(frmUnstall)

namespace {

void SendMouse(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace tarnwick;
  if (argc < 2) return 2;
  const std::wstring wanted = argv[1];
  const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmUnstall, controls::DescribedControlTypes());
  const forms::ControlDescription* control = layout.Find(std::u16string(wanted.begin(), wanted.end()));
  if (control == nullptr) return 2;
  // The centre in twips from the client area's corner, through every container.
  double x = control->left + control->width / 2, y = control->top + control->height / 2;
  for (int32_t p = control->parent; p >= 0; p = layout.controls[static_cast<size_t>(p)].parent)
    x += layout.controls[static_cast<size_t>(p)].left, y += layout.controls[static_cast<size_t>(p)].top;
  std::u16string caption;
  for (const auto& [key, value] : layout.props)
    if (key == u"Caption") caption = std::get<std::u16string>(value);

  for (int tries = 0; tries < 600; ++tries) {
    HWND window = FindWindowW(win32::kFormWindowClass, Wide(caption).c_str());
    if (window && IsWindowVisible(window) && IsWindowEnabled(window)) {
      const HDC screen = GetDC(nullptr);
      const double dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
      ReleaseDC(nullptr, screen);
      // The window draws its own caption and borders: its client area, as described, lies at the
      // bottom of the window between borders of equal width.
      RECT outer{};
      GetWindowRect(window, &outer);
      const LONG border =
          (outer.right - outer.left - static_cast<LONG>(layout.clientWidth * dpiX / 1440.0)) / 2;
      const LONG top = outer.bottom - border - static_cast<LONG>(layout.clientHeight * dpiY / 1440.0);
      const POINT at{outer.left + border + static_cast<LONG>(x * dpiX / 1440.0),
                     top + static_cast<LONG>(y * dpiY / 1440.0)};
      SetForegroundWindow(window);
      SetCursorPos(at.x, at.y);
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

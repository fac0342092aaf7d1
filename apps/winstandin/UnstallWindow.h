#pragma once
// uninstall.exe's window as another program finds it on the screen: the window by its caption,
// and a control's place from the window's own description (the one uninstall.exe is built with),
// so that a test can click it by real input as a user would.
#include <optional>
#include <string_view>

#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

// The window frmUnstall when it is shown; null otherwise.
HWND FindUnstallWindow();

// The screen rectangle of the window's control of that name; none when the description has no
// such control.
std::optional<RECT> UnstallControlRect(HWND window, std::u16string_view control);

}  // namespace tarnwick::win32

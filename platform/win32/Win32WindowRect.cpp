/*
 * Converts a window handle to its rectangle on the screen in pixels, or none when the handle is
 * zero, names no window, or cannot be queried.
 */
#include "platform/win32/Win32WindowRect.h"

#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

std::optional<platform::ui::PixelRect> NativeWindowRect(platform::ui::WindowHandle hwnd) {
  const HWND h = reinterpret_cast<HWND>(static_cast<intptr_t>(hwnd));
  RECT r{};
  if (hwnd == 0 || !IsWindow(h) || !GetWindowRect(h, &r)) return std::nullopt;
  return platform::ui::PixelRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace tarnwick::win32

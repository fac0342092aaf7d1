#pragma once
// A window's rectangle on the screen by handle, another program's window too (Word's main
// window): what the window manager answers for WindowRect.
#include <optional>

#include "platform/ui/UiTypes.h"

namespace tarnwick::win32 {

// None when the handle names no window.
std::optional<platform::ui::PixelRect> NativeWindowRect(platform::ui::WindowHandle hwnd);

}  // namespace tarnwick::win32

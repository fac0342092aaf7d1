#pragma once
// The pointer and the keyboard as the window manager offers them: cursor position in screen
// pixels, mouse capture, windows under a point and synthetic input.
#include <cstdint>
#include <string>

#include "platform/ui/UiTypes.h"

namespace tarnwick::platform::ui {

class Input {
 public:
  virtual ~Input() = default;

  virtual PixelPoint GetCursorPos() const = 0;
  virtual void SetCursorPos(PixelPoint p) = 0;
  // While a window holds the capture, every mouse move and button release goes to it.
  virtual WindowHandle SetCapture(WindowHandle hwnd) = 0;  // returns the previous holder
  virtual void ReleaseCapture() = 0;
  virtual WindowHandle GetCapture() const = 0;
  // The deepest visible, enabled-or-not window at a screen point (windowless controls belong to
  // their container); 0 over no window of any program.
  virtual WindowHandle WindowFromPoint(PixelPoint screen) const = 0;
  // PlatformError(kErrInvalidArgument) for a handle that is no window.
  virtual PixelPoint ScreenToClient(WindowHandle hwnd, PixelPoint screen) const = 0;
  virtual PixelPoint ClientToScreen(WindowHandle hwnd, PixelPoint client) const = 0;
  // mouse_event: synthetic buttons and relative moves, delivered as if the user did them.
  virtual void MouseEvent(uint32_t flags, int32_t dx = 0, int32_t dy = 0) = 0;
  // keybd_event: a key goes down or up, delivered as if the user did it (hooks, hotkeys, then the
  // focused window).
  virtual void KeyEvent(int32_t virtualKey, bool down) = 0;
  // SendKeys to the active window: plain characters, "{TAB}", "{ENTER}", "{ESC}", "{LEFT}" ...,
  // with "+" Shift, "^" Ctrl and "%" Alt before a key.
  virtual void SendKeys(std::u16string_view keys) = 0;
};

}  // namespace tarnwick::platform::ui

#pragma once
// The pointer and the keyboard through USER32: cursor, capture, windows under a point, synthetic
// input through SendInput.
#include "platform/ui/Input.h"

namespace tarnwick::win32 {

class Win32Input final : public platform::ui::Input {
 public:
  platform::ui::PixelPoint GetCursorPos() const override;
  void SetCursorPos(platform::ui::PixelPoint p) override;
  platform::ui::WindowHandle SetCapture(platform::ui::WindowHandle hwnd) override;
  void ReleaseCapture() override;
  platform::ui::WindowHandle GetCapture() const override;
  platform::ui::WindowHandle WindowFromPoint(platform::ui::PixelPoint screen) const override;
  platform::ui::PixelPoint ScreenToClient(platform::ui::WindowHandle hwnd,
                                          platform::ui::PixelPoint screen) const override;
  platform::ui::PixelPoint ClientToScreen(platform::ui::WindowHandle hwnd,
                                          platform::ui::PixelPoint client) const override;
  void MouseEvent(uint32_t flags, int32_t dx, int32_t dy) override;
  void KeyEvent(int32_t virtualKey, bool down) override;
  void SendKeys(std::u16string_view keys) override;
};

}  // namespace tarnwick::win32

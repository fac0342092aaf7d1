#pragma once
// The pointer and the keyboard of the simulated desktop. Tests drive them as the user would;
// every input passes the low-level hooks first, then hotkeys, then goes to a window.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/sim/ui/SimNode.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Input.h"

namespace tarnwick::sim {

class SimClock;
class SimHooks;
class SimHotkeys;
class SimWindowManager;

// A key that reached another program's window.
struct ForeignKey {
  platform::ui::WindowHandle hwnd = 0;
  uint32_t message = 0;
  int32_t virtualKey = 0;
};

class SimInput final : public platform::ui::Input {
 public:
  SimInput(SimWindowManager& windows, SimClock& clock, SimHooks& hooks, SimHotkeys& hotkeys)
      : windows_(windows), clock_(clock), hooks_(hooks), hotkeys_(hotkeys) {}

  // ---- Input
  platform::ui::PixelPoint GetCursorPos() const override { return cursor_; }
  void SetCursorPos(platform::ui::PixelPoint p) override { MoveMouse(p); }
  platform::ui::WindowHandle SetCapture(platform::ui::WindowHandle hwnd) override;
  void ReleaseCapture() override;
  platform::ui::WindowHandle GetCapture() const override { return capture_; }
  platform::ui::WindowHandle WindowFromPoint(platform::ui::PixelPoint screen) const override;
  platform::ui::PixelPoint ScreenToClient(platform::ui::WindowHandle hwnd,
                                          platform::ui::PixelPoint p) const override;
  platform::ui::PixelPoint ClientToScreen(platform::ui::WindowHandle hwnd,
                                          platform::ui::PixelPoint p) const override;
  void MouseEvent(uint32_t flags, int32_t dx = 0, int32_t dy = 0) override;
  void KeyEvent(int32_t virtualKey, bool down) override { KeyInput(virtualKey, down, true); }
  void SendKeys(std::u16string_view keys) override;

  // ==== The user's mouse, in screen pixels
  void MoveMouse(platform::ui::PixelPoint screen);
  void PressButton(int16_t button);
  void ReleaseButton(int16_t button);
  void Click(platform::ui::PixelPoint screen, int16_t button = platform::ui::kLeftButton);
  // Two clicks in quick succession: down, up, click, double-click, up.
  void DoubleClick(platform::ui::PixelPoint screen, int16_t button = platform::ui::kLeftButton);
  // The wheel turns by `notches` where the pointer is (positive away from the user); the window
  // under the pointer, or the one holding the capture, hears of it.
  void Wheel(int32_t notches);

  // ==== The user's keyboard: KeyDown and KeyUp pass the hooks, then hotkeys, then the focused window.
  void KeyDown(int32_t virtualKey);
  void KeyUp(int32_t virtualKey);
  // Down and up, with the modifiers (kShiftMask, kCtrlMask, kAltMask) held around it.
  void PressKey(int32_t virtualKey, int16_t shift = 0);
  // Characters typed into the focused window (an input method's text), one WM_CHAR each.
  void TypeText(std::u16string_view text);
  // Feeds a raw record to the low-level hooks only; returns whether a hook swallowed it.
  bool FeedKeyboardHook(uintptr_t message, const platform::ui::KeyboardHookRecord& record);
  bool FeedMouseHook(uintptr_t message, const platform::ui::MouseHookRecord& record);
  // High bit set (negative) while the key or mouse button is down.
  int16_t GetKeyState(int32_t virtualKey) const;
  // Keys that reached other programs' windows.
  const std::vector<ForeignKey>& ForeignKeys() const { return foreignKeys_; }

  // ==== Used by the window manager
  int16_t ShiftState() const;
  int16_t ButtonState() const { return buttons_; }
  void DeliverInjected();
  // The window is hidden, disabled or going: a capture inside it goes.
  void WindowGoingAway(const SimNode& node);
  void WindowDestroyed(platform::ui::WindowHandle hwnd);
  // WM_NCLBUTTONDOWN on the caption: the window follows the pointer until the button is up.
  void BeginCaptionDrag(const SimNode& node);
  // A modal box or pop-up menu took the user's click or key: the next press starts afresh and is
  // never the second half of a double-click.
  void EndClickSequence() {
    lastDownWindow_ = 0;
    answeredSinceClick_ = true;
  }
  // A box or menu stood over the pointer since the last press: once it is gone, the window under
  // the pointer hears of it only by the next move.
  bool AnsweredSinceClick() const { return answeredSinceClick_; }

 private:
  SimNode* HitTest(SimNode& node, platform::ui::PixelPoint screen) const;
  SimNode* MouseTarget() const;
  void DeliverMouse(uint32_t message, int16_t button);
  void ButtonInput(int16_t button, bool down, bool injected);
  void KeyInput(int32_t vk, bool down, bool injected);
  void DeliverKey(int32_t vk, bool down);

  SimWindowManager& windows_;
  SimClock& clock_;
  SimHooks& hooks_;
  SimHotkeys& hotkeys_;
  platform::ui::PixelPoint cursor_{0, 0};
  int16_t buttons_ = 0;
  bool keys_[256] = {};
  platform::ui::WindowHandle capture_ = 0;
  bool autoCapture_ = false;
  struct Injected {
    uint32_t flags;
    int32_t dx;
    int32_t dy;
  };
  std::deque<Injected> injected_;
  // The last press, for double-clicks.
  platform::ui::WindowHandle lastDownWindow_ = 0;
  bool answeredSinceClick_ = false;
  int16_t lastDownButton_ = 0;
  uint64_t lastDownTime_ = 0;
  platform::ui::PixelPoint lastDownPoint_;
  bool dblClickPending_ = false;
  platform::ui::WindowHandle downWindow_ = 0;
  std::vector<ForeignKey> foreignKeys_;
  platform::ui::WindowHandle dragByCaption_ = 0;
  platform::ui::PixelPoint dragStart_;
  platform::ui::PixelPoint dragOrigin_;
};

}  // namespace tarnwick::sim

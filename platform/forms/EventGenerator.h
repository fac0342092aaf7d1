#pragma once
// Drives windows as a person does: the pointer at points of a window's client area, its buttons,
// and keys with the modifier keys held around them. Everything goes through the platform's input,
// so the window under the point is found by hit testing, a pressed button keeps the capture until
// it comes up, and two quick clicks at one spot make a double-click, as for the user's own hand.
#include <cstdint>
#include <initializer_list>

#include "platform/ui/UiTypes.h"

namespace tarnwick::platform::ui {
class Window;
class WindowSystem;
}  // namespace tarnwick::platform::ui

namespace tarnwick::forms {

class EventGenerator {
 public:
  // Points are pixels of `window`'s client area (a form's inside, or a control's).
  EventGenerator(platform::ui::WindowSystem& ws, const platform::ui::Window& window);

  // `modifiers` is a sum of kShiftMask, kCtrlMask and kAltMask, held down around the action.
  void MoveTo(int32_t x, int32_t y, int16_t modifiers = 0);
  void Press(int32_t x, int32_t y, int16_t button = platform::ui::kLeftButton, int16_t modifiers = 0);
  void Release(int32_t x, int32_t y, int16_t button = platform::ui::kLeftButton, int16_t modifiers = 0);
  // The pointer to the point, then a press and a release there.
  void Click(int32_t x, int32_t y, int16_t button = platform::ui::kLeftButton, int16_t modifiers = 0);
  void DoubleClick(int32_t x, int32_t y, int16_t button = platform::ui::kLeftButton, int16_t modifiers = 0);
  // A press at the first point, `steps` moves in equal parts to the second, the release there.
  void Drag(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t button = platform::ui::kLeftButton,
            int16_t modifiers = 0, int32_t steps = 2);
  // A person's pause between two clicks: long enough that the next press starts a new click
  // rather than completing a double-click. Nothing runs meanwhile.
  void Pause();

  // KeyDown leaves the modifiers down with the key; KeyUp lets them go after it.
  void KeyDown(int32_t virtualKey, int16_t modifiers = 0);
  void KeyUp(int32_t virtualKey, int16_t modifiers = 0);
  void PressKey(int32_t virtualKey, int16_t modifiers = 0);

  // The screen point of a point of the window's client area.
  platform::ui::PixelPoint ScreenPoint(int32_t x, int32_t y) const;

 private:
  void Hold(int16_t modifiers, bool down);
  void Button(int16_t button, bool down);
  // The pointer to the point with the modifiers held, and the button going down (true) or up at
  // each step there.
  void PointerAt(int32_t x, int32_t y, int16_t modifiers, int16_t button,
                 std::initializer_list<bool> buttonDown);
  // Runs what the input posted, as the message loop would before the next input.
  void Settle();

  platform::ui::WindowSystem& ws_;
  const platform::ui::Window& window_;
};

}  // namespace tarnwick::forms

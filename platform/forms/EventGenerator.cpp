/*
 * Synthetic input sent through the WindowSystem's input on behalf of one window, with points of
 * its client area turned into screen points. Each action presses the requested modifier keys,
 * sends its pointer or key events, lets the modifiers go, and then Settle runs DoEvents so what
 * the input posted is handled before the next action. Click, Press, Release and MoveTo all go
 * through PointerAt; Drag keeps the button down across several cursor moves and settles only once
 * at the end. Pause only sleeps on the clock.
 */
#include "platform/forms/EventGenerator.h"

#include <iterator>

#include "platform/ui/Clock.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::forms {

namespace ui = platform::ui;

namespace {
// Beyond the system's double-click time, so the next press is a press of its own.
constexpr int32_t kPauseMs = 1000;

// Shift, Ctrl, Alt in pressing order, each mapped to its left-hand key.
constexpr struct {
  int16_t mask;
  int32_t key;
} kModifierKeys[] = {
    {ui::kShiftMask, ui::vk::kLShift}, {ui::kCtrlMask, ui::vk::kLControl}, {ui::kAltMask, ui::vk::kLMenu}};
}  // namespace

EventGenerator::EventGenerator(ui::WindowSystem& ws, const ui::Window& window) : ws_(ws), window_(window) {}

ui::PixelPoint EventGenerator::ScreenPoint(int32_t x, int32_t y) const {
  // A windowless control has no client area of its own: its rectangle is its inside.
  if (window_.hWnd() != 0) return ws_.input().ClientToScreen(window_.hWnd(), {x, y});
  const ui::PixelRect r = window_.ScreenRect();
  return {r.left + x, r.top + y};
}

void EventGenerator::Hold(int16_t modifiers, bool down) {
  // Released in the reverse order of pressing, as fingers leave the keys.
  if (down) {
    for (const auto& m : kModifierKeys)
      if (modifiers & m.mask) ws_.input().KeyEvent(m.key, true);
  } else {
    for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it)
      if (modifiers & it->mask) ws_.input().KeyEvent(it->key, false);
  }
}

void EventGenerator::Button(int16_t button, bool down) {
  // Any button other than right or middle is sent as the left one.
  const uint32_t flags =
      button == ui::kRightButton    ? (down ? ui::kMouseEventRightDown : ui::kMouseEventRightUp)
      : button == ui::kMiddleButton ? (down ? ui::kMouseEventMiddleDown : ui::kMouseEventMiddleUp)
                                    : (down ? ui::kMouseEventLeftDown : ui::kMouseEventLeftUp);
  ws_.input().MouseEvent(flags);
}

void EventGenerator::Settle() { ws_.clock().DoEvents(); }

void EventGenerator::PointerAt(int32_t x, int32_t y, int16_t modifiers, int16_t button,
                               std::initializer_list<bool> buttonDown) {
  Hold(modifiers, true);
  ws_.input().SetCursorPos(ScreenPoint(x, y));
  for (const bool down : buttonDown) Button(button, down);
  Hold(modifiers, false);
  Settle();
}

// An empty button list means Button is never called, so the 0 passed as the button is never read.
void EventGenerator::MoveTo(int32_t x, int32_t y, int16_t modifiers) { PointerAt(x, y, modifiers, 0, {}); }

void EventGenerator::Press(int32_t x, int32_t y, int16_t button, int16_t modifiers) {
  PointerAt(x, y, modifiers, button, {true});
}

void EventGenerator::Release(int32_t x, int32_t y, int16_t button, int16_t modifiers) {
  PointerAt(x, y, modifiers, button, {false});
}

void EventGenerator::Click(int32_t x, int32_t y, int16_t button, int16_t modifiers) {
  PointerAt(x, y, modifiers, button, {true, false});
}

void EventGenerator::DoubleClick(int32_t x, int32_t y, int16_t button, int16_t modifiers) {
  // The two clicks follow with only Settle between, well inside the double-click time; a Pause
  // between them would make two single clicks.
  Click(x, y, button, modifiers);
  Click(x, y, button, modifiers);
}

void EventGenerator::Drag(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t button, int16_t modifiers,
                          int32_t steps) {
  // Clamped so the division below never divides by zero.
  if (steps < 1) steps = 1;
  Hold(modifiers, true);
  ws_.input().SetCursorPos(ScreenPoint(x1, y1));
  Button(button, true);
  // Integer steps end exactly at the second point. Example: (0,0) to (10,5) with 2 steps moves to
  // (5,2), then (10,5).
  for (int32_t k = 1; k <= steps; ++k)
    ws_.input().SetCursorPos(ScreenPoint(x1 + (x2 - x1) * k / steps, y1 + (y2 - y1) * k / steps));
  Button(button, false);
  Hold(modifiers, false);
  Settle();
}

void EventGenerator::Pause() { ws_.clock().Sleep(kPauseMs); }

void EventGenerator::KeyDown(int32_t virtualKey, int16_t modifiers) {
  Hold(modifiers, true);
  ws_.input().KeyEvent(virtualKey, true);
  Settle();
}

void EventGenerator::KeyUp(int32_t virtualKey, int16_t modifiers) {
  // The key goes up before the modifiers, the mirror of KeyDown; a KeyDown and KeyUp pair needs
  // the same modifiers.
  ws_.input().KeyEvent(virtualKey, false);
  Hold(modifiers, false);
  Settle();
}

void EventGenerator::PressKey(int32_t virtualKey, int16_t modifiers) {
  Hold(modifiers, true);
  ws_.input().KeyEvent(virtualKey, true);
  ws_.input().KeyEvent(virtualKey, false);
  Hold(modifiers, false);
  Settle();
}

}  // namespace tarnwick::forms

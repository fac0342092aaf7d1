#pragma once
// What a snapshot reads from the screen: the display's pixels under a window (under a real X
// display), and the rich-text boxes a window shows, which the system's rich-edit control draws.
#include <cstdint>
#include <vector>

#include "apps/session/ScriptPointer.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::winhost {

class MessagePump;

// The rich-text boxes shown in a form's window: the system's rich-edit controls among its
// children, placed from the window's top-left corner.
std::vector<sim::SnapshotBox> RichTextBoxesOf(HWND form, POINT origin);

// The screen's pixels under a rectangle, once the window over it is on top and fully painted.
std::vector<uint32_t> ScreenPixels(MessagePump& pump, HWND hwnd, const RECT& r);

}  // namespace tarnwick::winhost

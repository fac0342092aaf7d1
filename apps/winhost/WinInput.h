#pragma once
// Keys and the pointer as the user gives them to the add-in on Windows: real input where the
// system routes it (hotkeys, capture, double-click timing, the window under the pointer are the
// system's own), posted messages where a text box of the add-in has the keyboard.
#include <cstdint>
#include <string>
#include <vector>

#include "apps/session/ScriptWords.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::winhost {

class MessagePump;

std::wstring ClassOf(HWND hwnd);

// A key with its modifiers pressed and released, as real input.
void SendKey(const sim::ScriptKey& key);
// A character as real input (the packet key, VK_PACKET, down and up), which the low-level hooks
// see first; the window with the keyboard gets it as WM_CHAR through the loop's TranslateMessage.
void SendCharacter(char16_t c);

// Keys for the add-in's window that has the keyboard are posted to it as the keyboard's message
// loop delivers them: a key going down and up (whose WM_CHAR the loop's TranslateMessage makes),
// a character as WM_CHAR. Posted rather than sent as input, as a real X display keeps its keyboard
// focus on Word's window, and input sent there would go to Word or nowhere.
void PressInto(HWND focus, int32_t virtualKey);
void TypeInto(HWND focus, char16_t c);

// Whether the system gives the key to a hotkey (the add-in's, on Word's window) whatever window
// has the keyboard: such a key goes as real input.
bool TakenByHotkey(int32_t virtualKey);

// The keyboard is in a window other than Word's: one of the add-in's.
bool AddinHasFocus();

// The pointer's button (the forms engine's button numbers) going down or up, as real input.
void Button(int16_t button, bool down);
// A move of nothing, so the window under the pointer hears where it is.
void NudgeMouse();
// The modifier keys going down or up, in that order.
void HoldKeys(const std::vector<int32_t>& keys, bool down);
// Presses again, as a held key repeats, those of the keys held that the system no longer holds.
// Wine's X11 driver moves the pointer under a grab of its own, and on the grab's end takes the
// X server's keyboard for the truth, where no key sent as input is down: a drag's later steps
// would go without them.
void KeepHeld(const std::vector<int32_t>& keys);

// Under Wine's X11 driver Word's main window now and then stands in front of a shown window of the
// add-in for a moment, though nothing raised it (seen after a snapshot taken from the screen), and
// a click sent then lands on Word: a teacher's second click in a dialog went to the document and
// the drawing sent next went in beside the picture it was to replace. The pointer waits until the
// add-in's window shows where it aims, as on Windows and tarnwick-sim, where Word does not come
// in front by itself; a window still covered after a second is put back in front.
void AwaitInFront(MessagePump& pump, HWND target, POINT p);

}  // namespace tarnwick::winhost

/*
 * Turns script keys, characters and pointer actions into Windows input. Real input goes as batches
 * of INPUT records through the current SentInput run, while keys for an add-in text box are posted
 * to that window through the same run. The focus, Word's main window (class OpusApp) and hotkey
 * registrations decide which route a key takes. Before a click, the pointer waits until the
 * add-in's window is in front.
 */
#include "apps/winhost/WinInput.h"

#include <utility>

#include "apps/winhost/MessagePump.h"
#include "apps/winhost/SentInput.h"
#include "platform/ui/UiTypes.h"

namespace tarnwick::winhost {

namespace ui = platform::ui;

namespace {

// The run follows what it sends until it is taken.
void Send(std::vector<INPUT> events) { SentInput::Current()->Send(std::move(events)); }

void SendMouse(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  Send({in});
}

// Whether Word's main window is what shows at the point, over the add-in's window `target` there.
bool WordCovers(HWND target, POINT p) {
  const HWND word = FindWindowW(L"OpusApp", nullptr);
  const HWND form = GetAncestor(target, GA_ROOT);
  RECT r{};
  // Not covered when there is no Word window, the target's root is Word itself, the form is hidden
  // or has no rectangle, or the point lies outside the form.
  if (!word || form == word || !IsWindowVisible(form) || !GetWindowRect(form, &r) || !PtInRect(&r, p))
    return false;
  const HWND shown = WindowFromPoint(p);
  return shown && GetAncestor(shown, GA_ROOT) == word;
}

}  // namespace

std::wstring ClassOf(HWND hwnd) {
  // A longer class name comes back cut to 63 characters; on failure the zeroed buffer gives an
  // empty string.
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  return cls;
}

void SendKey(const sim::ScriptKey& key) {
  std::vector<INPUT> inputs;
  const auto add = [&](WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    inputs.push_back(in);
  };
  // Modifiers go down as shift, ctrl, alt and come up in reverse, so ctrl+alt+X sends LCONTROL,
  // LMENU, X down, X up, LMENU up, LCONTROL up.
  const WORD mods[] = {VK_LSHIFT, VK_LCONTROL, VK_LMENU};
  const int16_t masks[] = {ui::kShiftMask, ui::kCtrlMask, ui::kAltMask};
  for (int i = 0; i < 3; ++i)
    if (key.shift & masks[i]) add(mods[i], true);
  add(static_cast<WORD>(key.virtualKey), true);
  add(static_cast<WORD>(key.virtualKey), false);
  for (int i = 2; i >= 0; --i)
    if (key.shift & masks[i]) add(mods[i], false);
  Send(std::move(inputs));
}

void SendCharacter(char16_t c) {
  INPUT in[2]{};
  for (INPUT& key : in) {
    key.type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the UTF-16 unit travels in wScan and wVk stays zero.
    key.ki.wScan = c;
    key.ki.dwFlags = KEYEVENTF_UNICODE;
  }
  in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  Send({in[0], in[1]});
}

void PressInto(HWND focus, int32_t virtualKey) {
  const auto vk = static_cast<WPARAM>(virtualKey);
  // The scan code in bits 16-23, a repeat of one; going up, the key was down and is now released.
  const ULONG_PTR scan = static_cast<ULONG_PTR>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC)) << 16;
  SentInput::Current()->Post(focus, WM_KEYDOWN, vk, static_cast<LPARAM>(scan | 1u));
  SentInput::Current()->Post(focus, WM_KEYUP, vk, static_cast<LPARAM>(scan | 0xC0000001u));
}

void TypeInto(HWND focus, char16_t c) {
  // A newline goes as a Return press, whose WM_CHAR the loop's TranslateMessage makes.
  if (c == u'\n')
    PressInto(focus, VK_RETURN);
  else
    SentInput::Current()->Post(focus, WM_CHAR, c, 1);
}

bool TakenByHotkey(int32_t virtualKey) {
  constexpr int kProbe = 0xBFFF;  // the last of the ids a program may use
  // A registration that succeeds means nobody held the key, so it is freed again at once; any
  // failure other than the already-registered error also answers false.
  if (RegisterHotKey(nullptr, kProbe, MOD_NOREPEAT, static_cast<UINT>(virtualKey))) {
    UnregisterHotKey(nullptr, kProbe);
    return false;
  }
  return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

bool AddinHasFocus() {
  const HWND focus = GetFocus();
  const HWND word = FindWindowW(L"OpusApp", nullptr);
  // Focus on Word's main window or any of its children counts as Word's.
  return focus && focus != word && !IsChild(word, focus);
}

void Button(int16_t button, bool down) {
  // Any button number other than right or middle goes as the left button.
  if (button == ui::kRightButton)
    SendMouse(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
  else if (button == ui::kMiddleButton)
    SendMouse(down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP);
  else
    SendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
}

void NudgeMouse() { SendMouse(MOUSEEVENTF_MOVE); }

void HoldKeys(const std::vector<int32_t>& keys, bool down) {
  std::vector<INPUT> events;
  for (int32_t vk : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = static_cast<WORD>(vk);
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    events.push_back(in);
  }
  Send(std::move(events));
}

void KeepHeld(const std::vector<int32_t>& keys) {
  std::vector<int32_t> dropped;
  for (int32_t vk : keys)
    if (GetAsyncKeyState(vk) >= 0) dropped.push_back(vk);
  HoldKeys(dropped, true);
}

void AwaitInFront(MessagePump& pump, HWND target, POINT p) {
  // The unsigned tick difference stays right across GetTickCount's wrap, and the loop pumps 10 ms
  // at a time for up to a second.
  const DWORD start = GetTickCount();
  while (WordCovers(target, p) && GetTickCount() - start < 1000) pump.Pump(10);
  if (WordCovers(target, p))
    SetWindowPos(GetAncestor(target, GA_ROOT), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace tarnwick::winhost

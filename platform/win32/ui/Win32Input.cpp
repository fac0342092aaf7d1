#include "platform/win32/ui/Win32Input.h"

#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "platform/win32/ui/Win32WindowManager.h"

namespace tarnwick::win32 {

namespace ui = platform::ui;

ui::PixelPoint Win32Input::GetCursorPos() const {
  POINT p{};
  ::GetCursorPos(&p);
  return {p.x, p.y};
}

void Win32Input::SetCursorPos(ui::PixelPoint p) { ::SetCursorPos(p.x, p.y); }
ui::WindowHandle Win32Input::SetCapture(ui::WindowHandle hwnd) {
  return FromHwnd(::SetCapture(ToHwnd(hwnd)));
}
void Win32Input::ReleaseCapture() { ::ReleaseCapture(); }
ui::WindowHandle Win32Input::GetCapture() const { return FromHwnd(::GetCapture()); }

ui::WindowHandle Win32Input::WindowFromPoint(ui::PixelPoint screen) const {
  return FromHwnd(::WindowFromPoint(POINT{screen.x, screen.y}));
}

ui::PixelPoint Win32Input::ScreenToClient(ui::WindowHandle hwnd, ui::PixelPoint screen) const {
  POINT p{screen.x, screen.y};
  if (!::IsWindow(ToHwnd(hwnd)) || !::ScreenToClient(ToHwnd(hwnd), &p)) {
    throw PlatformError(kErrInvalidArgument, "not a window");
  }
  const ui::PixelRect frame = Win32WindowManager::EngineFrame(ToHwnd(hwnd));
  return {p.x - frame.left, p.y - frame.top};
}

ui::PixelPoint Win32Input::ClientToScreen(ui::WindowHandle hwnd, ui::PixelPoint client) const {
  const ui::PixelRect frame = Win32WindowManager::EngineFrame(ToHwnd(hwnd));
  POINT p{client.x + frame.left, client.y + frame.top};
  if (!::IsWindow(ToHwnd(hwnd)) || !::ClientToScreen(ToHwnd(hwnd), &p)) {
    throw PlatformError(kErrInvalidArgument, "not a window");
  }
  return {p.x, p.y};
}

void Win32Input::MouseEvent(uint32_t flags, int32_t dx, int32_t dy) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  in.mi.dx = dx;
  in.mi.dy = dy;
  ::SendInput(1, &in, sizeof in);
}

void Win32Input::KeyEvent(int32_t virtualKey, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = static_cast<WORD>(virtualKey);
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  ::SendInput(1, &in, sizeof in);
}

void Win32Input::SendKeys(std::u16string_view keys) {
  static const std::pair<std::u16string_view, WORD> kNames[] = {
      {u"TAB", VK_TAB},     {u"ENTER", VK_RETURN}, {u"ESC", VK_ESCAPE}, {u"LEFT", VK_LEFT},
      {u"RIGHT", VK_RIGHT}, {u"UP", VK_UP},        {u"DOWN", VK_DOWN},  {u"HOME", VK_HOME},
      {u"END", VK_END},     {u"DEL", VK_DELETE},   {u"BS", VK_BACK},    {u"BACKSPACE", VK_BACK}};
  std::vector<INPUT> inputs;
  const auto key = [&](WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    inputs.push_back(in);
  };
  const auto unicode = [&](char16_t c) {
    for (bool down : {true, false}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = c;
      in.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
      inputs.push_back(in);
    }
  };
  int16_t mods = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const char16_t c = keys[i];
    if (c == u'+' || c == u'^' || c == u'%') {
      mods |= c == u'+' ? ui::kShiftMask : c == u'^' ? ui::kCtrlMask : ui::kAltMask;
      continue;
    }
    WORD vk = 0;
    if (c == u'{') {
      const size_t end = keys.find(u'}', i + 1);
      if (end == std::u16string_view::npos) throw PlatformError(kErrInvalidArgument, "SendKeys: missing }");
      const std::u16string name = UCase(keys.substr(i + 1, end - i - 1));
      for (const auto& [n, v] : kNames) {
        if (n == name) vk = v;
      }
      if (vk == 0) throw PlatformError(kErrInvalidArgument, "SendKeys: unknown key");
      i = end;
    } else if (c >= u'a' && c <= u'z') {
      vk = static_cast<WORD>(c - 32);
    } else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ') {
      vk = static_cast<WORD>(c);
      if (c >= u'A' && c <= u'Z') mods |= ui::kShiftMask;
    } else {
      unicode(c);
      mods = 0;
      continue;
    }
    if (mods & ui::kShiftMask) key(VK_LSHIFT, true);
    if (mods & ui::kCtrlMask) key(VK_LCONTROL, true);
    if (mods & ui::kAltMask) key(VK_LMENU, true);
    key(vk, true);
    key(vk, false);
    if (mods & ui::kAltMask) key(VK_LMENU, false);
    if (mods & ui::kCtrlMask) key(VK_LCONTROL, false);
    if (mods & ui::kShiftMask) key(VK_LSHIFT, false);
    mods = 0;
  }
  if (!inputs.empty()) ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace tarnwick::win32

#include "apps/winhost/ScreenSnapshot.h"

#include <cwchar>
#include <string>
#include <utility>

#include "apps/winhost/MessagePump.h"
#include "apps/winhost/SnapshotPixels.h"
#include "platform/win32/WinText.h"

namespace tarnwick::winhost {

namespace {

std::vector<uint32_t> PixelsOnScreen(const RECT& r) {
  GdiFlush();
  const HDC screen = GetDC(nullptr);
  if (!screen) return {};
  std::vector<uint32_t> pixels = DrawnPixels(r.right - r.left, r.bottom - r.top, [&](HDC dc) {
    return BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY) != FALSE;
  });
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace

std::vector<sim::SnapshotBox> RichTextBoxesOf(HWND form, POINT origin) {
  struct Found {
    POINT origin;
    std::vector<sim::SnapshotBox> boxes;
    static BOOL CALLBACK One(HWND hwnd, LPARAM data) {
      auto& found = *reinterpret_cast<Found*>(data);
      wchar_t cls[64] = {};
      GetClassNameW(hwnd, cls, 64);
      if (_wcsnicmp(cls, L"RichEdit", 8) != 0 || !IsWindowVisible(hwnd)) return TRUE;
      RECT r{};
      GetWindowRect(hwnd, &r);
      std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
      text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
      const POINT o = found.origin;
      found.boxes.push_back(
          {{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y}, win32::Narrow16(text)});
      return TRUE;
    }
  } found{origin, {}};
  EnumChildWindows(form, Found::One, reinterpret_cast<LPARAM>(&found));
  return found.boxes;
}

std::vector<uint32_t> ScreenPixels(MessagePump& pump, HWND hwnd, const RECT& r) {
  const HWND top = GetAncestor(hwnd, GA_ROOT);
  if (GetWindowThreadProcessId(top, nullptr) == GetCurrentThreadId()) {
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return PixelsOnScreen(r);
  }
  // Another program's window, in front as the program the user started last: it is the active
  // window once the system says so, and it paints in its own time. Its frame and client are
  // painted again (the calls wait for its thread), and the pixels are taken once two looks a
  // moment apart agree.
  for (int i = 0; i < 20 && GetForegroundWindow() != top; ++i) {
    SetForegroundWindow(top);
    pump.Pump(50);
  }
  RedrawWindow(top, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  std::vector<uint32_t> pixels = PixelsOnScreen(r);
  for (int i = 0; i < 20; ++i) {
    pump.Pump(100);
    std::vector<uint32_t> again = PixelsOnScreen(r);
    if (again == pixels) break;
    pixels = std::move(again);
  }
  return pixels;
}

}  // namespace tarnwick::winhost

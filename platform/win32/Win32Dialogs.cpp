#include "platform/win32/Win32Dialogs.h"

#include "base/error.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

namespace tarnwick::win32 {

int32_t Win32Dialogs::MsgBox(std::u16string_view prompt, int32_t style, std::u16string_view title) {
  // The runtime's style and answer numbers are the system's own.
  const int answer = MessageBoxW(GetActiveWindow(), Wide(prompt).c_str(), Wide(title).c_str(),
                                 static_cast<UINT>(style) | MB_SETFOREGROUND);
  if (answer == 0) ThrowWin32(kErrInvalidArgument, "cannot show a message box", prompt, GetLastError());
  return answer;
}

std::optional<std::u16string> Win32Dialogs::InputBox(std::u16string_view, std::u16string_view,
                                                     std::u16string_view) {
  throw PlatformError(kErrObjectNotSet, "the input box is not built for Windows yet");
}

uint32_t Win32Clock::TickCount() const { return GetTickCount(); }

void Win32Clock::DoEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Win32Clock::Sleep(int32_t ms) {
  if (ms >= 1) ::Sleep(static_cast<DWORD>(ms));
}

}  // namespace tarnwick::win32

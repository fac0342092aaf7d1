#include "platform/win32/Win32System.h"

#include "base/error.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

namespace {

int32_t ScreenCaps(int index) {
  HDC screen = GetDC(nullptr);
  if (!screen) return 96;
  const int value = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return value > 0 ? value : 96;
}

}  // namespace

int32_t Win32Screen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int32_t Win32Screen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }
int32_t Win32Screen::DpiX() const { return ScreenCaps(LOGPIXELSX); }
int32_t Win32Screen::DpiY() const { return ScreenCaps(LOGPIXELSY); }

std::optional<std::u16string> Win32PendingFileDialogs::Show(const platform::sys::FileDialogRequest&) {
  throw PlatformError(kErrInvalidArgument, "file dialogs are not built for Windows yet");
}

}  // namespace tarnwick::win32

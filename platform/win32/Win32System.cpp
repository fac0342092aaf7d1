#include "platform/win32/Win32System.h"

#include <algorithm>
#include <string>

#include "base/error.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

// After windows.h, which it needs.
#include <commdlg.h>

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

int32_t Win32Screen::DpiX() const { return ScreenCaps(LOGPIXELSX); }
int32_t Win32Screen::DpiY() const { return ScreenCaps(LOGPIXELSY); }

std::wstring FileDialogFilter(const std::vector<platform::sys::FileFilter>& filters) {
  std::wstring out;
  for (const auto& f : filters) {
    // A NUL inside a name or pattern would end the list early and shift every later pair.
    if (f.name.find(u'\0') != std::u16string::npos || f.pattern.find(u'\0') != std::u16string::npos)
      throw PlatformError(kErrInvalidArgument, "a file filter holds a NUL");
    out += Wide(f.name) + L'\0' + Wide(f.pattern) + L'\0';
  }
  return out + L'\0';
}

std::optional<std::u16string> Win32FileDialogs::Show(const platform::sys::FileDialogRequest& request) {
  if (request.bufferSize < 2 || static_cast<int32_t>(request.initialFile.size()) >= request.bufferSize)
    throw PlatformError(kErrInvalidArgument, "the initial file name does not fit the buffer");
  // Window handles are 32 bits wide even in 64-bit processes, which is how the caller holds them.
  HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(request.ownerHwnd));
  if (owner && !IsWindow(owner)) throw PlatformError(kErrInvalidArgument, "the dialog's owner is no window");

  std::wstring file = Wide(request.initialFile);
  file.resize(static_cast<size_t>(request.bufferSize), L'\0');
  const std::wstring filter = FileDialogFilter(request.filters);
  const std::wstring title = Wide(request.title), folder = Wide(request.initialFolder),
                     extension = Wide(request.defaultExtension);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = request.filters.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(std::max(0, request.filterIndex));
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(request.bufferSize);
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // No hook or template is passed, and one chosen path is all the caller reads.
  ofn.Flags = request.flags & ~static_cast<DWORD>(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE |
                                                  OFN_ENABLETEMPLATEHANDLE | OFN_ALLOWMULTISELECT);
  const BOOL chosen = request.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (chosen) return Narrow16(file.c_str());
  const DWORD error = CommDlgExtendedError();
  // Cancel, or a path longer than the buffer: no path.
  if (error == 0 || error == FNERR_BUFFERTOOSMALL) return std::nullopt;
  throw PlatformError(kErrInvalidArgument, "the file dialog failed (" + std::to_string(error) + ")");
}

}  // namespace tarnwick::win32

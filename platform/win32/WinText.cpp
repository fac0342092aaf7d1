/*
 * Maps Win32 error codes of file operations onto the runtime's error numbers, and builds and
 * throws the PlatformError for a failed Windows call.
 */
#include "platform/win32/WinText.h"

#include "base/text.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

// Codes not listed return the caller's otherwise, so one table serves every file operation; a bad
// network name counts as a missing path, a lock violation as denied permission.
int32_t FileErrorCode(unsigned long win32Error, int32_t otherwise) {
  switch (win32Error) {
    case ERROR_FILE_NOT_FOUND:
      return kErrFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return kErrPathNotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return kErrFileExists;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return kErrPermissionDenied;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return kErrInvalidArgument;
    default:
      return otherwise;
  }
}

void ThrowWin32(int32_t code, std::string_view what, std::u16string_view path, unsigned long win32Error) {
  std::string message(what);
  // With an empty path the message holds only the operation and the code: what "copy", path
  // "a.txt", error 32 gives "copy: a.txt (Windows error 32)".
  if (!path.empty()) message += ": " + ToUtf8(path);
  message += " (Windows error " + std::to_string(win32Error) + ")";
  throw PlatformError(code, message);
}

}  // namespace tarnwick::win32

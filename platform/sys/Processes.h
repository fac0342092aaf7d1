#pragma once
// Starting programs and the shell's default action, and what a program knows of its own start.
#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick::platform::sys {

// The window style a program starts with (the runtime's Shell constants).
enum class WindowStyle : int16_t {
  kHide = 0,
  kNormalFocus = 1,
  kMinimizedFocus = 2,
  kMaximizedFocus = 3,
  kNormalNoFocus = 4,
  kMinimizedNoFocus = 6
};

inline constexpr int32_t kSwShowNormal = 1;

class Processes {
 public:
  virtual ~Processes() = default;
  // Starts the command line and returns the process id without waiting.
  // PlatformError(kErrFileNotFound) when the program cannot be started.
  virtual int32_t Shell(std::u16string_view commandLine, WindowStyle style) = 0;
  // Waits until a program that Shell started has ended, giving up after `timeoutMs`: its exit
  // code, -1 when it did not end normally; nullopt when it still runs then (it is left running
  // and may be waited for again). PlatformError(kErrInvalidArgument) for a process id it cannot
  // wait for (unknown, or already waited for).
  virtual std::optional<int32_t> WaitForExitWithin(int32_t pid, int32_t timeoutMs) = 0;
  // ShellExecute: a result above 32 is success.
  virtual intptr_t ShellExecute(int32_t ownerHwnd, std::u16string_view verb, std::u16string_view file,
                                std::u16string_view parameters, std::u16string_view folder,
                                int32_t showCommand) = 0;
  virtual std::optional<std::u16string> Environ(std::u16string_view name) const = 0;
  // True for a 32-bit program on 64-bit Windows.
  virtual bool IsWow64() const = 0;
  // The user's temporary folder: a full path with long names, without a trailing backslash.
  virtual std::u16string TemporaryFolder() const = 0;
  // True when the program runs with a full administrator token: started as administrator, or an
  // administrator where UAC is off or the built-in Administrator. COM then reads only the
  // machine's classes, not the user's.
  virtual bool FullAdministratorToken() const = 0;
  // The program's own command line without its file name (the runtime's Command$).
  virtual std::u16string CommandLine() const = 0;
  // Full path of the running program or library file.
  virtual std::u16string ModuleFileName() const = 0;
  // A lock the processes of the user's session share by name (a named mutex in the session's
  // namespace on Windows: another user's session is not asked, as two teachers rarely start
  // Word at the same moment on one PC), without waiting: true when the caller now holds it,
  // false while someone else does. Held until released.
  virtual bool TryNamedLock(std::u16string_view name) = 0;
  virtual void ReleaseNamedLock(std::u16string_view name) = 0;
};

}  // namespace tarnwick::platform::sys

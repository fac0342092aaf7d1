/*
 * Starts and tracks other programs, builds and splits Windows command lines, holds named session
 * mutexes and reads facts about the current process. QuoteArgument and CommandLineOf make a line
 * that the runtime's splitting, as SplitCommandLine does it, reads back into the same arguments.
 * Shell keeps each started process's handle in started_ under its id until a wait sees the process
 * end. TryNamedLock keeps each mutex it gets in locks_ until ReleaseNamedLock. The destructor
 * closes the handles still kept and releases the held mutexes.
 */
#include "platform/win32/Win32Processes.h"

#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"
// After windows.h, which it needs.
#include <shellapi.h>

namespace tarnwick::win32 {

namespace sys = platform::sys;

std::u16string QuoteArgument(std::u16string_view argument) {
  if (!argument.empty() && argument.find_first_of(u" \t\n\v\"") == std::u16string_view::npos) {
    return std::u16string(argument);
  }
  std::u16string out = u"\"";
  size_t backslashes = 0;
  for (char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, n backslashes become 2n+1: 2n read back as n, and one escapes the quote.
    // Elsewhere they are written as they came.
    if (c == u'"') {
      out.append(backslashes * 2 + 1, u'\\');
    } else {
      out.append(backslashes, u'\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, u'\\');  // they now stand before the closing quote
  out += u'"';
  return out;
}

std::u16string CommandLineOf(std::u16string_view program, const std::vector<std::u16string>& arguments) {
  // The program's name ends at the first quote after an opening one; it cannot hold a quote.
  std::u16string line = u"\"" + std::u16string(program) + u"\"";
  // Each argument follows after one space, quoted only where QuoteArgument needs it; the program
  // is always quoted and never escaped.
  for (const auto& a : arguments) line += u" " + QuoteArgument(a);
  return line;
}

std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine) {
  std::vector<std::u16string> out;
  const std::wstring line = Wide(commandLine);
  int count = 0;
  // On failure the result is empty. The returned array is a single block, freed with LocalFree
  // after every string is copied out.
  LPWSTR* args = CommandLineToArgvW(line.c_str(), &count);
  if (!args) return out;
  for (int i = 0; i < count; ++i) out.push_back(Narrow16(args[i]));
  LocalFree(args);
  return out;
}

Win32Processes::~Win32Processes() {
  // Handles of processes never waited to their end are closed here; the processes themselves keep
  // running.
  for (auto& [pid, handle] : started_) CloseHandle(handle);
  for (auto& [name, mutex] : locks_) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
}

bool Win32Processes::TryNamedLock(std::u16string_view name) {
  // A Windows mutex lets its owning thread wait on it again, so without this check a second try on
  // a held name would succeed; it reports false instead.
  if (locks_.contains(name)) return false;
  // The Local prefix puts the mutex in this session's namespace, so processes in other sessions do
  // not share it.
  const std::wstring wide = Wide(std::u16string(u"Local\\") + std::u16string(name));
  HANDLE mutex = CreateMutexW(nullptr, FALSE, wide.c_str());
  if (!mutex) throw PlatformError(kErrPermissionDenied, "cannot open the named lock");
  // An abandoned mutex (its holder ended without letting go) is ours now.
  const DWORD got = WaitForSingleObject(mutex, 0);
  // A wait of 0 never blocks: when another process holds the mutex, this handle is closed and
  // false returned.
  if (got != WAIT_OBJECT_0 && got != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return false;
  }
  locks_.emplace(std::u16string(name), mutex);
  return true;
}

void Win32Processes::ReleaseNamedLock(std::u16string_view name) {
  const auto it = locks_.find(name);
  // A name not held by this object is ignored.
  if (it == locks_.end()) return;
  ReleaseMutex(it->second);
  CloseHandle(it->second);
  locks_.erase(it);
}

int32_t Win32Processes::Shell(std::u16string_view commandLine, sys::WindowStyle style) {
  std::wstring line = Wide(commandLine);  // CreateProcessW may write into it
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // STARTF_USESHOWWINDOW makes the started program's first show use wShowWindow set below.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  switch (style) {
    case sys::WindowStyle::kHide:
      startup.wShowWindow = SW_HIDE;
      break;
    case sys::WindowStyle::kNormalFocus:
      startup.wShowWindow = SW_SHOWNORMAL;
      break;
    case sys::WindowStyle::kMinimizedFocus:
      startup.wShowWindow = SW_SHOWMINIMIZED;
      break;
    case sys::WindowStyle::kMaximizedFocus:
      startup.wShowWindow = SW_SHOWMAXIMIZED;
      break;
    case sys::WindowStyle::kNormalNoFocus:
      startup.wShowWindow = SW_SHOWNOACTIVATE;
      break;
    case sys::WindowStyle::kMinimizedNoFocus:
      startup.wShowWindow = SW_SHOWMINNOACTIVE;
      break;
  }
  PROCESS_INFORMATION info{};
  // No application name is given, so the system takes the program from the first token of the
  // line.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    ThrowWin32(kErrFileNotFound, "cannot start program", commandLine, GetLastError());
  }
  // The thread handle is not needed; the process handle is kept so the exit code can be read even
  // after the process ends.
  CloseHandle(info.hThread);
  const auto pid = static_cast<int32_t>(info.dwProcessId);
  // The system may reuse the id of an ended process; an old handle still kept under it is closed
  // before being replaced so it does not leak.
  if (auto old = started_.find(pid); old != started_.end()) CloseHandle(old->second);
  started_[pid] = info.hProcess;
  return pid;
}

int32_t Win32Processes::WaitForExit(int32_t pid) {
  // With no limit the wait ends only with the process, so the result is its exit code, or -1 when
  // that cannot be read.
  const auto code = WaitForExitWithin(pid, -1);
  return code ? *code : -1;
}

// An id Shell did not record, or one already waited to its end, throws. On any result but a
// time-out the handle is removed and closed, so a second wait on that id throws; a time-out of 0
// polls.
std::optional<int32_t> Win32Processes::WaitForExitWithin(int32_t pid, int32_t timeoutMs) {
  const auto it = started_.find(pid);
  if (it == started_.end())
    throw PlatformError(kErrInvalidArgument, "no started process " + std::to_string(pid));
  HANDLE process = it->second;
  if (WaitForSingleObject(process, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs)) == WAIT_TIMEOUT)
    return std::nullopt;  // still running: the handle stays for a later wait
  started_.erase(it);
  DWORD code = 0;
  const bool ok = GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return ok ? std::optional<int32_t>(static_cast<int32_t>(code)) : std::optional<int32_t>(-1);
}

intptr_t Win32Processes::ShellExecute(int32_t ownerHwnd, std::u16string_view verb, std::u16string_view file,
                                      std::u16string_view parameters, std::u16string_view folder,
                                      int32_t showCommand) {
  const std::wstring v = Wide(verb), f = Wide(file), p = Wide(parameters), d = Wide(folder);
  // Empty verb, parameters and folder go to the system as null so it uses its defaults; the owner
  // is widened from the 32-bit form callers hold.
  HINSTANCE result =
      ShellExecuteW(reinterpret_cast<HWND>(static_cast<intptr_t>(ownerHwnd)), v.empty() ? nullptr : v.c_str(),
                    f.c_str(), p.empty() ? nullptr : p.c_str(), d.empty() ? nullptr : d.c_str(), showCommand);
  return reinterpret_cast<intptr_t>(result);
}

std::optional<std::u16string> Win32Processes::Environ(std::u16string_view name) const {
  const std::wstring n = Wide(name);
  // Without a buffer the call returns the size including the terminating zero, and 0 means no
  // value. The second call returns the length without it: a five-character value gives size 6 and
  // got 5.
  const DWORD size = GetEnvironmentVariableW(n.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD got = GetEnvironmentVariableW(n.c_str(), value.data(), size);
  value.resize(got);
  return Narrow16(value);
}

bool Win32Processes::IsWow64() const {
  BOOL wow = FALSE;
  // True only for a 32-bit process on 64-bit Windows; a failed call counts as false.
  return IsWow64Process(GetCurrentProcess(), &wow) && wow;
}

std::u16string Win32Processes::TemporaryFolder() const {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  // A failed call, or a path longer than MAX_PATH characters, gives an empty string.
  if (n == 0 || n > MAX_PATH) return u"";
  // TEMP often holds the short name of a long or Chinese user name (C:\Users\ADMINI~1\...).
  std::wstring path(temp, n);
  const DWORD size = GetLongPathNameW(temp, nullptr, 0);
  if (size != 0) {
    std::wstring longPath(size, L'\0');
    const DWORD got = GetLongPathNameW(temp, longPath.data(), size);
    // When the buffer was big enough, got is the length without the terminating zero and is below
    // size; otherwise the short path is kept.
    if (got != 0 && got < size) path.assign(longPath.data(), got);
  }
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return Narrow16(path);
}

bool HasFullAdministratorToken() {
  HANDLE token = nullptr;
  // A token that cannot be opened counts as no administrator; a failed elevation query falls
  // through to the group check.
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                        elevation.TokenIsElevated != 0;
  CloseHandle(token);
  if (elevated) return true;
  // Where UAC is off, and for the built-in Administrator, an administrator's token has no linked
  // limited one and may not count as elevated; its Administrators group is then enabled, which
  // in a limited token it never is.
  BYTE sid[SECURITY_MAX_SID_SIZE];
  DWORD sidSize = sizeof sid;
  BOOL member = FALSE;
  // With a null token, CheckTokenMembership checks the calling thread's token.
  return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize) &&
         CheckTokenMembership(nullptr, sid, &member) && member;
}

std::u16string Win32Processes::CommandLine() const {
  // Everything after the program's name, which may be quoted, and the blanks after it.
  std::wstring_view line(GetCommandLineW());
  size_t i = 0;
  // A quoted program name ends at the next quote, an unquoted one at the first blank or tab; with
  // no closing quote nothing is left. Example: "C:\My App\app.exe"  /x y gives /x y.
  if (!line.empty() && line[0] == L'"') {
    const size_t close = line.find(L'"', 1);
    i = close == std::wstring_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && line[i] != L' ' && line[i] != L'\t') ++i;
  }
  while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
  return Narrow16(line.substr(i));
}

std::u16string Win32Processes::ModuleFileName() const {
  HMODULE module = nullptr;
  // The address of QuoteArgument, which lives in this module, finds the module holding this code;
  // the reference count is left unchanged, so nothing needs freeing. If the lookup fails, module
  // stays null and the running program's file is read.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&QuoteArgument), &module);
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) throw PlatformError(kErrFileNotFound, "module file name unknown");
    // A result as long as the buffer means the name was cut, so the buffer doubles from MAX_PATH
    // until the name fits.
    if (n < name.size()) {
      name.resize(n);
      return Narrow16(name);
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace tarnwick::win32

#pragma once
#include <map>
#include <vector>

#include "platform/sys/Processes.h"

namespace tarnwick::win32 {

// One argument quoted so that the started program's runtime reads it back unchanged
// (backslashes doubled only before a quote, quotes escaped, blanks kept inside quotes).
std::u16string QuoteArgument(std::u16string_view argument);
// A command line of a program and its arguments, each quoted where it needs to be.
std::u16string CommandLineOf(std::u16string_view program, const std::vector<std::u16string>& arguments);
// The arguments of a command line as the runtime splits them (the program's name first).
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

// Whether this process runs with a full administrator token (see Processes).
bool HasFullAdministratorToken();

// Programs are started directly (CreateProcess), never through a command interpreter, so nothing
// in an argument is read as a shell command.
class Win32Processes final : public platform::sys::Processes {
 public:
  ~Win32Processes() override;
  int32_t Shell(std::u16string_view commandLine, platform::sys::WindowStyle style) override;
  int32_t WaitForExit(int32_t pid);
  std::optional<int32_t> WaitForExitWithin(int32_t pid, int32_t timeoutMs) override;
  intptr_t ShellExecute(int32_t ownerHwnd, std::u16string_view verb, std::u16string_view file,
                        std::u16string_view parameters, std::u16string_view folder,
                        int32_t showCommand) override;
  std::optional<std::u16string> Environ(std::u16string_view name) const override;
  bool IsWow64() const override;
  std::u16string TemporaryFolder() const override;
  bool FullAdministratorToken() const override { return HasFullAdministratorToken(); }
  std::u16string CommandLine() const override;
  // The file of the module that holds this code: the add-in library inside Word, the program
  // otherwise.
  std::u16string ModuleFileName() const override;
  // A named mutex of the session.
  bool TryNamedLock(std::u16string_view name) override;
  void ReleaseNamedLock(std::u16string_view name) override;

 private:
  std::map<int32_t, void*> started_;                    // process handles not yet waited for
  std::map<std::u16string, void*, std::less<>> locks_;  // mutexes held
};

}  // namespace tarnwick::win32

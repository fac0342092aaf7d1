#include "platform/sim/sys/SimSystem.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include "base/error.h"
#include "base/text.h"

extern char** environ;

namespace tarnwick::sim {

SimProcesses::~SimProcesses() {
  // Reap what has ended; a program still running is left to run on.
  for (int32_t pid : running_) {
    int status = 0;
    waitpid(pid, &status, WNOHANG);
  }
}

std::vector<std::u16string> SimProcesses::SplitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> parts;
  std::u16string current;
  bool quoted = false, any = false;
  for (char16_t c : line) {
    if (c == u'"') {
      quoted = !quoted;
      any = true;
    } else if ((c == u' ' || c == u'\t') && !quoted) {
      if (any) parts.push_back(std::move(current));
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) parts.push_back(std::move(current));
  return parts;
}

void SimProcesses::RunForReal(std::u16string windowsProgram, std::filesystem::path hostProgram) {
  real_.emplace_back(std::move(windowsProgram), std::move(hostProgram));
}

int32_t SimProcesses::Shell(std::u16string_view commandLine, platform::sys::WindowStyle style) {
  std::vector<std::u16string> parts = SplitCommandLine(commandLine);
  if (parts.empty()) throw PlatformError(kErrFileNotFound, "File not found");
  auto mapped = std::find_if(real_.begin(), real_.end(),
                             [&](const auto& r) { return EqualsNoCase(r.first, parts[0]); });
  if (mapped == real_.end()) {
    started_.push_back({std::u16string(commandLine), style, false, {}, 0, 0});
    return nextPid_++;
  }
  std::vector<std::string> args{mapped->second.string()};
  for (size_t i = 1; i < parts.size(); ++i) args.push_back(ToUtf8(parts[i]));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    throw PlatformError(kErrFileNotFound, "File not found: " + args[0]);
  running_.push_back(pid);
  started_.push_back({std::u16string(commandLine), style, false, {}, 0, pid});
  return pid;
}

int32_t SimProcesses::WaitForExit(int32_t hostPid) {
  if (std::find(running_.begin(), running_.end(), hostPid) == running_.end())
    throw PlatformError(kErrInvalidArgument, "no program of this machine has that process id");
  int status = 0;
  pid_t r;
  do r = waitpid(hostPid, &status, 0);
  while (r < 0 && errno == EINTR);
  std::erase(running_, hostPid);
  return r == hostPid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

intptr_t SimProcesses::ShellExecute(int32_t, std::u16string_view verb, std::u16string_view file,
                                    std::u16string_view parameters, std::u16string_view,
                                    int32_t showCommand) {
  if (file.empty()) return 2;  // ERROR_FILE_NOT_FOUND
  std::u16string line(file);
  if (!parameters.empty()) line += u" " + std::u16string(parameters);
  started_.push_back(
      {line, platform::sys::WindowStyle::kNormalFocus, true, std::u16string(verb), showCommand, 0});
  return 42;
}

std::optional<std::u16string> SimProcesses::Environ(std::u16string_view name) const {
  for (const auto& [k, v] : env_)
    if (EqualsNoCase(k, name)) return v;
  return std::nullopt;
}

void SimProcesses::SetEnviron(std::u16string name, std::u16string value) {
  env_[std::move(name)] = std::move(value);
}

std::optional<std::u16string> SimFileDialogs::Show(const platform::sys::FileDialogRequest& request) {
  if (static_cast<int32_t>(request.initialFile.size()) >= request.bufferSize)
    throw PlatformError(kErrInvalidArgument, "the initial file name does not fit the buffer");
  shown_.push_back(request);
  while (!answers_.empty()) {
    std::optional<std::u16string> answer = answers_.front();
    answers_.pop_front();
    if (!answer) return std::nullopt;
    // The open dialog refuses a file that does not exist; the user picks again.
    if (!request.save && (request.flags & platform::sys::kOfnFileMustExist) && files_ &&
        !files_->FileExists(*answer))
      continue;
    if (static_cast<int32_t>(answer->size()) >= request.bufferSize) return std::nullopt;
    return answer;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim

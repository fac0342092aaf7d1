#include "platform/sim/sys/SimSystem.h"

#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

int32_t SimProcesses::Shell(std::u16string_view commandLine, platform::sys::WindowStyle style) {
  if (Trim(commandLine).empty()) throw PlatformError(kErrFileNotFound, "File not found");
  started_.push_back({std::u16string(commandLine), style, false, {}, 0});
  return nextPid_++;
}

intptr_t SimProcesses::ShellExecute(int32_t, std::u16string_view verb, std::u16string_view file,
                                    std::u16string_view parameters, std::u16string_view, int32_t showCommand) {
  if (file.empty()) return 2;  // ERROR_FILE_NOT_FOUND
  std::u16string line(file);
  if (!parameters.empty()) line += u" " + std::u16string(parameters);
  started_.push_back({line, platform::sys::WindowStyle::kNormalFocus, true, std::u16string(verb), showCommand});
  return 42;
}

std::optional<std::u16string> SimProcesses::Environ(std::u16string_view name) const {
  for (const auto& [k, v] : env_)
    if (EqualsNoCase(k, name)) return v;
  return std::nullopt;
}

void SimProcesses::SetEnviron(std::u16string name, std::u16string value) { env_[std::move(name)] = std::move(value); }

std::optional<std::u16string> SimFileDialogs::Show(const platform::sys::FileDialogRequest& request) {
  if (static_cast<int32_t>(request.initialFile.size()) >= request.bufferSize)
    throw PlatformError(kErrInvalidArgument, "the initial file name does not fit the buffer");
  shown_.push_back(request);
  while (!answers_.empty()) {
    std::optional<std::u16string> answer = answers_.front();
    answers_.pop_front();
    if (!answer) return std::nullopt;
    // The open dialog refuses a file that does not exist; the user picks again.
    if (!request.save && (request.flags & platform::sys::kOfnFileMustExist) && files_ && !files_->FileExists(*answer))
      continue;
    if (static_cast<int32_t>(answer->size()) >= request.bufferSize) return std::nullopt;
    return answer;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim

#pragma once
// The common open and save file dialogs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::platform::sys {

inline constexpr uint32_t kOfnOverwritePrompt = 0x2;
inline constexpr uint32_t kOfnHideReadOnly = 0x4;
inline constexpr uint32_t kOfnPathMustExist = 0x800;
inline constexpr uint32_t kOfnFileMustExist = 0x1000;

struct FileFilter {
  std::u16string name;     // "MDB数据库(*.mdb)"
  std::u16string pattern;  // "*.mdb"
};

struct FileDialogRequest {
  bool save = false;
  int32_t ownerHwnd = 0;
  std::u16string title;
  std::u16string initialFile;
  std::u16string initialFolder;
  std::vector<FileFilter> filters;
  int32_t filterIndex = 0;
  std::u16string defaultExtension;
  uint32_t flags = 0;
  // Characters the file buffer holds, its terminating NUL included.
  int32_t bufferSize = 260;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen full path; nullopt when cancelled or when the path does not fit the buffer.
  // PlatformError(kErrInvalidArgument) when the dialog cannot be shown (an initial file name
  // longer than the buffer, an owner that is no window).
  virtual std::optional<std::u16string> Show(const FileDialogRequest& request) = 0;
};

}  // namespace tarnwick::platform::sys

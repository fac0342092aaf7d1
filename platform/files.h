#pragma once
// The file system as Windows shows it: paths with drive letters and backslashes, names compared
// without regard to case. Every failure is a PlatformError with the runtime's error number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace tarnwick::platform {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True only for an existing normal file (not a folder).
  virtual bool FileExists(std::u16string_view path) const = 0;
  virtual bool FolderExists(std::u16string_view path) const = 0;

  virtual std::string ReadBytes(std::u16string_view path) const = 0;
  // Creates or replaces the file; the folder must exist.
  virtual void WriteBytes(std::u16string_view path, std::string_view bytes) = 0;
  // Creates the file when missing.
  virtual void AppendBytes(std::u16string_view path, std::string_view bytes) = 0;

  virtual void DeleteFile(std::u16string_view path) = 0;
  // Replaces an existing target, as MoveFileEx with MOVEFILE_REPLACE_EXISTING does.
  virtual void RenameFile(std::u16string_view from, std::u16string_view to) = 0;
  virtual void CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite) = 0;

  virtual void CreateFolder(std::u16string_view path) = 0;
  // Names (not paths) of the files and folders in a folder, sorted without regard to case.
  virtual std::vector<std::u16string> ListFolder(std::u16string_view path) const = 0;
};

// Whole text files in the ANSI code page.
std::u16string ReadAnsiText(const FileSystem& fs, const CodePage& cp, std::u16string_view path);
void WriteAnsiText(FileSystem& fs, const CodePage& cp, std::u16string_view path, std::u16string_view text);
void AppendAnsiText(FileSystem& fs, const CodePage& cp, std::u16string_view path, std::u16string_view text);

}  // namespace tarnwick::platform

#pragma once
// The file system as Windows shows it: paths with drive letters and backslashes, names compared
// without regard to case. Every failure is a PlatformError with the runtime's error number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace tarnwick::platform {

// File attributes as the runtime numbers them (GetAttr, SetAttr, Dir$).
enum FileAttribute : uint32_t {
  kAttrNormal = 0,
  kAttrReadOnly = 1,
  kAttrHidden = 2,
  kAttrSystem = 4,
  kAttrDirectory = 16,
  kAttrArchive = 32,
  // A link, junction or other reparse point (never settable): removing it removes the link only.
  kAttrReparsePoint = 1024,
};

// What tells one state of a file from another without reading it.
struct FileStamp {
  uint64_t size = 0;
  int64_t writeTime = 0;  // last write, in the platform's own ticks
  // The file's number on its volume: a whole-file save (a new file renamed over the old) changes it
  // even within one tick of the write time.
  uint64_t id = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True only for an existing normal file (not a folder).
  virtual bool FileExists(std::u16string_view path) const = 0;
  virtual bool FolderExists(std::u16string_view path) const = 0;

  virtual std::string ReadBytes(std::u16string_view path) const = 0;
  // At most the first `count` bytes of a file, the rest left unread.
  virtual std::string ReadHead(std::u16string_view path, size_t count) const {
    return ReadBytes(path).substr(0, count);
  }
  // Size and last write time of a file; PlatformError(kErrFileNotFound) when there is none.
  virtual FileStamp Stamp(std::u16string_view path) const = 0;
  // Creates or replaces the file; the folder must exist.
  virtual void WriteBytes(std::u16string_view path, std::string_view bytes) = 0;

  virtual void DeleteFile(std::u16string_view path) = 0;
  // Replaces an existing target, as MoveFileEx with MOVEFILE_REPLACE_EXISTING does.
  virtual void RenameFile(std::u16string_view from, std::u16string_view to) = 0;
  virtual void CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite) = 0;

  virtual void CreateFolder(std::u16string_view path) = 0;
  // Names (not paths) of the files and folders in a folder, sorted without regard to case.
  // Hidden and system entries are listed too.
  virtual std::vector<std::u16string> ListFolder(std::u16string_view path) const = 0;

  // Removes an empty folder, as RmDir does: PlatformError(kErrPathAccess) when it still holds
  // something or is read-only, kErrPathNotFound when it does not exist.
  virtual void RemoveFolder(std::u16string_view path) = 0;
  // FileAttribute bits of a file or folder, a link's own (not its target's);
  // PlatformError(kErrFileNotFound) when it does not exist.
  virtual uint32_t GetAttributes(std::u16string_view path) const = 0;
  // Sets the read-only, hidden, system and archive bits; the directory bit is not settable.
  virtual void SetAttributes(std::u16string_view path, uint32_t attributes) = 0;
  // The path with the long name of each existing folder and file on it, as GetLongPathName gives
  // it: a program started by its short (8.3) path sees that path as its own. The path as given
  // when it cannot be found.
  virtual std::u16string LongPathName(std::u16string_view path) const { return std::u16string(path); }
};

// A name matches a pattern with the wildcards * (any run) and ? (any one character) without
// regard to case, as FindFirstFile matches long names; "*.*" matches names without a dot too.
bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name);
bool HasWildcard(std::u16string_view text);

// Full paths of the files a path with a wildcard in its last component names, in the order of
// ListFolder; folders never match. A path without a wildcard names itself when it is a file.
// Hidden and system files match only when `withHidden` is set, as with the runtime's Kill.
std::vector<std::u16string> FindFiles(const FileSystem& fs, std::u16string_view pattern, bool withHidden);

// The temporary file that a whole-file write goes through: beside its target, so that the final
// rename stays on one volume. IsTemporaryPath is true for every name it makes.
std::u16string TemporaryPathOf(std::u16string_view path);
bool IsTemporaryPath(std::u16string_view path);

// Writes a whole file so that it is afterwards either the old file or the new one, never a mix or
// a cut: the bytes go to the temporary file, which then replaces the target. On a failure the
// temporary file is removed and the error is rethrown; the target is as it was.
void ReplaceFileBytes(FileSystem& fs, std::u16string_view path, std::string_view bytes);

// Whole text files in the ANSI code page.
std::u16string ReadAnsiText(const FileSystem& fs, const CodePage& cp, std::u16string_view path);
void WriteAnsiText(FileSystem& fs, const CodePage& cp, std::u16string_view path, std::u16string_view text);

}  // namespace tarnwick::platform

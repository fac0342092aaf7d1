#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/files.h"

namespace tarnwick::sim {

// Windows paths mapped onto a folder of this machine: "C:\Program Files\x.txt" is
// <root>/C/Program Files/x.txt and "\\server\share\x" is <root>/UNC/server/share/x. Each
// component matches an existing name without regard to case; ".." never climbs above the drive.
// A path without a drive is relative to the current folder (C:\ unless set). Attributes live
// beside the files (the host keeps no hidden or system bit): read-only files and folders refuse
// to be written, renamed or removed, as on Windows. A file in use (a running program's file)
// cannot be deleted, renamed or written until it is released. A host symbolic link stands for a
// Windows link or junction: it is reached through as its target is, reports the reparse-point
// attribute, and deleting or removing it removes the link, never what it points to. Faults can be
// put under it: the temporary files of whole-file writes refused (as a locking scanner or a policy
// does), and a disk with little free space, which cuts a write where the space runs out.
// A name that is no 8.3 name has a short one too, as NTFS gives it ("Program Files" is
// PROGRA~1): its first six letters and digits, "~" and a number counting the names of the folder
// that share them in name order, and its extension's first three; a path may use either.
class SimFileSystem final : public platform::FileSystem {
 public:
  explicit SimFileSystem(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  void SetCurrentFolder(std::u16string_view windowsPath) { current_ = windowsPath; }
  const std::u16string& CurrentFolder() const { return current_; }

  // The host path a Windows path stands for (PlatformError for a path Windows would reject).
  std::filesystem::path Resolve(std::u16string_view windowsPath) const;

  bool FileExists(std::u16string_view path) const override;
  bool FolderExists(std::u16string_view path) const override;
  std::string ReadBytes(std::u16string_view path) const override;
  std::string ReadHead(std::u16string_view path, size_t count) const override;
  platform::FileStamp Stamp(std::u16string_view path) const override;
  void WriteBytes(std::u16string_view path, std::string_view bytes) override;
  void DeleteFile(std::u16string_view path) override;
  void RenameFile(std::u16string_view from, std::u16string_view to) override;
  void CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite) override;
  void CreateFolder(std::u16string_view path) override;
  std::vector<std::u16string> ListFolder(std::u16string_view path) const override;
  void RemoveFolder(std::u16string_view path) override;
  uint32_t GetAttributes(std::u16string_view path) const override;
  void SetAttributes(std::u16string_view path, uint32_t attributes) override;
  std::u16string LongPathName(std::u16string_view path) const override;
  // The path with each existing name's short one (GetShortPathName); the path as given when it
  // cannot be found.
  std::u16string ShortPathName(std::u16string_view path) const;

  // Marks a file as open by a running program (counted: each use is released once).
  void SetInUse(std::u16string_view path, bool inUse);
  // A file another program holds open without sharing: it cannot even be read until released.
  void SetReadLocked(std::u16string_view path, bool locked);
  bool InUse(std::u16string_view path) const;

  // A folder whose files this user may read but not make, change or delete, as Program Files
  // for a user without administrator rights.
  void SetWriteDenied(std::u16string_view folder, bool denied);

  // While set, no temporary file (platform::IsTemporaryPath) can be created or written.
  void SetTemporaryFilesBlocked(bool blocked) { tempBlocked_ = blocked; }
  // While set, nothing can be created, written or renamed into the folder (as its permissions
  // would refuse it to the user); what it holds stays readable.
  void SetFolderWritable(std::u16string_view folder, bool writable);
  // Bytes the disk can still take (nullopt: no limit). A write that needs more stores what fits
  // and fails with kErrDiskFull; deleting or shrinking a file frees its bytes again.
  void SetFreeSpace(std::optional<uintmax_t> bytes) { free_ = bytes; }
  std::optional<uintmax_t> FreeSpace() const { return free_; }

 private:
  uint32_t AttributesOf(const std::filesystem::path& host) const;
  // The Windows path of an existing host path below the root, its names as they are stored or
  // (`shortNames`) in their short form.
  std::u16string WindowsPath(const std::filesystem::path& host, bool shortNames) const;
  // PlatformError(kErrPermissionDenied) for an in-use file, a file of a folder denied to writes,
  // or a read-only one when asked.
  void CheckWritable(const std::filesystem::path& host, std::u16string_view path,
                     bool readOnlyToo = true) const;
  void CheckNotBlocked(std::u16string_view path) const;
  // Writes `bytes` (appended or replacing the file) within the free space.
  void Store(const std::filesystem::path& host, std::string_view bytes, bool append,
             std::u16string_view path);
  uintmax_t SizeOf(const std::filesystem::path& host) const;

  std::filesystem::path root_;
  std::map<std::filesystem::path, uint32_t> attributes_;
  std::map<std::filesystem::path, int> inUse_;
  std::set<std::filesystem::path> writeDenied_;
  std::set<std::filesystem::path> readLocked_;
  std::u16string current_ = u"C:\\";
  bool tempBlocked_ = false;
  std::set<std::filesystem::path> unwritableFolders_;
  std::optional<uintmax_t> free_;
};

}  // namespace tarnwick::sim

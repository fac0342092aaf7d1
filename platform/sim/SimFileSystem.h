#pragma once
#include <filesystem>

#include "platform/files.h"

namespace tarnwick::sim {

// Windows paths mapped onto a folder of this machine: "C:\Program Files\x.txt" is
// <root>/C/Program Files/x.txt and "\\server\share\x" is <root>/UNC/server/share/x. Each
// component matches an existing name without regard to case; ".." never climbs above the drive.
// A path without a drive is relative to the current folder (C:\ unless set).
class SimFileSystem final : public platform::FileSystem {
 public:
  explicit SimFileSystem(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  void SetCurrentFolder(std::u16string_view windowsPath) { current_ = windowsPath; }

  // The host path a Windows path stands for (PlatformError for a path Windows would reject).
  std::filesystem::path Resolve(std::u16string_view windowsPath) const;

  bool FileExists(std::u16string_view path) const override;
  bool FolderExists(std::u16string_view path) const override;
  std::string ReadBytes(std::u16string_view path) const override;
  void WriteBytes(std::u16string_view path, std::string_view bytes) override;
  void AppendBytes(std::u16string_view path, std::string_view bytes) override;
  void DeleteFile(std::u16string_view path) override;
  void RenameFile(std::u16string_view from, std::u16string_view to) override;
  void CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite) override;
  void CreateFolder(std::u16string_view path) override;
  std::vector<std::u16string> ListFolder(std::u16string_view path) const override;

 private:
  std::filesystem::path root_;
  std::u16string current_ = u"C:\\";
};

}  // namespace tarnwick::sim

#pragma once
#include <string>

#include "platform/files.h"

namespace tarnwick::win32 {

// Files through the system's wide-character calls; paths are Windows paths as they are.
class Win32FileSystem : public platform::FileSystem {
 public:
  bool FileExists(std::u16string_view path) const override;
  bool FolderExists(std::u16string_view path) const override;
  std::string ReadBytes(std::u16string_view path) const override;
  std::string ReadHead(std::u16string_view path, size_t count) const override;
  void WriteBytes(std::u16string_view path, std::string_view bytes) override;
  void DeleteFile(std::u16string_view path) override;
  void RenameFile(std::u16string_view from, std::u16string_view to) override;
  void CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite) override;
  void CreateFolder(std::u16string_view path) override;
  std::vector<std::u16string> ListFolder(std::u16string_view path) const override;
  void RemoveFolder(std::u16string_view path) override;
  uint32_t GetAttributes(std::u16string_view path) const override;
  platform::FileStamp Stamp(std::u16string_view path) const override;
  void SetAttributes(std::u16string_view path, uint32_t attributes) override;
  std::u16string LongPathName(std::u16string_view path) const override;

 protected:
  // The path the system is given; tests place the drives under a folder of their own.
  virtual std::wstring Native(std::u16string_view path) const;

 private:
  void Write(std::u16string_view path, std::string_view bytes, bool append);
};

}  // namespace tarnwick::win32

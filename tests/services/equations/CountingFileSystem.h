#pragma once
// A disk that counts the whole-file reads made of it and, when told, runs out of memory on them,
// as a 32-bit Word does on a large file.
#include <new>
#include <string>
#include <vector>

#include "platform/files.h"

namespace tarnwick::testing {

class CountingFileSystem final : public platform::FileSystem {
 public:
  explicit CountingFileSystem(platform::FileSystem& disk) : disk_(disk) {}

  mutable int reads = 0;  // whole files read, counted by the const reader
  bool outOfMemory = false;

  std::string ReadBytes(std::u16string_view path) const override {
    ++reads;
    if (outOfMemory) throw std::bad_alloc();
    return disk_.ReadBytes(path);
  }

  bool FileExists(std::u16string_view path) const override { return disk_.FileExists(path); }
  bool FolderExists(std::u16string_view path) const override { return disk_.FolderExists(path); }
  platform::FileStamp Stamp(std::u16string_view path) const override { return disk_.Stamp(path); }
  void WriteBytes(std::u16string_view path, std::string_view bytes) override {
    disk_.WriteBytes(path, bytes);
  }
  void DeleteFile(std::u16string_view path) override { disk_.DeleteFile(path); }
  void RenameFile(std::u16string_view from, std::u16string_view to) override { disk_.RenameFile(from, to); }
  void CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite) override {
    disk_.CopyFile(from, to, overwrite);
  }
  void CreateFolder(std::u16string_view path) override { disk_.CreateFolder(path); }
  std::vector<std::u16string> ListFolder(std::u16string_view path) const override {
    return disk_.ListFolder(path);
  }
  void RemoveFolder(std::u16string_view path) override { disk_.RemoveFolder(path); }
  uint32_t GetAttributes(std::u16string_view path) const override { return disk_.GetAttributes(path); }
  void SetAttributes(std::u16string_view path, uint32_t attributes) override {
    disk_.SetAttributes(path, attributes);
  }

 private:
  platform::FileSystem& disk_;
};

}  // namespace tarnwick::testing

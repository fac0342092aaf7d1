#pragma once
// The portable tests name the other platform's file system, whose drives lie under a folder of
// the test's own. On Windows the system's files stand in, with "X:\..." placed under that folder
// as <root>\X\... so that each test still starts from nothing.
#include <filesystem>

#include "platform/win32/Win32FileSystem.h"

namespace tarnwick::sim {

class SimFileSystem final : public win32::Win32FileSystem {
 public:
  explicit SimFileSystem(std::filesystem::path root) : root_(root.wstring()) {}

 protected:
  std::wstring Native(std::u16string_view path) const override {
    std::wstring p(path.begin(), path.end());
    for (auto& c : p) c = c == L'/' ? L'\\' : c;
    if (p.size() >= 2 && p[1] == L':') return root_ + L'\\' + p[0] + p.substr(2);
    if (p.rfind(L"\\\\", 0) == 0) return root_ + L"\\UNC" + p.substr(1);
    if (!p.empty() && p[0] == L'\\') return root_ + L"\\C" + p;
    return root_ + L"\\C\\" + p;
  }

 private:
  std::wstring root_;
};

}  // namespace tarnwick::sim

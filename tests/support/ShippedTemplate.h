#pragma once
// The entry list and pictures that Word builds the add-in template from, as the build drew them
// (TARNWICK_GALLERY_DIR), written into a simulated add-in folder.
#include <filesystem>
#include <fstream>
#include <string>

#include "base/text.h"
#include "host/TemplateEntryList.h"
#include "platform/files.h"

namespace tarnwick::testing {

inline std::string BuiltFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("not built: " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ShippedEntryList() {
  return BuiltFileBytes(std::filesystem::path(TARNWICK_GALLERY_DIR) / "AutoText.txt");
}

// `folder` ends in a backslash.
inline void WriteTemplateEntries(platform::FileSystem& files, const std::u16string& folder) {
  const std::string list = ShippedEntryList();
  files.WriteBytes(folder + std::u16string(kTemplateEntryList), list);
  const std::u16string pictures = folder + std::u16string(kTemplateEntryFolder);
  if (!files.FolderExists(pictures)) files.CreateFolder(pictures);
  for (const TemplateEntrySpec& e : ReadTemplateEntryList(list)) {
    if (e.line) continue;
    files.WriteBytes(pictures + u"\\" + e.pictureFile,
                     BuiltFileBytes(std::filesystem::path(TARNWICK_GALLERY_DIR) / "AutoText" /
                                    std::filesystem::u8path(ToUtf8(e.pictureFile))));
  }
}

}  // namespace tarnwick::testing

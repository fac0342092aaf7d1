#pragma once
// The add-in folder as it ships, from the one list resources/AddinFolder.txt: the simulated
// machine's default add-in folder and the folder the Windows build assembles are both written
// from it, so neither can gain or lose a file the other lacks.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarnwick::sim {

struct AddinFolderEntry {
  std::string name;    // in the folder (UTF-8)
  std::string source;  // a path in the source tree, or @library, @library64, @program, @equations,
                       // @gallery/NAME, @help, @icon
};

// The entries of the list; std::runtime_error for a line without a tab or a name with a path in it.
std::vector<AddinFolderEntry> ReadAddinFolderList(const std::filesystem::path& list);

struct AddinFolderSources {
  std::filesystem::path sourceDir;  // the repository
  std::filesystem::path equations;  // the built equation library
  std::filesystem::path gallery;    // the drawn gallery's folder
  std::filesystem::path help;       // the compiled help file; empty or missing: not built here
  std::function<std::string()> icon;
  // Written for @library, @library64 and @program (the simulation's stand-ins for the programs).
  std::string programBytes = "MZ";
};

// Writes every entry of the list into `folder` (which must exist); returns the names written.
// A source that is missing is a std::runtime_error, apart from a help file this machine could not
// compile.
std::vector<std::string> WriteAddinFolder(const std::filesystem::path& list,
                                          const std::filesystem::path& folder,
                                          const AddinFolderSources& sources);

}  // namespace tarnwick::sim

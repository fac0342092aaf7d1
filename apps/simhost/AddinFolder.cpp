/*
 * Turns a tab-separated list of names and sources into files in a folder. ReadAddinFolderList
 * parses and checks each line, and WriteAddinFolder writes each entry by copying or generating its
 * content, returning the names it wrote.
 */
#include "apps/simhost/AddinFolder.h"

#include <fstream>
#include <stdexcept>

namespace tarnwick::sim {

namespace fs = std::filesystem;

std::vector<AddinFolderEntry> ReadAddinFolderList(const fs::path& list) {
  std::ifstream in(list);
  if (!in) throw std::runtime_error("cannot read " + list.string());
  std::vector<AddinFolderEntry> entries;
  std::string line;
  while (std::getline(in, line)) {
    // Lines ending in CRLF are read like LF lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    // The name ends at the first tab and the source takes the rest. Both must be non-empty: "a\tb"
    // passes, "\tb" and "a\t" throw.
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
      throw std::runtime_error("a line of " + list.string() + " is not NAME<tab>SOURCE: " + line);
    }
    AddinFolderEntry e{line.substr(0, tab), line.substr(tab + 1)};
    // A name must stay one entry inside the folder.
    if (e.name.find_first_of("/\\:") != std::string::npos || e.name == "." || e.name == "..") {
      throw std::runtime_error("not a name in the folder: " + e.name);
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<std::string> WriteAddinFolder(const fs::path& list, const fs::path& folder,
                                          const AddinFolderSources& sources) {
  std::vector<std::string> written;
  for (const AddinFolderEntry& e : ReadAddinFolderList(list)) {
    const fs::path target = folder / fs::u8path(e.name);
    const auto bytes = [&](const std::string& data) {
      std::ofstream out(target, std::ios::binary);
      out << data;
      if (!out) throw std::runtime_error("cannot write " + target.string());
    };
    fs::path from;
    // All three sources get the same programBytes.
    if (e.source == "@library" || e.source == "@library64" || e.source == "@program") {
      bytes(sources.programBytes);
    } else if (e.source == "@icon") {
      if (!sources.icon) throw std::runtime_error("no icon to write");
      bytes(sources.icon());
    } else if (e.source == "@equations") {
      from = sources.equations;
    } else if (e.source == "@help") {
      // Skipped entirely, so the name is not in the returned list.
      if (sources.help.empty() || !fs::exists(sources.help)) continue;  // no help compiler here
      from = sources.help;
    } else if (e.source.rfind("@gallery/", 0) == 0) {
      // 9 is the length of "@gallery/".
      from = sources.gallery / e.source.substr(9);
    } else if (e.source[0] == '@') {
      throw std::runtime_error("unknown source " + e.source);
    } else {
      from = sources.sourceDir / e.source;
    }
    if (!from.empty()) {
      if (!fs::exists(from)) throw std::runtime_error("missing for the add-in folder: " + from.string());
      // Recursive, so a source folder is copied whole; an existing target is overwritten.
      fs::copy(from, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    written.push_back(e.name);
  }
  return written;
}

}  // namespace tarnwick::sim

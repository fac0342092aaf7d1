#pragma once
// The directory of a compiled help file (ITSF container), read without decompressing anything:
// enough to tell which pages the help file holds and to read the files it keeps uncompressed
// (its system file with the title, for one).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class ChmFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ChmEntry {
  std::string name;      // as stored (UTF-8, "/index.htm" for a content file)
  uint64_t section = 0;  // 0: stored as is; 1: compressed
  uint64_t offset = 0;
  uint64_t length = 0;
};

// Every entry of the directory's listing chunks in file order. Throws ChmFormatError for anything
// that is not a well-formed container, and never reads outside `bytes`.
std::vector<ChmEntry> ChmDirectory(std::string_view bytes);
std::vector<std::string> ChmDirectoryNames(std::string_view bytes);

// The content of an entry of section 0; throws ChmFormatError for a compressed entry or one that
// lies outside the file.
std::string_view ChmStoredFile(std::string_view bytes, const ChmEntry& entry);

}  // namespace tarnwick

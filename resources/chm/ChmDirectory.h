#pragma once
// The names that a compiled help file (ITSF container) lists in its directory, read without
// decompressing anything: enough to tell which pages the help file holds.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class ChmFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every name of the directory's listing chunks in file order, as stored (UTF-8, with a leading
// "/" for content files: "/index.htm"). Throws ChmFormatError for anything that is not a
// well-formed container, and never reads outside `bytes`.
std::vector<std::string> ChmDirectoryNames(std::string_view bytes);

}  // namespace tarnwick

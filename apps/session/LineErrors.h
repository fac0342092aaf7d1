#pragma once
// What a script's line says on the error stream, written out with the line's number in front, so a
// failed expectation says where it was, as a line that cannot run does.
#include <ostream>
#include <sstream>
#include <string>

namespace tarnwick::sim {

class LineErrors {
 public:
  // Where the line's verbs write.
  std::ostream& Stream() { return said_; }

  // Writes what line `line` said, if anything, to `out`: "line N: " before its first line and its
  // later lines indented under it.
  void Flush(int line, std::ostream& out);

 private:
  std::ostringstream said_;
};

}  // namespace tarnwick::sim

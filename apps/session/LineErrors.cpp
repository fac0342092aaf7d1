/*
 * Buffers what one script line writes and, on Flush, prints it under that line's number, then
 * empties the buffer for the next line.
 */
#include "apps/session/LineErrors.h"

namespace tarnwick::sim {

void LineErrors::Flush(int line, std::ostream& out) {
  const std::string said = said_.str();
  said_.str("");
  if (said.empty()) return;
  const std::string head = "line " + std::to_string(line) + ": ";
  size_t start = 0;
  while (start < said.size()) {
    size_t end = said.find('\n', start);
    if (end == std::string::npos) end = said.size();
    out << (start == 0 ? head : std::string(head.size(), ' ')) << said.substr(start, end - start) << "\n";
    start = end + 1;
  }
  out.flush();
}

}  // namespace tarnwick::sim

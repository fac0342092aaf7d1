/*
 * Builds Config.XML text for tests from rule triples. ConfigWithRules writes one Rules list with
 * an Item per triple, numbered upward from 9001. Escape makes each source and result string fit
 * inside a double-quoted attribute.
 */
#include "tests/commands/CommandFixture.h"

namespace tarnwick::testing {

namespace {

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string ConfigWithRules(const std::vector<std::array<std::string, 3>>& rules) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<Root ID=\"1\">\n<Rules ID=\"101\">\n";
  int id = 9001;  // clear of the root (1) and the lists (101, 1005, 1006)
  for (const auto& r : rules) {
    // r[0] is written verbatim as IgnoreCase, while r[1] and r[2] pass through Escape, so a source
    // of a<b becomes srcStr="a&lt;b".
    xml += "<Item ID=\"" + std::to_string(id++) + "\" Name=\"r\" IgnoreCase=\"" + r[0] + "\" srcStr=\"" +
           Escape(r[1]) + "\" resStr=\"" + Escape(r[2]) + "\" Desc=\"\"/>\n";
  }
  xml += "</Rules>\n</Root>\n";
  return xml;
}

}  // namespace tarnwick::testing

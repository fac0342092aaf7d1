/*
 * Parses the shipped entry list text into TemplateEntrySpec records, one per entry line, checking
 * each field as it goes. Fields splits a line at its tabs, and ReadTemplateEntryList walks the
 * text line by line, throwing at the first bad line, so a list yields either all its entries or
 * none.
 */
#include "host/TemplateEntryList.h"

#include <charconv>
#include <cmath>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick {

namespace {

// Every tab ends a field, so "a\t\tb" gives "a", "" and "b", a trailing tab gives an empty last
// field, and a line without tabs gives one field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find('\t', from);
    out.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) return out;
    from = tab + 1;
  }
}

}  // namespace

std::vector<TemplateEntrySpec> ReadTemplateEntryList(std::string_view utf8) {
  std::vector<TemplateEntrySpec> entries;
  // Counts every line, skipped ones too, so the number in an error is the line's place in the
  // file.
  int32_t lineNo = 0;
  while (!utf8.empty()) {
    const size_t nl = utf8.find('\n');
    std::string_view line = utf8.substr(0, nl);
    utf8 = nl == std::string_view::npos ? std::string_view() : utf8.substr(nl + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const auto bad = [&](const char* why) {
      return PlatformError(kErrInvalidArgument,
                           "line " + std::to_string(lineNo) + " of the entry list: " + why);
    };
    const auto f = Fields(line);
    if (f.size() != 9) throw bad("not nine fields");
    const auto number = [&](std::string_view text) {
      float v = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      // The whole field must parse: "12pt" stops early at the "p" and fails, as do inf, nan and
      // any value beyond 1584 either way.
      if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || std::abs(v) > 1584) {
        throw bad("not a size in points");
      }
      return v;
    };
    TemplateEntrySpec e;
    e.name = FromUtf8(f[0]);
    if (e.name.empty()) throw bad("an entry without a name");
    if (f[1] == "line") {
      e.line = true;
    } else if (f[1] != "picture") {
      throw bad("neither line nor picture");
    }
    e.pictureFile = FromUtf8(f[2]);
    // A line kind given a file, or a picture given none, is refused here.
    if (e.line != e.pictureFile.empty()) throw bad("a picture needs its file, a line has none");
    if (e.pictureFile.find_first_of(u"\\/:") != std::u16string::npos || e.pictureFile == u"." ||
        e.pictureFile == u"..") {
      throw bad("a picture file outside the entries' folder");
    }
    e.width = number(f[3]);
    e.height = number(f[4]);
    if (e.width <= 0 || e.height <= 0) throw bad("an empty size");
    const float h = number(f[5]), v = number(f[6]);
    // A frame must be a whole number from 0 to 3: "2.5" or "4" is refused before the cast to int.
    if (h != std::floor(h) || v != std::floor(v) || h < 0 || h > 3 || v < 0 || v > 3)
      throw bad("no such frame");
    e.relativeHorizontal = static_cast<int32_t>(h);
    e.relativeVertical = static_cast<int32_t>(v);
    e.left = number(f[7]);
    e.top = number(f[8]);
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace tarnwick

/*
 * Normalises and splits Windows paths as plain text, accepting either slash as a separator and
 * writing backslashes.
 */
#include "base/winpath.h"

namespace tarnwick {

namespace {

bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

std::u16string WithTrailingBackslash(std::u16string_view path) {
  std::u16string out;
  out.reserve(path.size() + 1);
  size_t i = 0;
  // For "//srv//share", the leading separators collapse to exactly two backslashes, however many
  // there were.
  if (path.size() >= 2 && IsSep(path[0]) && IsSep(path[1])) {
    out = u"\\\\";
    while (i < path.size() && IsSep(path[i])) ++i;
  }
  for (; i < path.size(); ++i) {
    if (!IsSep(path[i])) {
      out += path[i];
    } else if (out.empty() || out.back() != u'\\') {
      out += u'\\';
    }
  }
  // An empty path gives a lone backslash.
  if (out.empty() || out.back() != u'\\') out += u'\\';
  return out;
}

std::u16string PathJoin(std::u16string_view folder, std::u16string_view name) {
  while (!name.empty() && IsSep(name.front())) name.remove_prefix(1);
  // With no folder, the name comes back with its leading separators stripped.
  if (folder.empty()) return std::u16string(name);
  std::u16string out(folder);
  while (!out.empty() && IsSep(out.back())) out.pop_back();
  out += u'\\';
  out += name;
  return out;
}

std::u16string FolderOf(std::u16string_view path) {
  const auto at = path.find_last_of(u"\\/");
  if (at == std::u16string_view::npos) return {};
  // Keep the backslash of a drive root so that "C:\b.txt" gives "C:\".
  if (at == 2 && path[1] == u':') return std::u16string(path.substr(0, 3));
  return std::u16string(path.substr(0, at));
}

std::u16string FileNameOf(std::u16string_view path) {
  const auto at = path.find_last_of(u"\\/");
  return std::u16string(at == std::u16string_view::npos ? path : path.substr(at + 1));
}

}  // namespace tarnwick

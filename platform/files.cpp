/*
 * Helpers over the FileSystem interface: whole ANSI text files through the CodePage, whole-file
 * replacement through a temporary file beside the target, and wildcard search of one folder.
 * ReplaceFileBytes names its temporary with TemporaryPathOf, which IsTemporaryPath recognises by
 * its ".tmp" ending. FindFiles lists the folder of the pattern's last component, keeps the names
 * MatchesWildcard accepts, and drops folders and, unless asked, hidden or system files; a failure
 * reported by ResumeNext while listing or reading attributes drops entries rather than ending the
 * search.
 */
#include "platform/files.h"

#include "base/error.h"
#include "base/text.h"
#include "base/winpath.h"

namespace tarnwick::platform {

std::u16string ReadAnsiText(const FileSystem& fs, const CodePage& cp, std::u16string_view path) {
  return cp.FromAnsi(fs.ReadBytes(path));
}

void WriteAnsiText(FileSystem& fs, const CodePage& cp, std::u16string_view path, std::u16string_view text) {
  fs.WriteBytes(path, cp.ToAnsi(text));
}

std::u16string TemporaryPathOf(std::u16string_view path) { return std::u16string(path) + u".tmp"; }

bool IsTemporaryPath(std::u16string_view path) {
  // Longer than four so that ".tmp" alone does not count; compared without case, so "A.TMP" counts
  // too.
  return path.size() > 4 && EqualsNoCase(path.substr(path.size() - 4), u".tmp");
}

void ReplaceFileBytes(FileSystem& fs, std::u16string_view path, std::string_view bytes) {
  const std::u16string temp = TemporaryPathOf(path);
  try {
    // Written beside the target first, so the rename below replaces the target in one step on one
    // volume.
    fs.WriteBytes(temp, bytes);
    fs.RenameFile(temp, path);
  } catch (const PlatformError&) {
    // A part-written or unplaced copy must not stay behind.
    if (fs.FileExists(temp)) ResumeNext([&] { fs.DeleteFile(temp); });
    throw;
  }
}

bool HasWildcard(std::u16string_view text) { return text.find_first_of(u"*?") != std::u16string_view::npos; }

bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name) {
  // "*.*" and a trailing ".*" also match a name with no dot, as they do on Windows.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*" &&
      name.find(u'.') == std::u16string_view::npos)
    pattern.remove_suffix(2);
  // Greedy match with back-tracking to the last star.
  size_t p = 0, n = 0, star = std::u16string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || LowerChar(pattern[p]) == LowerChar(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      mark = n;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

std::vector<std::u16string> FindFiles(const FileSystem& fs, std::u16string_view pattern, bool withHidden) {
  const auto wanted = [&](const std::u16string& path) {
    // FileExists is true only for normal files, so folders never match.
    if (!fs.FileExists(path)) return false;
    uint32_t attributes = 0;
    if (!ResumeNext([&] { attributes = fs.GetAttributes(path); })) return false;
    return withHidden || (attributes & (kAttrHidden | kAttrSystem)) == 0;
  };
  std::vector<std::u16string> out;
  const std::u16string name = FileNameOf(pattern);
  if (!HasWildcard(name)) {
    if (wanted(std::u16string(pattern))) out.emplace_back(pattern);
    return out;
  }
  const std::u16string folder = FolderOf(pattern);
  std::vector<std::u16string> names;
  // A folder that cannot be listed gives no files.
  if (!ResumeNext([&] { names = fs.ListFolder(folder); })) return out;
  for (const auto& entry : names) {
    const std::u16string path = PathJoin(folder, entry);
    if (MatchesWildcard(name, entry) && wanted(path)) out.push_back(path);
  }
  return out;
}

}  // namespace tarnwick::platform

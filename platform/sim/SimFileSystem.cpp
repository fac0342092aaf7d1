/*
 * Maps Windows-style paths onto a folder tree under a host root. Resolve turns a drive, UNC,
 * rooted or relative path into a host path whose first component is the drive letter or "UNC",
 * applying "." and "..", trimming names and matching each component by case-insensitive name or
 * short name. The file operations then act on that host path with std::filesystem after checking
 * in-memory state set through the Set methods: read locks, write-denied and unwritable folders,
 * files in use, blocked temporary paths, stored attributes and an optional free-space budget that
 * writes, copies, deletes and renames keep current. WindowsPath goes the other way, from a host
 * path back to a long or short Windows path.
 */
#include "platform/sim/SimFileSystem.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

namespace fs = std::filesystem;

namespace {

std::string Utf8(std::u16string_view s) { return ToUtf8(s); }

[[noreturn]] void Fail(int32_t code, const std::string& what, std::u16string_view path) {
  throw PlatformError(code, what + ": " + Utf8(path));
}

bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

// Both separators count, and the empty parts of doubled, leading or trailing separators are
// dropped: "\\a//b\\" gives {"a", "b"}.
std::vector<std::u16string> Components(std::u16string_view path) {
  std::vector<std::u16string> parts;
  std::u16string cur;
  for (char16_t c : path) {
    if (IsSep(c)) {
      if (!cur.empty()) parts.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(std::move(cur));
  return parts;
}

bool Allowed83(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
         std::u16string_view(u"!#$%&'()-@^_`{}~").find(c) != std::u16string_view::npos;
}

// A name that is its own short name: at most eight characters, one dot and three more, all of
// them allowed there.
bool Is83(std::u16string_view name) {
  const size_t dot = name.find(u'.');
  const std::u16string_view base = name.substr(0, dot);
  const std::u16string_view ext = dot == std::u16string_view::npos ? u"" : name.substr(dot + 1);
  // The split is at the first dot, so "a.b.c" has extension "b.c" and fails on its dot; "name."
  // fails below for an empty extension. Lower-case letters pass, so "readme.txt" is its own short
  // name.
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::u16string_view::npos && ext.empty()) return false;
  for (char16_t c : base)
    if (!Allowed83(c)) return false;
  for (char16_t c : ext)
    if (!Allowed83(c)) return false;
  return true;
}

// The short name's stem before "~n", with its extension: letters upper case, blanks and dots
// dropped, any other character not allowed there an underscore.
std::pair<std::u16string, std::u16string> ShortStem(std::u16string_view name) {
  const auto clean = [](std::u16string_view part, size_t most) {
    std::u16string out;
    for (char16_t c : part) {
      // The limit is checked before blanks and dots are skipped, so it counts only kept
      // characters: "My Long File.docx" gives stem "MYLONG" and extension "DOC".
      if (out.size() == most) break;
      if (c == u' ' || c == u'.') continue;
      out += Allowed83(c) ? UpperChar(c) : u'_';
    }
    return out;
  };
  const size_t dot = name.rfind(u'.');
  // A dot at position 0 starts no extension, so ".profile" gives stem "PROFIL" with no extension.
  const bool hasExt = dot != std::u16string_view::npos && dot > 0;
  return {clean(hasExt ? name.substr(0, dot) : name, 6), hasExt ? clean(name.substr(dot + 1), 3) : u""};
}

// Each entry of `dir` with its short name, in name order.
std::vector<std::pair<fs::path, std::u16string>> ShortNames(const fs::path& dir) {
  std::vector<std::pair<fs::path, std::u16string>> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    out.push_back({it->path(), u""});
  // The ~n numbers follow this lower-case name order: "My Long File.docx" sorts before "My Long
  // Files.docx", so they become MYLONG~1.DOC and MYLONG~2.DOC.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return LCase(FromUtf8(a.first.filename().string())) < LCase(FromUtf8(b.first.filename().string()));
  });
  std::map<std::u16string, int> used;
  for (auto& [path, shortName] : out) {
    const std::u16string name = FromUtf8(path.filename().string());
    if (Is83(name)) {
      shortName = name;
      continue;
    }
    const auto [stem, ext] = ShortStem(name);
    // The counter is keyed by stem and extension together, so "MYLONG.DOC" and "MYLONG.TXT" each
    // start at ~1.
    const int n = ++used[stem + u"." + ext];
    shortName = stem + u"~" + FromUtf8(std::to_string(n)) + (ext.empty() ? u"" : u"." + ext);
  }
  return out;
}

// The existing entry of `dir` whose name equals `name` without regard to case, or whose short
// name it is; else `name`.
fs::path MatchEntry(const fs::path& dir, const std::u16string& name) {
  std::error_code ec;
  // The exact host name is tried first, then a case-insensitive scan; short names are computed
  // only for a name containing "~", since every generated one has it and an 8.3 name already
  // matched above.
  if (fs::exists(dir / Utf8(name), ec)) return dir / Utf8(name);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsNoCase(FromUtf8(it->path().filename().string()), name)) return it->path();
  }
  if (name.find(u'~') != std::u16string::npos)
    for (const auto& [path, shortName] : ShortNames(dir))
      if (EqualsNoCase(shortName, name)) return path;
  // A name that matches nothing is kept as given, so paths to files not yet created still resolve.
  return dir / Utf8(name);
}

}  // namespace

SimFileSystem::SimFileSystem(fs::path root) : root_(std::move(root)) { fs::create_directories(root_); }

fs::path SimFileSystem::Resolve(std::u16string_view path) const {
  std::u16string full;
  const bool unc = path.size() >= 2 && IsSep(path[0]) && IsSep(path[1]);
  const bool drive = path.size() >= 2 && path[1] == u':' &&
                     ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
  if (unc) {
    full = u"UNC\\" + std::u16string(path.substr(2));
  } else if (drive) {
    full = std::u16string(1, UpperChar(path[0])) + u"\\" + std::u16string(path.substr(2));
  } else if (!path.empty() && IsSep(path[0])) {
    // A rooted path takes the drive letter of current_; a relative one is appended after current_
    // without its "X:": with current_ "c:\work", "a.txt" gives "C\\work\a.txt", whose empty part
    // Components drops.
    full = std::u16string(1, UpperChar(current_[0])) + u"\\" + std::u16string(path);
  } else {
    full =
        std::u16string(1, UpperChar(current_[0])) + u"\\" + current_.substr(2) + u"\\" + std::u16string(path);
  }
  // The drive (or UNC server and share) is fixed; ".." stops there.
  const size_t fixed = unc ? 3 : 1;
  std::vector<std::u16string> walked;
  for (auto& part : Components(full)) {
    for (char16_t c : part) {
      // The drive's colon was rewritten away above, so any remaining ":", any other of these
      // characters or a control character fails the whole path.
      if (c < 32 || std::u16string_view(u"<>:\"|?*").find(c) != std::u16string_view::npos) {
        Fail(kErrPathAccess, "invalid path", path);
      }
    }
    if (part == u".") continue;
    if (part == u"..") {
      if (walked.size() > fixed) walked.pop_back();
      continue;
    }
    // Windows drops trailing dots and spaces of a name.
    while (!part.empty() && (part.back() == u'.' || part.back() == u' ')) part.pop_back();
    if (!part.empty()) walked.push_back(std::move(part));
  }
  // A network path needs "UNC", server and share; "\\server" alone fails here.
  if (unc && walked.size() < 3) Fail(kErrPathNotFound, "incomplete network path", path);
  fs::path out = root_;
  // Each step looks at the real directory, so later components are matched inside the host entry
  // the earlier ones resolved to.
  for (const auto& part : walked) out = MatchEntry(out, part);
  return out;
}

bool SimFileSystem::FileExists(std::u16string_view path) const {
  std::error_code ec;
  // Resolve throws for malformed paths; the existence checks report those as false.
  try {
    return fs::is_regular_file(Resolve(path), ec);
  } catch (const PlatformError&) {
    return false;
  }
}

bool SimFileSystem::FolderExists(std::u16string_view path) const {
  std::error_code ec;
  try {
    return fs::is_directory(Resolve(path), ec);
  } catch (const PlatformError&) {
    return false;
  }
}

std::string SimFileSystem::ReadBytes(std::u16string_view path) const {
  return ReadHead(path, std::string::npos);
}

std::string SimFileSystem::ReadHead(std::u16string_view path, size_t count) const {
  const auto host = Resolve(path);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) Fail(kErrFileNotFound, "file not found", path);
  if (readLocked_.count(host)) Fail(kErrPermissionDenied, "the file is locked by another program", path);
  std::ifstream in(host, std::ios::binary);
  if (!in) Fail(kErrPermissionDenied, "cannot open", path);
  std::string bytes;
  // npos reads the whole file; otherwise at most `count` bytes are read and the string is shrunk
  // to what arrived, so a shorter file returns fewer bytes without error.
  if (count == std::string::npos) {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    bytes.resize(count);
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) Fail(kErrPathAccess, "cannot read", path);
  return bytes;
}

void SimFileSystem::SetReadLocked(std::u16string_view path, bool locked) {
  if (locked) {
    readLocked_.insert(Resolve(path));
  } else {
    readLocked_.erase(Resolve(path));
  }
}

platform::FileStamp SimFileSystem::Stamp(std::u16string_view path) const {
  const auto host = Resolve(path);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) Fail(kErrFileNotFound, "file not found", path);
  const auto size = fs::file_size(host, ec);
  const auto time = fs::last_write_time(host, ec);
  struct stat st {};
  if (ec || ::stat(host.c_str(), &st) != 0) Fail(kErrPathAccess, "cannot read", path);
  // The host inode is part of the stamp, so a file replaced by another under the same name, size
  // and time still gives a different stamp.
  return {static_cast<uint64_t>(size), static_cast<int64_t>(time.time_since_epoch().count()),
          static_cast<uint64_t>(st.st_ino)};
}

namespace {

void WriteHost(const fs::path& host, std::string_view bytes, std::ios::openmode mode,
               std::u16string_view path) {
  std::error_code ec;
  if (!fs::is_directory(host.parent_path(), ec)) Fail(kErrPathNotFound, "path not found", path);
  if (fs::is_directory(host, ec)) Fail(kErrPathAccess, "is a folder", path);
  std::ofstream out(host, std::ios::binary | mode);
  if (!out) Fail(kErrPermissionDenied, "permission denied", path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) Fail(kErrPathAccess, "cannot write", path);
}

}  // namespace

uint32_t SimFileSystem::AttributesOf(const fs::path& host) const {
  std::error_code ec;
  const bool folder = fs::is_directory(host, ec);
  const auto it = attributes_.find(host);
  // Without a stored entry a file defaults to archive and a folder to nothing; the reparse and
  // directory bits come from the host every time, whatever is stored.
  uint32_t bits = it != attributes_.end() ? it->second : folder ? 0u : uint32_t{platform::kAttrArchive};
  if (fs::is_symlink(host, ec)) bits |= platform::kAttrReparsePoint;
  return folder ? bits | platform::kAttrDirectory : bits;
}

void SimFileSystem::CheckWritable(const fs::path& host, std::u16string_view path, bool readOnlyToo) const {
  // The parent's write-denied check applies even to a new file; the read-only and in-use checks
  // only to one that exists. readOnlyToo false lets RenameFile move a read-only source.
  if (writeDenied_.count(host.parent_path())) Fail(kErrPermissionDenied, "access denied", path);
  std::error_code ec;
  if (!fs::exists(host, ec)) return;
  if (readOnlyToo && (AttributesOf(host) & platform::kAttrReadOnly))
    Fail(kErrPermissionDenied, "read-only", path);
  if (inUse_.count(host)) Fail(kErrPermissionDenied, "in use by a program", path);
}

void SimFileSystem::CheckNotBlocked(std::u16string_view path) const {
  if (tempBlocked_ && platform::IsTemporaryPath(path))
    Fail(kErrPermissionDenied, "temporary file blocked", path);
  // Resolve can throw, so it is only reached when some folder has been made unwritable.
  if (!unwritableFolders_.empty() && unwritableFolders_.count(Resolve(path).parent_path()))
    Fail(kErrPermissionDenied, "the folder is not writable", path);
}

void SimFileSystem::SetFolderWritable(std::u16string_view folder, bool writable) {
  if (writable) {
    unwritableFolders_.erase(Resolve(folder));
  } else {
    unwritableFolders_.insert(Resolve(folder));
  }
}

uintmax_t SimFileSystem::SizeOf(const fs::path& host) const {
  std::error_code ec;
  const auto size = fs::is_regular_file(host, ec) ? fs::file_size(host, ec) : 0;
  return ec ? 0 : size;
}

void SimFileSystem::Store(const fs::path& host, std::string_view bytes, bool append,
                          std::u16string_view path) {
  const auto mode = append ? std::ios::app : std::ios::trunc;
  if (!free_) return WriteHost(host, bytes, mode, path);
  // Replacing a file gives its bytes back before the new ones take space.
  const uintmax_t room = *free_ + (append ? 0 : SizeOf(host));
  if (bytes.size() <= room) {
    WriteHost(host, bytes, mode, path);
    free_ = room - bytes.size();
    return;
  }
  WriteHost(host, bytes.substr(0, static_cast<size_t>(room)), mode, path);
  free_ = 0;
  Fail(kErrDiskFull, "disk full", path);
}

void SimFileSystem::WriteBytes(std::u16string_view path, std::string_view bytes) {
  CheckNotBlocked(path);
  const auto host = Resolve(path);
  CheckWritable(host, path);
  Store(host, bytes, false, path);
}

void SimFileSystem::DeleteFile(std::u16string_view path) {
  const auto host = Resolve(path);
  std::error_code ec;
  // A link to a file, or one whose target is gone, is deleted as the link itself.
  const bool link = fs::is_symlink(host, ec) && !fs::is_directory(host, ec);
  if (!link && !fs::is_regular_file(host, ec)) Fail(kErrFileNotFound, "file not found", path);
  CheckWritable(host, path);
  // The size is read before removal, after which it cannot be, and is then credited back to the
  // free space.
  const uintmax_t size = SizeOf(host);
  if (!fs::remove(host, ec) || ec) Fail(kErrPermissionDenied, "cannot delete", path);
  if (free_) *free_ += size;
  attributes_.erase(host);
}

void SimFileSystem::RenameFile(std::u16string_view from, std::u16string_view to) {
  const auto src = Resolve(from);
  const auto dst = Resolve(to);
  std::error_code ec;
  if (!fs::is_regular_file(src, ec)) Fail(kErrFileNotFound, "file not found", from);
  if (!fs::is_directory(dst.parent_path(), ec)) Fail(kErrPathNotFound, "path not found", to);
  if (fs::is_directory(dst, ec)) Fail(kErrPathAccess, "is a folder", to);
  // A read-only file may be renamed, not replaced.
  CheckWritable(src, from, false);
  if (src != dst) CheckWritable(dst, to);
  CheckNotBlocked(to);
  // The replaced file's size is measured before rename overwrites it; renaming onto itself frees
  // nothing and keeps attributes as they are.
  const uintmax_t replaced = src != dst ? SizeOf(dst) : 0;
  fs::rename(src, dst, ec);
  if (ec) Fail(kErrPermissionDenied, "cannot rename to " + Utf8(to), from);
  if (src == dst) return;
  if (free_) *free_ += replaced;
  const auto it = attributes_.find(src);
  // Any attributes stored for the replaced destination go; the source's, if stored, move to the
  // new name.
  attributes_.erase(dst);
  if (it != attributes_.end()) {
    attributes_[dst] = it->second;
    attributes_.erase(src);
  }
}

void SimFileSystem::CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite) {
  const auto src = Resolve(from);
  const auto dst = Resolve(to);
  std::error_code ec;
  if (!fs::is_regular_file(src, ec)) Fail(kErrFileNotFound, "file not found", from);
  if (!overwrite && fs::exists(dst, ec)) Fail(kErrFileExists, "file already exists", to);
  if (!fs::is_directory(dst.parent_path(), ec)) Fail(kErrPathNotFound, "path not found", to);
  CheckWritable(dst, to);
  CheckNotBlocked(to);
  // The copy must fit in free space plus what the replaced destination gives back: free 10, source
  // 50, destination 45 passes (50 ≤ 55) and leaves 5. The budget is charged before the copy runs.
  if (free_ && SizeOf(src) > *free_ + SizeOf(dst)) Fail(kErrDiskFull, "disk full", to);
  if (free_) *free_ = *free_ + SizeOf(dst) - SizeOf(src);
  fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
  if (ec) Fail(kErrPermissionDenied, "cannot copy to " + Utf8(to), from);
  // The copy takes the source's attributes, as CopyFile does.
  attributes_.erase(dst);
  if (const auto it = attributes_.find(src); it != attributes_.end()) attributes_[dst] = it->second;
}

void SimFileSystem::CreateFolder(std::u16string_view path) {
  std::error_code ec;
  fs::create_directories(Resolve(path), ec);
  if (ec) Fail(kErrPathNotFound, "cannot create folder", path);
}

std::u16string SimFileSystem::WindowsPath(const fs::path& host, bool shortNames) const {
  std::vector<fs::path> chain;
  // Climbs from the host path to just below root_, so after reversing chain[0] is the drive-letter
  // folder or "UNC".
  for (fs::path p = host; p != root_ && p.has_relative_path() && p != p.parent_path(); p = p.parent_path())
    chain.push_back(p);
  if (chain.empty()) return u"";
  std::reverse(chain.begin(), chain.end());
  const std::u16string top = FromUtf8(chain[0].filename().string());
  // "C" becomes "C:" and "UNC" becomes "\\"; because that ends in a backslash no separator is
  // added before the server, so root/UNC/srv/share/f gives "\\srv\share\f".
  std::u16string out = top == u"UNC" ? u"\\\\" : top + u":";
  for (size_t i = 1; i < chain.size(); ++i) {
    std::u16string name = FromUtf8(chain[i].filename().string());
    // The server and share of a network path keep their names.
    if (shortNames && !(top == u"UNC" && i < 3))
      for (const auto& [path, shortName] : ShortNames(chain[i].parent_path()))
        if (path == chain[i]) name = shortName;
    if (!out.ends_with(u'\\')) out += u'\\';
    out += name;
  }
  // A bare drive gives "C:\" rather than "C:".
  if (chain.size() == 1) out += u'\\';
  return out;
}

std::u16string SimFileSystem::LongPathName(std::u16string_view path) const {
  try {
    const fs::path host = Resolve(path);
    std::error_code ec;
    if (!fs::exists(host, ec)) return std::u16string(path);
    std::u16string out = WindowsPath(host, false);
    // A trailing separator on the input is kept on the result.
    if (!path.empty() && IsSep(path.back()) && !out.ends_with(u'\\')) out += u'\\';
    return out;
  } catch (const PlatformError&) {
    return std::u16string(path);
  }
}

std::u16string SimFileSystem::ShortPathName(std::u16string_view path) const {
  try {
    const fs::path host = Resolve(path);
    std::error_code ec;
    if (!fs::exists(host, ec)) return std::u16string(path);
    return WindowsPath(host, true);
  } catch (const PlatformError&) {
    return std::u16string(path);
  }
}

std::vector<std::u16string> SimFileSystem::ListFolder(std::u16string_view path) const {
  const auto host = Resolve(path);
  std::error_code ec;
  if (!fs::is_directory(host, ec)) Fail(kErrPathNotFound, "path not found", path);
  std::vector<std::u16string> names;
  for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(FromUtf8(it->path().filename().string()));
  }
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return LCase(a) < LCase(b); });
  return names;
}

void SimFileSystem::RemoveFolder(std::u16string_view path) {
  const auto host = Resolve(path);
  std::error_code ec;
  if (!fs::is_directory(host, ec)) Fail(kErrPathNotFound, "path not found", path);
  // The root and each drive folder directly under it can never be removed.
  if (host == root_ || host.parent_path() == root_) Fail(kErrPathAccess, "a drive cannot be removed", path);
  // A linked folder goes as the link, whatever its target holds.
  if (!fs::is_symlink(host, ec) && !fs::is_empty(host, ec)) Fail(kErrPathAccess, "folder not empty", path);
  if (AttributesOf(host) & platform::kAttrReadOnly) Fail(kErrPathAccess, "read-only folder", path);
  if (!fs::remove(host, ec) || ec) Fail(kErrPathAccess, "cannot remove folder", path);
  attributes_.erase(host);
}

uint32_t SimFileSystem::GetAttributes(std::u16string_view path) const {
  const auto host = Resolve(path);
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone is still found.
  if (!fs::exists(fs::symlink_status(host, ec))) Fail(kErrFileNotFound, "file not found", path);
  return AttributesOf(host);
}

void SimFileSystem::SetAttributes(std::u16string_view path, uint32_t attributes) {
  const auto host = Resolve(path);
  std::error_code ec;
  if (!fs::exists(host, ec)) Fail(kErrFileNotFound, "file not found", path);
  // Only the four settable bits are stored; directory and reparse bits are always taken from the
  // host by AttributesOf.
  attributes_[host] = attributes & (platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrSystem |
                                    platform::kAttrArchive);
}

void SimFileSystem::SetWriteDenied(std::u16string_view folder, bool denied) {
  auto host = Resolve(folder);
  if (!host.has_filename()) host = host.parent_path();  // given with a trailing backslash
  if (denied)
    writeDenied_.insert(host);
  else
    writeDenied_.erase(host);
}

void SimFileSystem::SetInUse(std::u16string_view path, bool inUse) {
  const auto host = Resolve(path);
  if (inUse) {
    // Uses are counted: each SetInUse(true) needs its own SetInUse(false) before InUse turns
    // false, and an extra false on a path not in use does nothing.
    ++inUse_[host];
  } else if (const auto it = inUse_.find(host); it != inUse_.end() && --it->second == 0) {
    inUse_.erase(it);
  }
}

bool SimFileSystem::InUse(std::u16string_view path) const {
  try {
    return inUse_.count(Resolve(path)) > 0;
  } catch (const PlatformError&) {
    return false;
  }
}

}  // namespace tarnwick::sim

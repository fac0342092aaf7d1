/*
 * Keeps the simulated registry as two in-memory key trees, one for the user and one for the
 * machine, and saves them to the host file described in the header. Reading goes through Parse,
 * which builds fresh trees and swaps them in only when every line is valid. Writing goes through
 * Serialize and the recursive Write, which emit each key as a KEY line followed by its SZ and
 * DWORD lines, with Escape and Unescape converting names and text. Each mutating method first
 * checks that the key exists and that the caller may write, then makes its change inside Commit,
 * which saves the file and restores both trees if the save fails.
 */
#include "platform/sim/sys/SimRegistry.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/sys/SimRegistryView.h"

namespace tarnwick::sim {

using platform::sys::RegistryRoot;
using platform::sys::RegistryValue;

namespace {

// The first line every file must start with; Parse rejects any other first line, and Serialize
// writes it first.
constexpr std::string_view kHeader = "TARNWICK-REGISTRY\t1";

// Splits on backslashes and drops empty parts, so leading, trailing or doubled separators do not
// matter: u"\\A\\\\B\\" gives {A, B}, and an empty path gives no parts, which callers read as the
// root itself.
std::vector<std::u16string_view> PathParts(std::u16string_view path) {
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Text is kept as UTF-8, except where ToUtf8 could not carry a unit or where a unit would clash
// with the format. Controls, including TAB and newline, are escaped so they cannot split fields or
// records. "%" is escaped so it cannot be mistaken for an escape, and a lone surrogate is escaped
// as well. For example, u"50%" becomes "50%0025", and a newline becomes "%000A".
std::string Escape(std::u16string_view text) {
  std::u16string plain;
  std::string out;
  // Pending plain text is converted before each escape is appended, so the output keeps the units
  // in their order.
  auto flush = [&] {
    out += ToUtf8(plain);
    plain.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // A valid high-then-low surrogate pair is kept as plain text so that it becomes one four-byte
    // UTF-8 character; each half on its own is escaped below.
    bool pair = IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1]);
    if (pair) {
      plain += c;
      plain += text[++i];
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == u'%' || IsHigh(c) || IsLow(c)) {
      flush();
      // Holds "%" plus four hex digits plus the terminator.
      char buf[6];
      std::snprintf(buf, sizeof buf, "%%%04X", static_cast<unsigned>(c));
      out += buf;
    } else {
      plain += c;
    }
  }
  flush();
  return out;
}

// Accepts both cases, although Escape writes only upper-case digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Checks only the lead-byte and continuation-byte pattern, so that FromUtf8 is never handed a
// truncated or malformed sequence.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // A multi-byte sequence must have all its continuation bytes before the end of the string.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// nullopt for a bad escape or bytes that are not UTF-8.
std::optional<std::u16string> Unescape(std::string_view s) {
  std::u16string out;
  size_t i = 0;
  while (i < s.size()) {
    size_t pct = s.find('%', i);
    std::string_view run = s.substr(i, pct == std::string_view::npos ? std::string_view::npos : pct - i);
    if (!ValidUtf8(run)) return std::nullopt;
    out += FromUtf8(run);
    if (pct == std::string_view::npos) break;
    // An escape needs the "%" and four more characters; a "%" too close to the end is damage.
    if (pct + 5 > s.size()) return std::nullopt;
    unsigned v = 0;
    for (size_t k = 1; k <= 4; ++k) {
      int d = HexDigit(s[pct + k]);
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<unsigned>(d);
    }
    out += static_cast<char16_t>(v);
    i = pct + 5;
  }
  return out;
}

// The return type follows the constness of K, so the const and non-const Find can share this one
// linear, case-insensitive search.
template <class K>
auto FindChild(K& key, std::u16string_view name) -> decltype(&key.subKeys[0]) {
  for (auto& k : key.subKeys)
    if (EqualsNoCase(k.name, name)) return &k;
  return nullptr;
}

// Writes the key before its values and sub-keys, building each child's full path by appending its
// name. Every key, including an empty one, gets its own KEY line, so Parse recreates the tree
// exactly.
void Write(const SimRegistry::Key& key, const std::u16string& path, std::string& out) {
  out += "KEY\t" + Escape(path) + "\n";
  for (const auto& [name, value] : key.values) {
    if (const auto* text = std::get_if<std::u16string>(&value))
      out += "SZ\t" + Escape(name) + "\t" + Escape(*text) + "\n";
    else
      out += "DWORD\t" + Escape(name) + "\t" + std::to_string(std::get<int32_t>(value)) + "\n";
  }
  for (const auto& sub : key.subKeys) Write(sub, path + u"\\" + sub.name, out);
}

// The message names the line with 1 as the first line of the file.
[[noreturn]] void Damaged(const std::filesystem::path& file, size_t line, const std::string& why) {
  throw PlatformError(kErrBadFileFormat, "registry file " + file.string() + " is damaged at line " +
                                             std::to_string(line) + ": " + why);
}

}  // namespace

// A missing file gives an empty registry; the file is not created until the first change is
// committed through Commit.
SimRegistry::SimRegistry(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) throw PlatformError(kErrPathAccess, "registry file " + file_.string() + " cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // On a damaged file Parse throws before it assigns anything, so construction fails and the file
  // is not touched.
  Parse(text.str());
}

// Stray carriage returns are stripped, so files with CRLF line endings read the same as LF files.
void SimRegistry::Parse(const std::string& text) {
  std::vector<std::string_view> lines;
  std::string_view all(text);
  // A final newline ends the loop without adding an empty trailing line.
  while (!all.empty()) {
    size_t nl = all.find('\n');
    std::string_view line = all.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    all.remove_prefix(nl + 1);
  }
  if (lines.empty() || lines[0] != kHeader) Damaged(file_, 1, "not a registry file of version 1");
  // New trees are built here so that a damaged file leaves the object's own trees unchanged.
  Key user{currentUser_.name, {}, {}};
  Key machine{localMachine_.name, {}, {}};
  Key* current = nullptr;
  // Holds each key's upper-cased path with a separator after every part, so two KEY lines
  // differing only in case or separators count as a duplicate. A key that was created only as the
  // parent of an earlier line is not in this set and may still get its own line.
  std::set<std::u16string> seen;
  for (size_t n = 1; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    if (line.empty()) continue;
    std::vector<std::string_view> f;
    // Escape encodes TAB, so a raw TAB only ever separates fields; "SZ\t\tx" gives three fields,
    // the middle one being the empty default-value name.
    for (size_t start = 0;;) {
      size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (f[0] == "KEY" && f.size() == 2) {
      auto path = Unescape(f[1]);
      if (!path) Damaged(file_, n + 1, "bad text in the key path");
      auto parts = PathParts(*path);
      if (parts.empty()) Damaged(file_, n + 1, "empty key path");
      Key* root = EqualsNoCase(parts[0], user.name)      ? &user
                  : EqualsNoCase(parts[0], machine.name) ? &machine
                                                         : nullptr;
      if (root == nullptr) Damaged(file_, n + 1, "unknown root key");
      std::u16string full;
      for (auto p : parts) full += UCase(p) + u"\\";
      if (!seen.insert(full).second) Damaged(file_, n + 1, "the key appears twice");
      // Each KEY line walks down again from its root, because adding siblings to a subKeys vector
      // can move the keys held there.
      current = root;
      for (size_t i = 1; i < parts.size(); ++i) {
        Key* child = FindChild(*current, parts[i]);
        if (child == nullptr) {
          current->subKeys.push_back({std::u16string(parts[i]), {}, {}});
          child = &current->subKeys.back();
        }
        current = child;
      }
    } else if ((f[0] == "SZ" || f[0] == "DWORD") && f.size() == 3) {
      if (current == nullptr) Damaged(file_, n + 1, "a value before the first key");
      auto name = Unescape(f[1]);
      if (!name) Damaged(file_, n + 1, "bad text in the value name");
      for (const auto& v : current->values)
        if (EqualsNoCase(v.first, *name)) Damaged(file_, n + 1, "the value appears twice");
      if (f[0] == "SZ") {
        auto value = Unescape(f[2]);
        if (!value) Damaged(file_, n + 1, "bad text in the value");
        current->values.emplace_back(*name, *value);
      } else {
        int32_t number = 0;
        // from_chars accepts a leading "-" but not "+". A value outside the int32_t range, or any
        // text left after the digits, is damage.
        auto [end, err] = std::from_chars(f[2].data(), f[2].data() + f[2].size(), number);
        if (err != std::errc() || end != f[2].data() + f[2].size() || f[2].empty())
          Damaged(file_, n + 1, "bad 32-bit number");
        current->values.emplace_back(*name, number);
      }
    } else {
      // Field counts are checked strictly, so a known record with too few or too many fields also
      // lands here.
      Damaged(file_, n + 1, "unknown record");
    }
  }
  currentUser_ = std::move(user);
  localMachine_ = std::move(machine);
}

SimRegistry SimRegistry::FromText(const std::string& text) {
  SimRegistry reg;
  reg.Parse(text);
  return reg;
}

// Writes the user's tree before the machine's; Parse accepts the two trees in either order.
std::string SimRegistry::Serialize() const {
  std::string out(kHeader);
  out += "\n";
  Write(currentUser_, currentUser_.name, out);
  Write(localMachine_, localMachine_.name, out);
  return out;
}

template <class Change>
auto SimRegistry::Commit(Change&& change) {
  if (file_.empty()) return change();
  Key user = currentUser_;
  Key machine = localMachine_;
  auto result = change();
  std::filesystem::path temp = file_;
  temp += ".new";
  bool written = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    std::string text = Serialize();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    written = static_cast<bool>(out);
  }
  std::error_code ec;
  if (written) std::filesystem::rename(temp, file_, ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    currentUser_ = std::move(user);
    localMachine_ = std::move(machine);
    throw PlatformError(kErrPathAccess, "registry file " + file_.string() + " cannot be written");
  }
  return result;
}

SimRegistry::Key* SimRegistry::Find(RegistryRoot root, std::u16string_view path) {
  // Delegates to the const overload so that there is only one lookup.
  return const_cast<Key*>(std::as_const(*this).Find(root, path));
}

// The classes root is searched inside the machine's tree under Software\Classes. For example,
// (kClassesRoot, u"CLSID\\{x}") walks Software, Classes, CLSID and then {x}. An empty path returns
// the root key itself.
const SimRegistry::Key* SimRegistry::Find(RegistryRoot root, std::u16string_view path) const {
  const Key* key = root == RegistryRoot::kCurrentUser ? &currentUser_ : &localMachine_;
  std::vector<std::u16string_view> parts;
  if (root == RegistryRoot::kClassesRoot) parts = {u"Software", u"Classes"};
  for (auto p : PathParts(path)) parts.push_back(p);
  for (auto p : parts) {
    key = FindChild(*key, p);
    if (key == nullptr) return nullptr;
  }
  return key;
}

// Works like Find but adds each missing part with the case given by the caller; an existing part
// keeps its stored case. The key pointer is taken again at each step, because pushing into a
// subKeys vector can move the keys held there.
SimRegistry::Key& SimRegistry::Create(RegistryRoot root, std::u16string_view path) {
  Key* key = root == RegistryRoot::kCurrentUser ? &currentUser_ : &localMachine_;
  std::vector<std::u16string_view> parts;
  if (root == RegistryRoot::kClassesRoot) parts = {u"Software", u"Classes"};
  for (auto p : PathParts(path)) parts.push_back(p);
  for (auto p : parts) {
    Key* child = FindChild(*key, p);
    if (child == nullptr) {
      key->subKeys.push_back({std::u16string(p), {}, {}});
      child = &key->subKeys.back();
    }
    key = child;
  }
  return *key;
}

// Every root other than the current user's counts as the machine's. No callback means machine keys
// are always writable.
void SimRegistry::CheckWritable(RegistryRoot root) const {
  if (root != RegistryRoot::kCurrentUser && machineWritable_ && !machineWritable_())
    throw PlatformError(kErrPermissionDenied, "the machine's registry keys need administrator rights");
}

void SimRegistry::CreateKey(RegistryRoot root, std::u16string_view path) {
  // Asking to create a key that already exists returns here, so it needs neither write rights nor
  // a write to the file.
  if (Find(root, path) != nullptr) return;
  CheckWritable(root);
  Commit([&] {
    Create(root, path);
    return true;
  });
}

bool SimRegistry::KeyExists(RegistryRoot root, std::u16string_view path) const {
  return Find(root, path) != nullptr;
}

bool SimRegistry::KeyExistsInOtherView(RegistryRoot root, std::u16string_view path) const {
  const auto place = SimRegistryView::SixtyFourBitPlace(root, path);
  return KeyExists(place.root, place.path);
}

void SimRegistry::SetValue(RegistryRoot root, std::u16string_view path, std::u16string_view name,
                           const RegistryValue& value) {
  // A missing key is reported before rights are checked.
  if (Find(root, path) == nullptr) throw PlatformError(kErrPathNotFound, "registry key not found");
  CheckWritable(root);
  Commit([&] {
    // The key is looked up again inside the change, so the reference is taken after Commit has
    // copied the trees.
    Key& key = *Find(root, path);
    // Setting an existing name overwrites the value where it is and keeps the name's original
    // case. A new name is added at the end, which keeps values in the order they were first set.
    for (auto& v : key.values)
      if (EqualsNoCase(v.first, name)) {
        v.second = value;
        return true;
      }
    key.values.emplace_back(std::u16string(name), value);
    return true;
  });
}

std::optional<RegistryValue> SimRegistry::GetValue(RegistryRoot root, std::u16string_view path,
                                                   std::u16string_view name) const {
  const Key* key = Find(root, path);
  if (key == nullptr) return std::nullopt;
  for (const auto& v : key->values)
    if (EqualsNoCase(v.first, name)) return v.second;
  return std::nullopt;
}

bool SimRegistry::DeleteKey(RegistryRoot root, std::u16string_view path) {
  // The path is split here because its last part is the child to remove from the parent.
  auto parts = PathParts(path);
  // A root itself cannot be deleted.
  if (parts.empty() || Find(root, path) == nullptr) return false;
  CheckWritable(root);
  std::u16string parentPath;
  // The parent path is rebuilt relative to the same root. For a key one level down, the parent
  // path is empty and Find returns the root, or Software\Classes for the classes root.
  for (size_t i = 0; i + 1 < parts.size(); ++i) parentPath += std::u16string(parts[i]) + u"\\";
  return Commit([&] {
    std::erase_if(Find(root, parentPath)->subKeys,
                  [&](const Key& k) { return EqualsNoCase(k.name, parts.back()); });
    return true;
  });
}

std::vector<std::u16string> SimRegistry::SubKeys(RegistryRoot root, std::u16string_view path) const {
  std::vector<std::u16string> out;
  if (const Key* key = Find(root, path))
    for (const auto& k : key->subKeys) out.push_back(k.name);
  // Sorting compares upper-cased copies, so names are ordered without regard to case but keep
  // their stored case; a missing key gives an empty list.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return UCase(a) < UCase(b); });
  return out;
}

std::vector<std::u16string> SimRegistry::ValueNames(RegistryRoot root, std::u16string_view path) const {
  std::vector<std::u16string> out;
  if (const Key* key = Find(root, path))
    for (const auto& v : key->values) out.push_back(v.first);
  return out;
}

}  // namespace tarnwick::sim

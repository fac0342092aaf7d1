// The session's verbs on the machine itself: starting programs of the add-in folder, writing and
// checking files, and checking the add-in's registration.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "base/winpath.h"

namespace tarnwick::sim {

namespace {

constexpr char16_t kWordAddinKey[] = u"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect";
constexpr char16_t kProgId[] = u"Quillon.Connect";

// Script text ("\n" between lines) as a Windows text file's.
std::u16string WindowsLines(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'\n') out += u'\r';
    out += c;
  }
  return out;
}

std::u16string QuotedArgument(const std::u16string& a) {
  return a.empty() || a.find_first_of(u" \t") != std::u16string::npos ? u"\"" + a + u"\"" : a;
}

}  // namespace

std::u16string SimSession::AddinPath(std::u16string_view file) const {
  std::u16string p(file);
  std::replace(p.begin(), p.end(), u'/', u'\\');
  if (p.size() >= 2 && (p[1] == u':' || p.substr(0, 2) == u"\\\\")) return p;
  return PathJoin(FolderOf(m_.sys.processes().ModuleFileName()), p);
}

std::optional<bool> SimSession::RunMachineVerb(const std::vector<std::u16string>& t) {
  const std::u16string& action = t[0];
  const auto need = [&](size_t low, size_t high) {
    if (t.size() < low + 1 || t.size() > high + 1)
      throw ScriptError(ToUtf8(action) + " takes " + std::to_string(low) +
                        (high > low ? " to " + std::to_string(high) : std::string()) + " argument(s)");
  };
  if (action == u"run") {
    if (t.size() < 2) throw ScriptError("run takes a program and its arguments");
    if (!m_.sys.processes().HasProgram(AddinPath(t[1])))
      throw ScriptError("no program the machine runs: " + ToUtf8(AddinPath(t[1])));
    std::u16string line = u"\"" + AddinPath(t[1]) + u"\"";
    for (size_t i = 2; i < t.size(); ++i) line += u" " + QuotedArgument(t[i]);
    m_.sys.processes().Shell(line, platform::sys::WindowStyle::kNormalFocus);
    m_.sys.processes().RunUntilIdle();
    return true;
  }
  if (action == u"write-file") {
    need(2, 2);
    const std::u16string path = AddinPath(t[1]);
    m_.files.CreateFolder(FolderOf(path));
    platform::WriteAnsiText(m_.files, m_.codePage, path, WindowsLines(t[2]));
    return true;
  }
  if (action == u"delete-file") {
    // delete-file PATH: the file is gone, as when another program or the teacher deleted it.
    need(1, 1);
    m_.files.DeleteFile(AddinPath(t[1]));
    return true;
  }
  if (action == u"link-folder") {
    // link-folder PATH TARGET: a folder link (a junction) at PATH to the existing folder TARGET.
    need(2, 2);
    const auto target = m_.files.Resolve(AddinPath(t[2]));
    const auto at = m_.files.Resolve(AddinPath(t[1]));
    std::error_code ec;
    if (!std::filesystem::is_directory(target, ec)) throw ScriptError("no folder " + ToUtf8(t[2]));
    std::filesystem::create_directory_symlink(target, at, ec);
    if (ec) throw ScriptError("cannot link " + ToUtf8(t[1]) + ": " + ec.message());
    return true;
  }
  if (action == u"expect-file") {
    need(1, 2);
    const std::u16string path = AddinPath(t[1]);
    if (t.size() == 2) {
      if (m_.files.FileExists(path) || m_.files.FolderExists(path)) return true;
      err_ << "expected a file or folder: " << ToUtf8(path) << "\n";
      return false;
    }
    if (!m_.files.FileExists(path)) {
      err_ << "expected a file: " << ToUtf8(path) << "\n";
      return false;
    }
    const std::u16string text = platform::ReadAnsiText(m_.files, m_.codePage, path);
    if (text == WindowsLines(t[2])) return true;
    err_ << "expected in " << ToUtf8(path) << ": " << ToUtf8(WindowsLines(t[2]))
         << "\n     got: " << ToUtf8(text) << "\n";
    return false;
  }
  if (action == u"expect-no-file") {
    need(1, 1);
    const std::u16string path = AddinPath(t[1]);
    if (!m_.files.FileExists(path) && !m_.files.FolderExists(path)) return true;
    err_ << "expected no file or folder: " << ToUtf8(path) << "\n";
    return false;
  }
  if (action == u"write-file-utf8") {
    // As another editor saves: UTF-8, with the byte-order mark when "bom" follows.
    need(2, 3);
    if (t.size() == 4 && t[3] != u"bom") throw ScriptError("write-file-utf8 takes PATH \"TEXT\" [bom]");
    const std::u16string path = AddinPath(t[1]);
    m_.files.CreateFolder(FolderOf(path));
    m_.files.WriteBytes(
        path, (t.size() == 4 ? std::string("\xEF\xBB\xBF") : std::string()) + ToUtf8(WindowsLines(t[2])));
    return true;
  }
  if (action == u"read-only" || action == u"writable") {
    need(1, 1);
    const std::u16string path = AddinPath(t[1]);
    const uint32_t bits = m_.files.GetAttributes(path) & ~uint32_t{platform::kAttrDirectory};
    m_.files.SetAttributes(path, action == u"read-only" ? bits | platform::kAttrReadOnly
                                                        : bits & ~uint32_t{platform::kAttrReadOnly});
    return true;
  }
  if (action == u"block-temp") {
    need(1, 1);
    if (t[1] != u"on" && t[1] != u"off") throw ScriptError("block-temp takes on or off");
    m_.files.SetTemporaryFilesBlocked(t[1] == u"on");
    return true;
  }
  if (action == u"disk-free") {
    need(1, 1);
    if (t[1] == u"off") {
      m_.files.SetFreeSpace(std::nullopt);
    } else {
      const std::string n = ToUtf8(t[1]);
      if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos)
        throw ScriptError("disk-free takes a number of bytes or off");
      m_.files.SetFreeSpace(std::stoull(n));
    }
    return true;
  }
  if (action == u"keep-file" || action == u"expect-file-kept") {
    need(1, 1);
    const std::u16string path = AddinPath(t[1]);
    if (action == u"keep-file") {
      keptFiles_[path] = m_.files.ReadBytes(path);
      return true;
    }
    const auto kept = keptFiles_.find(path);
    if (kept == keptFiles_.end())
      throw ScriptError("expect-file-kept needs keep-file first: " + ToUtf8(path));
    const std::string now = m_.files.FileExists(path) ? m_.files.ReadBytes(path) : std::string("(no file)");
    if (now == kept->second) return true;
    err_ << "expected " << ToUtf8(path) << " as kept (" << kept->second.size() << " bytes), got "
         << now.size() << " bytes\n";
    return false;
  }
  if (action == u"expect-file-has" || action == u"expect-file-lacks") {
    // The file's text (in the ANSI code page, or UTF-8 when saved so) holds TEXT, or does not.
    need(2, 2);
    const std::u16string path = AddinPath(t[1]);
    const std::string bytes = m_.files.FileExists(path) ? m_.files.ReadBytes(path) : std::string();
    const std::u16string text = platform::DecodeUserText(m_.codePage, bytes, m_.codePage.AnsiCodePage());
    const bool has = text.find(WindowsLines(t[2])) != std::u16string::npos;
    if (has == (action == u"expect-file-has")) return true;
    err_ << "expected " << ToUtf8(path) << (has ? " without: " : " with: ") << ToUtf8(t[2]) << "\n";
    return false;
  }
  if (action == u"expect-registered" || action == u"expect-not-registered") {
    need(0, 0);
    auto& registry = m_.sys.registry();
    const auto load =
        registry.GetValue(platform::sys::RegistryRoot::kCurrentUser, kWordAddinKey, u"LoadBehavior");
    const bool loads = load && std::holds_alternative<int32_t>(*load) && (std::get<int32_t>(*load) & 1) != 0;
    const bool classKey = registry.KeyExists(platform::sys::RegistryRoot::kClassesRoot, kProgId);
    const bool wordKey = registry.KeyExists(platform::sys::RegistryRoot::kCurrentUser, kWordAddinKey);
    if (action == u"expect-registered" ? loads && classKey : !wordKey && !classKey) return true;
    err_ << "expected the add-in "
         << (action == u"expect-registered" ? "registered to load" : "not registered")
         << ": Word's add-in key " << (wordKey ? "present" : "absent") << ", class " << ToUtf8(kProgId) << " "
         << (classKey ? "present" : "absent") << "\n";
    return false;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim

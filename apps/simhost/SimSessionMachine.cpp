// The session's verbs on the machine itself: starting programs of the add-in folder, the file
// verbs (read as every host reads them), what only a simulated machine can do to its disk, and
// checking the add-in's registration.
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
  if (const auto filed = files_.Run(t, err_)) return filed;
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
  if (action == u"windows-64bit") {
    need(0, 0);
    m_.sys.processes().SetWow64(true);
    return true;
  }
  if (action == u"deny-write") {
    need(1, 1);
    m_.files.SetWriteDenied(AddinPath(t[1]), true);
    return true;
  }
  if (action == u"expect-registered" || action == u"expect-not-registered") {
    // Without a bitness: the view of the Word that runs here, 32-bit Office.
    need(0, 1);
    if (t.size() == 2 && t[1] != u"32" && t[1] != u"64")
      throw ScriptError(ToUtf8(action) + " takes 32 or 64");
    auto& registry = t.size() == 2 && t[1] == u"64" ? m_.sys.registry64() : m_.sys.registry();
    const auto load =
        registry.GetValue(platform::sys::RegistryRoot::kCurrentUser, kWordAddinKey, u"LoadBehavior");
    const bool loads = load && std::holds_alternative<int32_t>(*load) && (std::get<int32_t>(*load) & 1) != 0;
    const bool classKey = registry.KeyExists(platform::sys::RegistryRoot::kClassesRoot, kProgId);
    const bool wordKey = registry.KeyExists(platform::sys::RegistryRoot::kCurrentUser, kWordAddinKey);
    if (action == u"expect-registered" ? loads && classKey : !wordKey && !classKey) return true;
    err_ << "expected the add-in "
         << (action == u"expect-registered" ? "registered to load" : "not registered")
         << (t.size() == 2 ? " in the " + ToUtf8(t[1]) + "-bit view" : std::string())
         << ": Word's add-in key " << (wordKey ? "present" : "absent") << ", class " << ToUtf8(kProgId) << " "
         << (classKey ? "present" : "absent") << "\n";
    return false;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim

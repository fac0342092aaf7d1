// The simulated machine itself: starting programs of the add-in folder, what only a simulated
// machine can do to its disk, and the add-in's registration.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "apps/simhost/AddinRegistrationReader.h"
#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "base/winpath.h"

namespace tarnwick::sim {

namespace {

// Quotes an argument only when it is empty or holds a space or tab. So "a b" becomes "\"a b\"",
// and an empty argument still stands on the command line as "\"\"". Quotes inside the argument are
// left as they are.
std::u16string QuotedArgument(const std::u16string& a) {
  return a.empty() || a.find_first_of(u" \t") != std::u16string::npos ? u"\"" + a + u"\"" : a;
}

}  // namespace

std::u16string SimSession::AddinPath(std::u16string_view file) const {
  std::u16string p(file);
  std::replace(p.begin(), p.end(), u'/', u'\\');
  // Slashes become backslashes first. A drive path like "C:\x" or a UNC path starting "\\" is kept
  // as is. Anything else is joined to the folder of the running module, so "help/a.chm" becomes
  // that folder plus "help\a.chm".
  if (p.size() >= 2 && (p[1] == u':' || p.substr(0, 2) == u"\\\\")) return p;
  return PathJoin(FolderOf(m_.sys.processes().ModuleFileName()), p);
}

void SimSession::RunProgram(const std::u16string& program, const std::vector<std::u16string>& arguments) {
  // Only programs registered with the simulated processes can start. The program is always quoted,
  // and the machine runs until idle so its start-up work has run before the next step.
  if (!m_.sys.processes().HasProgram(program))
    throw ScriptError("no program the machine runs: " + ToUtf8(program));
  std::u16string line = u"\"" + program + u"\"";
  for (const std::u16string& a : arguments) line += u" " + QuotedArgument(a);
  m_.sys.processes().Shell(line, platform::sys::WindowStyle::kNormalFocus);
  m_.sys.processes().RunUntilIdle();
}

std::u16string SimSession::ShortPathName(const std::u16string& path) { return m_.files.ShortPathName(path); }

void SimSession::LinkFolder(const std::u16string& at, const std::u16string& target) {
  // A folder link (a junction) at AT to the existing folder TARGET.
  const auto to = m_.files.Resolve(target);
  const auto link = m_.files.Resolve(at);
  std::error_code ec;
  if (!std::filesystem::is_directory(to, ec)) throw ScriptError("no folder " + ToUtf8(target));
  std::filesystem::create_directory_symlink(to, link, ec);
  if (ec) throw ScriptError("cannot link " + ToUtf8(at) + ": " + ec.message());
}

void SimSession::BlockTemporaryFiles(bool blocked) { m_.files.SetTemporaryFilesBlocked(blocked); }
void SimSession::LimitFreeSpace(std::optional<uint64_t> bytes) { m_.files.SetFreeSpace(bytes); }
void SimSession::BeWindows64() { m_.sys.processes().SetWow64(true); }
void SimSession::RunWithFullAdministratorToken() { m_.sys.processes().SetFullAdministratorToken(true); }
// Both variables are set, so whichever one a program reads names the same folder.
void SimSession::SetTemporaryFolder(const std::u16string& folder) {
  m_.sys.processes().SetEnviron(u"TEMP", folder);
  m_.sys.processes().SetEnviron(u"TMP", folder);
}
void SimSession::DenyWrite(const std::u16string& folder) { m_.files.SetWriteDenied(folder, true); }

// Reads the registration from the simulated system through the shared reader, passing bits through
// unchanged.
SessionHost::Registration SimSession::ReadRegistration(std::optional<int> bits) {
  return ReadAddinRegistration(m_.sys, bits);
}

}  // namespace tarnwick::sim

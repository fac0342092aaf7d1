// The session's check of the help: the help viewer was started on the add-in folder's help file
// (and on a page of it), and that file is there and holds the page.
#include <algorithm>
#include <ostream>

#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "resources/chm/ChmDirectory.h"

namespace tarnwick::sim {

namespace {

constexpr char16_t kHelpFile[] = u"Velmora3.0使用帮助.chm";

}  // namespace

bool SimSession::HelpShown(const std::u16string& page) {
  const std::u16string file = AddinPath(kHelpFile);
  const auto& started = m_.sys.processes().Started();
  const std::u16string line = started.empty() ? std::u16string() : started.back().commandLine;
  const auto args = SimProcesses::SplitCommandLine(line);
  const std::u16string wanted = page.empty() ? file : file + u"::/" + page;
  if (args.size() != 2 || !EqualsNoCase(args[0], u"hh.exe") || args[1] != wanted) {
    Errors() << "expected the help viewer on " << ToUtf8(wanted) << "\n     got: " << ToUtf8(line) << "\n";
    return false;
  }
  if (!m_.files.FileExists(file)) {
    Errors() << "the help file is missing: " << ToUtf8(file) << "\n";
    return false;
  }
  if (page.empty()) return true;
  std::vector<std::string> names;
  try {
    names = ChmDirectoryNames(m_.files.ReadBytes(file));
  } catch (const ChmFormatError& e) {
    Errors() << ToUtf8(file) << ": " << e.what() << "\n";
    return false;
  }
  if (std::find(names.begin(), names.end(), "/" + ToUtf8(page)) != names.end()) return true;
  Errors() << "the help file has no page " << ToUtf8(page) << "\n";
  return false;
}

}  // namespace tarnwick::sim

// Any bytes as a deletion list: every entry that is not refused names a place strictly inside
// the program folder, as the file system itself resolves it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/error.h"
#include "base/text.h"
#include "base/winpath.h"
#include "installer/clsUnstall.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sim::SimCodePage cp;
  // Only resolves: nothing is written under its root.
  static sim::SimFileSystem fs(std::filesystem::temp_directory_path() / "tarnwick-fuzz-killlist");
  static const std::u16string dir = u"C:\\Program Files\\Velmora\\";
  static const auto folder = fs.Resolve(dir).string() + "/";
  const std::u16string text = cp.FromAnsi(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& line : Split(text, u"\n")) {
    const ListEntry e = JudgeListEntry(dir, line);
    if (e.kind != ListEntry::kFile && e.kind != ListEntry::kFolder) continue;
    // A pattern matches names in its own folder only: that folder must be the program's or below.
    const bool pattern = platform::HasWildcard(FileNameOf(e.path));
    std::string resolved;
    try {
      resolved = fs.Resolve(pattern ? FolderOf(e.path) : e.path).string() + (pattern ? "/" : "");
    } catch (const PlatformError&) {
      continue;  // Windows would reject the name: nothing is deleted
    }
    if (resolved.size() < folder.size() + (pattern ? 0 : 1) ||
        resolved.compare(0, folder.size(), folder) != 0)
      std::abort();
  }
  return 0;
}

// The update page's text, whatever the site sends: the version it names and that version as a
// number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "commands/frmUpdate.h"
#include "platform/pcre2/Pcre2Regex.h"
#include "services/clsRegx.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::Pcre2RegexEngine engine;
  static clsRegx regx(engine);
  const std::u16string page = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::u16string version = frmUpdate::VersionOfPage(regx, page);
  if (version.size() > page.size()) std::abort();
  frmUpdate::VersionNumber(version);
  return 0;
}

// Any bytes as a combo list file: reading never fails, every line is at most 80 characters, holds
// no line end, and is text the code page can hold again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/Combo.h"
#include "platform/sim/SimCodePage.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sim::SimCodePage cp;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::u16string& line : controls::Combo::ReadListLines(bytes, cp)) {
    if (line.size() > controls::Combo::kMaxLineLength) std::abort();
    if (line.find_first_of(u"\r\n") != std::u16string::npos) std::abort();
    if (cp.FromAnsi(cp.ToAnsi(line)) != line) std::abort();
  }
  return 0;
}

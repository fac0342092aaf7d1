// Decoding any text never fails, and encoding then decoding gives back what the code page keeps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "platform/sim/SimCodePage.h"
#include "services/modBase.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sim::SimCodePage cp;
  const std::u16string text = FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  Base64Decode(cp, text);
  const std::u16string kept = cp.FromAnsi(cp.ToAnsi(text));
  if (Base64Decode(cp, Base64Encode(cp, kept)) != cp.FromAnsi(cp.ToAnsi(kept))) std::abort();
  return 0;
}

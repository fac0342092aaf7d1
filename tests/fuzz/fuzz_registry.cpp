// The registry file reader: any bytes are read or refused as damaged, and what is read writes
// back to text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/error.h"
#include "platform/sim/sys/SimRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    auto reg = tarnwick::sim::SimRegistry::FromText(text);
    std::string once = reg.Serialize();
    if (tarnwick::sim::SimRegistry::FromText(once).Serialize() != once) std::abort();
  } catch (const tarnwick::PlatformError&) {
  }
  return 0;
}

// Reading the directory of any bytes either lists names or refuses them; it never reads outside.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "resources/chm/ChmDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tarnwick::ChmDirectoryNames(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tarnwick::ChmFormatError&) {
  }
  return 0;
}

// Reading the directory and the stored files of any bytes either gives them or refuses; it never
// reads outside.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "resources/chm/ChmDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& e : tarnwick::ChmDirectory(bytes)) {
      try {
        tarnwick::ChmStoredFile(bytes, e);
      } catch (const tarnwick::ChmFormatError&) {
      }
    }
  } catch (const tarnwick::ChmFormatError&) {
  }
  return 0;
}

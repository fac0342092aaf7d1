// Packed bitmaps of any bytes, as another program may leave on the clipboard: nothing or a picture
// whose every pixel came from inside the bytes, never a crash or a read past them; what is read
// writes back and reads again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/canvas/PackedDib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto image =
      tarnwick::platform::DibToImage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (image && tarnwick::platform::DibToImage(tarnwick::platform::ImageToDib(*image)) != image) std::abort();
  return 0;
}

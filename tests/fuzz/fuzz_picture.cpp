// Picture files of any bytes: a clear refusal or a picture, never a crash or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "platform/sim/canvas/SimCanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarnwick::sim::SimCanvas canvas;
  try {
    const tarnwick::platform::Picture picture =
        canvas.LoadPicture(std::string_view(reinterpret_cast<const char*>(data), size));
    auto surface = canvas.CreateSurface(8, 8);
    surface->DrawPicture(picture, 0, 0, 8, 8);
  } catch (const tarnwick::PlatformError&) {
  }
  return 0;
}

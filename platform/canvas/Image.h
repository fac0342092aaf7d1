#pragma once
// Pixels in memory: rows top to bottom, each pixel 0xAARRGGBB, not premultiplied. Surfaces give
// and take opaque images; icons and PNG files may carry alpha.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas/Color.h"

namespace tarnwick::platform {

struct Image {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Argb> pixels;

  Image() = default;
  Image(int32_t w, int32_t h, Argb fill = 0xFFFFFFFF)
      : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(static_cast<size_t>(width) * height, fill) {}

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  Argb At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Argb& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }

  friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace tarnwick::platform

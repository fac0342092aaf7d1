#pragma once
// The icon the canvas page draws and its test probes: round, red-brown on the left half and blue
// on the right, clear outside the circle.
#include "platform/canvas/Image.h"

namespace tarnwick::platform {

inline Image Icon16() {
  Image icon(16, 16, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int dx = x - 8, dy = y - 8;
      if (dx * dx + dy * dy < 49) icon.At(x, y) = (x < 8) ? 0xFFE04020 : 0xFF2060E0;
    }
  return icon;
}

}  // namespace tarnwick::platform

#pragma once
// Screen metrics: logical pixels per inch.
#include <cstdint>

namespace tarnwick::platform::sys {

class Screen {
 public:
  virtual ~Screen() = default;
  // GetDeviceCaps LOGPIXELSX and LOGPIXELSY of the screen's context.
  virtual int32_t DpiX() const = 0;
  virtual int32_t DpiY() const = 0;
  double TwipsPerPixelX() const { return 1440.0 / DpiX(); }
  double TwipsPerPixelY() const { return 1440.0 / DpiY(); }
};

}  // namespace tarnwick::platform::sys

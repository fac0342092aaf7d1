#pragma once
// The canvas tests name the other platform's canvas; on Windows they get the GDI and GDI+ one,
// at 96 pixels per inch and with the standard system colours fixed, as the other platform's.
// First, so the system headers' names do not rename the canvas's members.
#include "platform/win32/WinApi.h"
// After it.
#include "platform/canvas/SurfaceRules.h"
#include "platform/win32/canvas/Win32Canvas.h"

namespace tarnwick::sim {

class SimCanvas final : public win32::Win32Canvas {
 public:
  SimCanvas() : Win32Canvas(96) {
    for (int32_t i = 0; i < platform::kSysColorCount; ++i)
      SetSysColor(i, platform::kStandardSysColors[static_cast<size_t>(i)]);
  }
};

}  // namespace tarnwick::sim

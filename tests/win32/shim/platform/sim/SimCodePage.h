#pragma once
// The portable tests name the other platform's code pages; on Windows they get the system's,
// with the same fixed ANSI code page (936) unless a test sets another.
#include "platform/win32/Win32CodePage.h"

namespace tarnwick::sim {

class SimCodePage final : public win32::Win32CodePage {
 public:
  explicit SimCodePage(int32_t ansiCodePage = 936) : Win32CodePage(ansiCodePage) {}
};

}  // namespace tarnwick::sim

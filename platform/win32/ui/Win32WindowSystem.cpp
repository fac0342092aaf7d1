#include "platform/win32/ui/Win32WindowSystem.h"

namespace tarnwick::win32 {

Win32WindowSystem::Win32WindowSystem(platform::sys::Screen& screen, platform::Canvas* canvas)
    : screen_(screen), windows_(dialogs_, canvas) {}

// The forms go before the windows they live in; the hooks, hotkeys and subclassed procedures go
// with their members after them.
Win32WindowSystem::~Win32WindowSystem() { forms_.DestroyAll(); }

platform::Clipboard& Win32WindowSystem::clipboard() {
  if (!clipboard_) clipboard_ = std::make_unique<Win32Clipboard>(windows_.canvas());
  return *clipboard_;
}

}  // namespace tarnwick::win32

/*
 * The window system owns each Windows-side service as a member and hands out references to them.
 * Form lookups go to the forms engine, which is built over the window manager; the twip scales
 * come from the screen passed in; the clipboard is made on first request with the window manager's
 * canvas. Members are built in the order they are declared and destroyed in reverse, and the order
 * of the private fields below depends on that.
 */
#pragma once
// The window system on Windows: the forms engine over USER32's windows (painted through the
// canvas; hidden ones only while the canvas cannot draw), with the system's clock, input, hotkeys,
// hooks, message boxes and clipboard.
#include <memory>

#include "platform/forms/FormsEngine.h"
#include "platform/sys/Screen.h"
#include "platform/ui/WindowSystem.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/ui/Win32Hooks.h"
#include "platform/win32/ui/Win32Hotkeys.h"
#include "platform/win32/ui/Win32Input.h"
#include "platform/win32/ui/Win32WindowManager.h"

namespace tarnwick::win32 {

class Win32WindowSystem final : public platform::ui::WindowSystem {
 public:
  Win32WindowSystem(platform::sys::Screen& screen, platform::Canvas* canvas);
  ~Win32WindowSystem() override;

  platform::ui::Form& GetForm(std::u16string_view name) override { return forms_.GetForm(name); }
  platform::ui::Form* FindForm(std::u16string_view name) const override { return forms_.FindForm(name); }
  std::vector<platform::ui::Form*> LoadedForms() const override { return forms_.LoadedForms(); }
  platform::ui::Window* FromHandle(platform::ui::WindowHandle hwnd) const override {
    return forms_.FromHandle(hwnd);
  }
  platform::ui::Clock& clock() override { return clock_; }
  Win32Input& input() override { return input_; }
  Win32WindowManager& windows() override { return windows_; }
  Win32Hotkeys& hotkeys() override { return hotkeys_; }
  Win32Hooks& hooks() override { return hooks_; }
  platform::ui::Dialogs& dialogs() override { return dialogs_; }
  platform::Clipboard& clipboard() override;
  double TwipsPerPixelX() const override { return screen_.TwipsPerPixelX(); }
  double TwipsPerPixelY() const override { return screen_.TwipsPerPixelY(); }

 private:
  platform::sys::Screen& screen_;
  Win32Clock clock_;
  Win32Dialogs dialogs_;
  Win32Input input_;
  Win32Hotkeys hotkeys_;
  Win32Hooks hooks_;
  // Declared after dialogs_ because its constructor keeps a reference to it; above it, that
  // reference would name an object not yet built.
  Win32WindowManager windows_;
  // Built over windows_, so it must stay declared after it; destroyed before it, the forms go
  // before the windows they live in.
  forms::FormsEngine forms_{windows_};
  // Null until clipboard() first asks for it.
  std::unique_ptr<Win32Clipboard> clipboard_;
};

}  // namespace tarnwick::win32

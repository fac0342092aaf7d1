#pragma once
// The window system as one object: forms by name and the services every window uses.
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Hotkeys.h"
#include "platform/ui/Input.h"
#include "platform/ui/WindowManager.h"

namespace tarnwick::platform::ui {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The one form of that name, created (not loaded) on first use.
  virtual Form& GetForm(std::u16string_view name) = 0;
  // The form of that name when it exists, loaded or not.
  virtual Form* FindForm(std::u16string_view name) const = 0;
  // Loaded forms, in loading order.
  virtual std::vector<Form*> LoadedForms() const = 0;
  // The form or control of a handle; null for another program's window or none.
  virtual Window* FromHandle(WindowHandle hwnd) const = 0;

  virtual Clock& clock() = 0;
  virtual Input& input() = 0;
  virtual WindowManager& windows() = 0;
  virtual Hotkeys& hotkeys() = 0;
  virtual Hooks& hooks() = 0;
  virtual Dialogs& dialogs() = 0;
  virtual Clipboard& clipboard() = 0;
  // Twips per pixel of the screen (1440 / dpi).
  virtual double TwipsPerPixelX() const = 0;
  virtual double TwipsPerPixelY() const = 0;
};

}  // namespace tarnwick::platform::ui

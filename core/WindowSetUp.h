#pragma once
// The steps an add-in window takes as it loads, in one place: its caption, where it starts, the
// window it stays above, the add-in's icon, and staying on top of other programs.
#include <optional>
#include <string_view>

#include "core/AddinContext.h"
#include "platform/ui/Form.h"

namespace tarnwick {

struct WindowLook {
  std::u16string_view caption = {};  // empty keeps the form's own
  std::optional<platform::ui::StartUpPosition> start = {};
  bool aboveWord = false;  // stays above Word's window while the teacher works in the document
  bool icon = true;        // "vlmr.ico" of the add-in folder
  bool topmost = true;

  WindowLook& WithoutIcon() {
    icon = false;
    return *this;
  }
};

// Each step that fails is skipped; a missing icon file clears the window's icon.
void SetUpWindow(AddinContext& ctx, platform::ui::Form& form, const WindowLook& look = {});

}  // namespace tarnwick

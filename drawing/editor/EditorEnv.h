#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "drawing/model/DrawEnv.h"
#include "platform/canvas/Canvas.h"
#include "platform/regex.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::platform {
class CodePage;
}

namespace tarnwick::drawing {

class GdipShare;

// What a canvas needs of the add-in: the window system, the canvas facility, the regular
// expressions, the shared graphics start and the drawing settings its labels read.
struct EditorEnv {
  platform::ui::WindowSystem& ws;
  platform::Canvas& canvas;
  platform::RegexEngine& regex;
  GdipShare& gdip;
  std::shared_ptr<DrawEnv> drawEnv;
  // Told the screen resolution and font family that every canvas sets when it is created.
  std::function<void(int32_t dpi, const std::u16string& fontName)> publishDrawSettings;
  // The code page of the labels' rich text.
  const platform::CodePage* codePage = nullptr;
};

}  // namespace tarnwick::drawing

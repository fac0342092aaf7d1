#pragma once
// The add-in's drawing settings that labels read when they measure and draw: the font family of
// all drawing text, the screen's pixels per inch, the canvas whose text measurement labels use
// and the code page their rich text's bytes are in. The add-in's context owns one and the
// canvases set it when they initialise.
#include <cstdint>
#include <string>

namespace tarnwick::platform {
class Canvas;
class CodePage;
}  // namespace tarnwick::platform

namespace tarnwick::drawing {

// Drawings are laid out, measured and stored in pixels of a 96-dpi screen whatever the screen, so a
// drawing and its picture are the same everywhere; a canvas on a screen of more dots per inch
// shows them larger.
constexpr int32_t kDrawingDpi = 96;

struct DrawEnv {
  std::u16string sDrawFontName = u"宋体";
  // The resolution label sizes in points become pixels at: kDrawingDpi on every canvas.
  int32_t lScreenDpi = kDrawingDpi;
  platform::Canvas* canvas = nullptr;
  // Without one, bytes of rich text beyond ASCII read as Latin-1.
  const platform::CodePage* codePage = nullptr;
};

}  // namespace tarnwick::drawing

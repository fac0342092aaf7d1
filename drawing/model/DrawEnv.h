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

struct DrawEnv {
  std::u16string sDrawFontName = u"宋体";
  int32_t lScreenDpi = 96;
  platform::Canvas* canvas = nullptr;
  // Without one, bytes of rich text beyond ASCII read as Latin-1.
  const platform::CodePage* codePage = nullptr;
};

}  // namespace tarnwick::drawing

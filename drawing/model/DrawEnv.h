#pragma once
// The add-in's drawing settings that labels read when they measure and draw: the font family of
// all drawing text and the screen's pixels per inch. The add-in's context owns one and the
// canvases set it when they initialise.
#include <cstdint>
#include <string>

namespace tarnwick::drawing {

struct DrawEnv {
  std::u16string sDrawFontName = u"宋体";
  int32_t lScreenDpi = 96;
};

}  // namespace tarnwick::drawing

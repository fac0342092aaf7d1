#pragma once
// The stored bitmaps of the controls: drawn once, by rule, at the sizes the controls expect, and
// shipped as PNG files under resources/controls/ with the same pixels. The glyphs (combo, spin,
// check and option) are drawn again for each screen scale, growing with the screen; the sizes
// below are a 96-dpi screen's.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/Image.h"

namespace tarnwick::controls {

class ControlBitmaps {
 public:
  // The set for a screen of `dpi` dots per inch.
  static const ControlBitmaps& Get(int32_t dpi = 96);

  // 2 x 25, the tab strip's background.
  const platform::Image& TabBack() const { return tabBack_; }
  // 17 x 17 combo drop-button faces: 0 normal, 1 hot, 2 pressed, 3 disabled.
  const platform::Image& ComboFace(int i) const { return comboFaces_[i]; }
  // 15 x 9 spin arrows, in the spin box's numbering (0 down hot, 1 down, 2 up, 3 down pressed,
  // 4 up pressed, 5 up hot, 6 up disabled, 7 down disabled).
  const platform::Image& SpinArrow(int i) const { return spinArrows_[i]; }
  // 86 x 62, the scroll bar's skin.
  const platform::Image& ScrollSkin() const { return scrollSkin_; }
  // 13 x 13 check glyphs, 4 x value + look.
  const platform::Image& CheckGlyph(int i) const { return checkGlyphs_[i]; }
  // 13 x 13 option glyphs, 4 x value + look; the corners are transparent.
  const platform::Image& OptionGlyph(int i) const { return optionGlyphs_[i]; }
  // The update window's banner.
  const platform::Image& Banner() const { return banner_; }

  // Every bitmap under its file name in resources/controls/.
  std::vector<std::pair<std::string, const platform::Image*>> Files() const;

 private:
  explicit ControlBitmaps(int32_t dpi);
  platform::Image tabBack_;
  std::array<platform::Image, 4> comboFaces_;
  std::array<platform::Image, 8> spinArrows_;
  platform::Image scrollSkin_;
  std::array<platform::Image, 12> checkGlyphs_;
  std::array<platform::Image, 8> optionGlyphs_;
  platform::Image banner_;
};

}  // namespace tarnwick::controls

#pragma once
// Helpers for the faces the forms and controls paint of themselves.
#include <string_view>

#include "platform/canvas/Surface.h"

namespace tarnwick::forms {

class FormsNode;

class FacePaint {
 public:
  // The OLE colour number of a system colour.
  static platform::ColorRef SysColor(int32_t index) {
    return static_cast<platform::ColorRef>(0x80000000u | index);
  }
  // A colour as the canvas draws it (system colours translated).
  static platform::ColorRef Color(const FormsNode& node, platform::ColorRef c);
  // The 2-pixel sunken edge of a 3-D control.
  static void SunkenEdge(platform::Surface& s, const platform::RectI& r);
  // Lines of text (split at CR, LF or CR LF) from the top of the rectangle, aligned 0 left,
  // 1 right, 2 centre; "&" marks access keys unless noPrefix. With wrap, a line too wide for the
  // rectangle breaks after its last space that fits, or between characters when none does.
  static void TextLines(platform::Surface& s, std::u16string_view text, const platform::RectI& r,
                        const platform::Font& font, platform::ColorRef color, int16_t align = 0,
                        bool noPrefix = true, bool wrap = false);
};

}  // namespace tarnwick::forms

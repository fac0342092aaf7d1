#pragma once
// A font as the windows and the drawing code ask for it: a family name, a size, a weight and a
// character set. Control fonts are sized in points; the drawing model sizes its GDI+ fonts in
// pixels (em size), so both units exist.
#include <cstdint>
#include <string>

namespace tarnwick::platform {

enum class FontUnit { kPoint, kPixel };

struct Font {
  std::u16string family = u"宋体";
  float size = 9;
  FontUnit unit = FontUnit::kPoint;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // GDI character set: 0 ANSI, 1 default, 134 GB2312.
  int32_t charset = 1;

  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace tarnwick::platform

/*
 * Tests and applies a partial character format, where each optional field that is set either has
 * to equal the matching CharFormat property or overwrites it, and unset fields are ignored in both
 * directions. Empty reports whether no field is set at all. Subscript and superscript are kept as
 * two booleans over the single vertical-alignment value.
 */
#include "platform/wordmodel/FormatCriteria.h"

namespace tarnwick::sim::word {

bool FormatCriteria::Empty() const {
  return !name && !nameFarEast && !size && !color && !bold && !italic && !underline && !underlineColor &&
         !subscript && !superscript && !position && !emphasisMark && !highlight;
}

bool FormatCriteria::Matches(const CharFormat& f) const {
  if (name && *name != f.fontName) return false;
  if (nameFarEast && *nameFarEast != f.fontNameFarEast) return false;
  if (size && *size != f.size) return false;
  if (color && *color != f.color) return false;
  if (bold && *bold != f.bold) return false;
  if (italic && *italic != f.italic) return false;
  if (underline && *underline != f.underline) return false;
  if (underlineColor && *underlineColor != f.underlineColor) return false;
  // A false subscript criterion matches any alignment other than subscript, superscript included,
  // and the same holds the other way round for superscript.
  if (subscript && *subscript != (f.vertical == VerticalAlign::kSubscript)) return false;
  if (superscript && *superscript != (f.vertical == VerticalAlign::kSuperscript)) return false;
  // The float position is truncated to an integer before comparing, so a stored 2.7 matches a
  // criterion of 2.
  if (position && *position != static_cast<int32_t>(f.position)) return false;
  if (emphasisMark && *emphasisMark != f.emphasisMark) return false;
  if (highlight && *highlight != f.highlight) return false;
  return true;
}

void FormatCriteria::ApplyTo(CharFormat& f) const {
  if (name) f.fontName = *name;
  if (nameFarEast) f.fontNameFarEast = *nameFarEast;
  if (size) f.size = *size;
  if (color) f.color = *color;
  if (bold) f.bold = *bold;
  if (italic) f.italic = *italic;
  if (underline) f.underline = *underline;
  if (underlineColor) f.underlineColor = *underlineColor;
  // Superscript is applied after subscript, so setting both to true leaves superscript. Setting
  // one to false resets to baseline only while that alignment is active, so false subscript leaves
  // superscript in place.
  if (subscript) {
    if (*subscript) {
      f.vertical = VerticalAlign::kSubscript;
    } else if (f.vertical == VerticalAlign::kSubscript) {
      f.vertical = VerticalAlign::kBaseline;
    }
  }
  if (superscript) {
    if (*superscript) {
      f.vertical = VerticalAlign::kSuperscript;
    } else if (f.vertical == VerticalAlign::kSuperscript) {
      f.vertical = VerticalAlign::kBaseline;
    }
  }
  if (position) f.position = static_cast<float>(*position);
  if (emphasisMark) f.emphasisMark = *emphasisMark;
  if (highlight) f.highlight = *highlight;
}

}  // namespace tarnwick::sim::word

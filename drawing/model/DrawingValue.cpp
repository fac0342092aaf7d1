/*
 * Resolves a line's linked label names, by its place among the object's labels or else by the
 * stored name of another object's label.
 */
#include "drawing/model/DrawingValue.h"

namespace tarnwick::drawing {

std::u16string_view DrawingValue::Object::TextName(int32_t place) const {
  // A negative place or one past the last label gives "".
  return place >= 0 && static_cast<size_t>(place) < texts.size()
             ? texts[static_cast<size_t>(place)].name.view()
             : std::u16string_view();
}

std::u16string_view DrawingValue::Object::StartName(const Line& line) const {
  // A place past the last label still gives "", not startName.
  return line.startText >= 0 ? TextName(line.startText) : line.startName.view();
}

std::u16string_view DrawingValue::Object::EndName(const Line& line) const {
  return line.endText >= 0 ? TextName(line.endText) : line.endName.view();
}

}  // namespace tarnwick::drawing

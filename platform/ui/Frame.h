#pragma once
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// A captioned container.
class Frame : public Window {
 public:
  virtual void SetCaption(std::u16string_view text) = 0;
};

// A windowless rectangle, square, oval, circle or rounded shape.
class Shape : public Window {
 public:
  // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
  virtual void SetKind(int16_t v) = 0;
  virtual void SetBorderColor(ColorRef c) = 0;
  // 0 transparent, 1 solid, 2 dash, 3 dot ...
  virtual void SetBorderStyleValue(int16_t v) = 0;
  virtual void SetBorderWidth(int16_t v) = 0;
  // 0 solid, 1 transparent, 2 and up hatches.
  virtual void SetFillStyle(int16_t v) = 0;
  virtual void SetFillColor(ColorRef c) = 0;
};

// A windowless line; its ends are in the container's scale. Left, Top, Width and Height give its
// bounding box.
class Line : public Window {
 public:
  virtual void SetEnds(double x1, double y1, double x2, double y2) = 0;
  virtual void SetBorderColor(ColorRef c) = 0;
  virtual void SetBorderWidth(int16_t v) = 0;
};

}  // namespace tarnwick::platform::ui

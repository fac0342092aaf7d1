#pragma once
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// A captioned container.
class Frame : public Window {
 public:
  virtual std::u16string Caption() const = 0;
  virtual void SetCaption(std::u16string_view text) = 0;
};

// A windowless rectangle, square, oval, circle or rounded shape.
class Shape : public Window {
 public:
  // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
  virtual int16_t Kind() const = 0;
  virtual void SetKind(int16_t v) = 0;
  virtual ColorRef BorderColor() const = 0;
  virtual void SetBorderColor(ColorRef c) = 0;
  // 0 transparent, 1 solid, 2 dash, 3 dot ...
  virtual int16_t BorderStyleValue() const = 0;
  virtual void SetBorderStyleValue(int16_t v) = 0;
  virtual int16_t BorderWidth() const = 0;
  virtual void SetBorderWidth(int16_t v) = 0;
  // 0 solid, 1 transparent, 2 and up hatches.
  virtual int16_t FillStyle() const = 0;
  virtual void SetFillStyle(int16_t v) = 0;
  virtual ColorRef FillColor() const = 0;
  virtual void SetFillColor(ColorRef c) = 0;
};

// A windowless line; its ends are in the container's scale. Left, Top, Width and Height give its
// bounding box.
class Line : public Window {
 public:
  virtual double X1() const = 0;
  virtual double Y1() const = 0;
  virtual double X2() const = 0;
  virtual double Y2() const = 0;
  virtual void SetEnds(double x1, double y1, double x2, double y2) = 0;
  virtual ColorRef BorderColor() const = 0;
  virtual void SetBorderColor(ColorRef c) = 0;
  virtual int16_t BorderWidth() const = 0;
  virtual void SetBorderWidth(int16_t v) = 0;
};

}  // namespace tarnwick::platform::ui

/*
 * Declares the line control, which never takes a tab stop. It keeps its two ends in pixels, a
 * border colour starting at 0 and a border width starting at 1. Start and End return the stored
 * ends, not the rect.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsLine final : public FormsWindow<platform::ui::Line> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  FormsLine(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"Line", true, f, std::move(n), i) {
    tabStop_ = false;
  }
  void SetEnds(double x1, double y1, double x2, double y2) override;
  void SetBorderColor(platform::ColorRef c) override { color_ = c; }
  // Stored as given; Paint treats any value up to 1, including 0 or a negative one, as a one-pixel
  // line.
  void SetBorderWidth(int16_t v) override { width_ = v; }
  platform::ui::PixelPoint Start() const { return {x1_, y1_}; }
  platform::ui::PixelPoint End() const { return {x2_, y2_}; }

 private:
  int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  platform::ColorRef color_ = 0;
  int16_t width_ = 1;
};

}  // namespace tarnwick::forms

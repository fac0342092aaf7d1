#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsShape final : public FormsWindow<platform::ui::Shape> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  FormsShape(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"Shape", true, f, std::move(n), i) {
    tabStop_ = false;
  }
  int16_t Kind() const override { return kind_; }
  void SetKind(int16_t v) override { kind_ = v; }
  platform::ColorRef BorderColor() const override { return borderColor_; }
  void SetBorderColor(platform::ColorRef c) override { borderColor_ = c; }
  int16_t BorderStyleValue() const override { return borderStyle_; }
  void SetBorderStyleValue(int16_t v) override { borderStyle_ = v; }
  int16_t BorderWidth() const override { return borderWidth_; }
  void SetBorderWidth(int16_t v) override { borderWidth_ = v; }
  int16_t FillStyle() const override { return fillStyle_; }
  void SetFillStyle(int16_t v) override { fillStyle_ = v; }
  platform::ColorRef FillColor() const override { return fillColor_; }
  void SetFillColor(platform::ColorRef c) override { fillColor_ = c; }

 private:
  int16_t kind_ = 0;
  platform::ColorRef borderColor_ = 0;
  int16_t borderStyle_ = 1;
  int16_t borderWidth_ = 1;
  int16_t fillStyle_ = 1;
  platform::ColorRef fillColor_ = 0;
};

}  // namespace tarnwick::forms

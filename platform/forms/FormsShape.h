/*
 * Declares the windowless Shape control, whose setters only store style values that Paint reads.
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

class FormsShape final : public FormsWindow<platform::ui::Shape> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  FormsShape(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"Shape", true, f, std::move(n), i) {
    // Windowless and not a tab stop, so it is painted straight onto its container's face.
    tabStop_ = false;
  }
  void SetKind(int16_t v) override { kind_ = v; }
  platform::ColorRef BorderColor() const { return borderColor_; }
  void SetBorderColor(platform::ColorRef c) override { borderColor_ = c; }
  void SetBorderStyleValue(int16_t v) override { borderStyle_ = v; }
  void SetBorderWidth(int16_t v) override { borderWidth_ = v; }
  void SetFillStyle(int16_t v) override { fillStyle_ = v; }
  void SetFillColor(platform::ColorRef c) override { fillColor_ = c; }

 private:
  // Kind 0 paints as the full rectangle.
  int16_t kind_ = 0;
  platform::ColorRef borderColor_ = 0;
  // Border style 1 draws a border; only 0 turns it off.
  int16_t borderStyle_ = 1;
  // Widths below 1 are painted as 1.
  int16_t borderWidth_ = 1;
  // Style 1 leaves the shape unfilled, since Paint fills only at style 0.
  int16_t fillStyle_ = 1;
  platform::ColorRef fillColor_ = 0;
};

}  // namespace tarnwick::forms

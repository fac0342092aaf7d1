/*
 * Declares the label control, which never takes a tab stop. Changing the caption, or setting
 * AutoSize, refits the rect to the caption's text.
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

class FormsLabel final : public FormsWindow<platform::ui::Label> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  FormsLabel(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"Label", true, f, std::move(n), i) {
    tabStop_ = false;
  }
  char16_t AccessKey() const override;
  std::u16string Caption() const override { return caption; }
  void SetCaption(std::u16string_view text) override;
  // Fit runs on every call but returns at once when AutoSize is off, so turning AutoSize off keeps
  // the last fitted size.
  void SetAutoSize(bool v) override {
    autoSize_ = v;
    Fit();
  }
  void SetTransparent(bool v) override { transparent_ = v; }
  void SetAlignment(int16_t v) override { align_ = v; }
  // Only stored and read back through WordWrap; Paint wraps regardless.
  void SetWordWrap(bool v) override { wrap_ = v; }
  bool WordWrap() const { return wrap_; }

 private:
  void Fit();
  bool autoSize_ = false;
  bool transparent_ = false;
  int16_t align_ = 0;
  bool wrap_ = false;
};

}  // namespace tarnwick::forms

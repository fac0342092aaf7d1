/*
 * Declares the windowed TextBox control, holding text, selection, lock, length limit and border,
 * with multi-line chosen once at construction.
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

class FormsTextField final : public FormsWindow<platform::ui::TextField> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override;
  FormsTextField(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i, bool multiLine)
      : FormsWindow(s, u"TextBox", false, f, std::move(n), i), multiLine_(multiLine) {
    // Starts with a white background and black text.
    backColor_ = 0xFFFFFF;
    foreColor_ = 0;
  }
  bool CanTakeFocus() const override { return true; }
  void OnKeyDown(int32_t vk, int16_t shift) override;
  void OnChar(char16_t ch) override;

  std::u16string Text() const override { return text_; }
  void SetText(std::u16string_view text) override;
  int32_t SelStart() const override { return selStart_; }
  void SetSelStart(int32_t v) override;
  int32_t SelLength() const override { return selLength_; }
  void SetSelLength(int32_t v) override;
  // The setters keep the selection inside the text, so this substring never starts past the end.
  std::u16string SelText() const override { return text_.substr(selStart_, selLength_); }
  bool Locked() const override { return locked_; }
  void SetLocked(bool v) override { locked_ = v; }
  int32_t MaxLength() const override { return maxLength_; }
  void SetMaxLength(int32_t v) override { maxLength_ = v; }
  void SetHasBorder(bool v) override { border_ = v; }

 private:
  void Replace(std::u16string_view text);
  // Decides whether Enter inserts a line break and whether Paint highlights the selection.
  bool multiLine_;
  std::u16string text_;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
  bool locked_ = false;
  // 0 means no limit; only OnChar enforces it, not SetText.
  int32_t maxLength_ = 0;
  // A border adds 2 pixels on every side, drawn as a sunken edge.
  bool border_ = true;
};

}  // namespace tarnwick::forms

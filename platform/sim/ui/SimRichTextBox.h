#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::richtext {
class RichText;
struct CharFormat;
}  // namespace tarnwick::richtext

namespace tarnwick::sim {

class SimWindowManager;

// The rich-text box control, over the simulation's rich text and its RTF codec.
class SimRichTextBox final : public forms::FormsWindow<platform::ui::RichTextBox> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override;
  SimRichTextBox(forms::FormsEngine& engine, forms::FormsForm* form, std::u16string name, int32_t index,
                 SimWindowManager& windows);
  ~SimRichTextBox() override;
  bool CanTakeFocus() const override { return true; }
  intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void OnKeyDown(int32_t vk, int16_t shift) override;
  void OnChar(char16_t ch) override;

  std::u16string Text() const override;
  void SetText(std::u16string_view text) override;
  std::string TextRTF() const override;
  void SetTextRTF(std::string_view rtf) override;
  int32_t SelStart() const override { return selStart_; }
  void SetSelStart(int32_t v) override;
  int32_t SelLength() const override { return selLength_; }
  void SetSelLength(int32_t v) override;
  std::u16string SelText() const override;
  void SetSelText(std::u16string_view text) override;
  std::string SelRTF() const override;
  void SetSelRTF(std::string_view rtf);
  std::optional<int32_t> SelCharOffset() const override;
  void SetSelCharOffset(int32_t twips) override;
  std::optional<double> SelFontSize() const override;
  void SetSelFontSize(double points) override;
  std::optional<std::u16string> SelFontName() const override;
  void SetSelFontName(std::u16string_view name) override;
  std::optional<bool> SelBold() const override;
  void SetSelBold(bool v) override;
  std::optional<platform::ColorRef> SelColor() const override;
  void SetSelColor(platform::ColorRef c) override;
  void SetLocked(bool v) override { locked_ = v; }
  void SetHasBorder(bool v) override { border_ = v; }
  void SetScrollBars(bool v) override { scrollBars_ = v; }

  void SetFont(const platform::Font& f) override;

  struct Model;

 private:
  void Changed();
  // ---- selecting by pointer and Shift+keys, as the Windows control does
  // The caret place nearest a point of the client area; with under, the character under it.
  int32_t CharAt(int32_t x, int32_t y, bool under = false) const;
  // Moves the selection's active end, the other end kept.
  void ExtendTo(int32_t active);
  void SelectWordAt(int32_t at);
  void Replace(int32_t start, int32_t length, const richtext::RichText& part);
  void ApplyFormat(const std::function<void(richtext::CharFormat&)>& change);
  SimWindowManager& windows_;
  std::unique_ptr<Model> model_;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
  bool activeAtStart_ = false;  // the selection grows or shrinks at its start
  bool dragging_ = false;
  bool locked_ = false;
  bool border_ = true;
  bool scrollBars_ = false;
};

}  // namespace tarnwick::sim

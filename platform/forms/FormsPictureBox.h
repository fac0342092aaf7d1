/*
 * Declares the windowed PictureBox control, which can take the focus and keeps its drawing in a
 * KeptImage tied to the engine.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/forms/KeptImage.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsPictureBox final : public FormsWindow<platform::ui::PictureBox> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override;
  FormsPictureBox(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"PictureBox", false, f, std::move(n), i), image_(s) {}
  bool CanTakeFocus() const override { return true; }
  void SetAutoRedraw(bool v) override { autoRedraw_ = v; }
  void SetAutoSize(bool v) override;
  void SetBorderStyle(platform::ui::BorderStyle s) override {
    border_ = s;
    // A new border style changes NonClient and so the client size, which the kept image must
    // follow.
    OnResized();
  }
  void SetPicture(const platform::Picture& p) override;
  platform::Surface& surface() override;
  platform::Picture Image();
  void Cls() override;
  void SetBackColor(platform::ColorRef c) override;
  void OnResized() override;

 private:
  // Drawing surface the size of the client area; it stays absent until surface() or SetPicture
  // makes it.
  KeptImage image_;
  bool autoRedraw_ = false;
  bool autoSize_ = false;
  // The default single border gives the 2-pixel non-client frame.
  platform::ui::BorderStyle border_ = platform::ui::BorderStyle::kFixedSingle;
  platform::Picture picture_;
};

}  // namespace tarnwick::forms

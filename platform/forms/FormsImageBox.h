/*
 * Declares the image box, which never takes a tab stop and holds one picture and a stretch flag.
 * SetStretch only stores the flag, so the control's size changes only at the next SetPicture made
 * while stretch is off.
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

class FormsImageBox final : public FormsWindow<platform::ui::ImageBox> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  FormsImageBox(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"Image", true, f, std::move(n), i) {
    tabStop_ = false;
  }
  void SetPicture(const platform::Picture& p) override;
  void SetStretch(bool v) override { stretch_ = v; }

 private:
  platform::Picture picture_;
  bool stretch_ = false;
};

}  // namespace tarnwick::forms

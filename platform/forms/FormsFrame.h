/*
 * Declares the frame control, which never takes a tab stop; its caption goes through the node's
 * caption setter, which also updates the native text when the node has a handle.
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

class FormsFrame final : public FormsWindow<platform::ui::Frame> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  FormsFrame(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"Frame", false, f, std::move(n), i) {
    tabStop_ = false;
  }
  void SetCaption(std::u16string_view text) override { SetCaptionText(text); }
};

}  // namespace tarnwick::forms

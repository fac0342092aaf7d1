#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/ui/SimForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::sim {

class SimFrame final : public SimWindow<platform::ui::Frame> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  SimFrame(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i)
      : SimWindow(s, u"Frame", false, f, std::move(n), i) {
    tabStop_ = false;
  }
  std::u16string Caption() const override { return caption; }
  void SetCaption(std::u16string_view text) override { caption = text; }
};

}  // namespace tarnwick::sim

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/ui/SimForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::sim {

class SimImageBox final : public SimWindow<platform::ui::ImageBox> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  SimImageBox(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i)
      : SimWindow(s, u"Image", true, f, std::move(n), i) {
    tabStop_ = false;
  }
  platform::Picture GetPicture() const override { return picture_; }
  void SetPicture(const platform::Picture& p) override;
  bool Stretch() const override { return stretch_; }
  void SetStretch(bool v) override { stretch_ = v; }

 private:
  platform::Picture picture_;
  bool stretch_ = false;
};

}  // namespace tarnwick::sim

#pragma once
#include <cstdint>
#include <string>

#include "platform/forms/FormsNode.h"
#include "platform/ui/Timer.h"

namespace tarnwick::forms {

// A Timer control over a native timer that runs only while the control is enabled with an
// interval above 0.
class FormsTimer final : public platform::ui::Timer {
 public:
  FormsTimer(FormsEngine& engine, std::u16string name, FormsNode* owner);
  ~FormsTimer() override;
  void SetInterval(int32_t ms) override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) override;
  bool Running() const { return enabled_ && interval_ > 0; }
  FormsNode* owner() const { return owner_; }

 private:
  void Restart();
  FormsEngine& engine_;
  std::u16string name_;
  FormsNode* owner_;
  uint32_t id_;
  int32_t interval_ = 0;
  bool enabled_ = true;
};

}  // namespace tarnwick::forms

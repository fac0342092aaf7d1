#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/ui/SimForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::sim {

class SimTimer final : public platform::ui::Timer {
 public:
  SimTimer(SimWindowSystem& system, std::u16string name, SimNode* owner)
      : system_(system), name_(std::move(name)), owner_(owner) {}
  ~SimTimer() override { system_.RemoveTimer(*this); }
  std::u16string Name() const override { return name_; }
  int32_t Interval() const override { return interval_; }
  void SetInterval(int32_t ms) override {
    interval_ = ms;
    system_.TimerChanged(*this);
  }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool v) override {
    enabled_ = v;
    system_.TimerChanged(*this);
  }
  bool Running() const { return enabled_ && interval_ > 0; }
  SimNode* owner() const { return owner_; }
  uint64_t due = 0;
  bool firing = false;
  uint64_t order = 0;

 private:
  SimWindowSystem& system_;
  std::u16string name_;
  SimNode* owner_;
  int32_t interval_ = 0;
  bool enabled_ = true;
};

}  // namespace tarnwick::sim

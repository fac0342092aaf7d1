#pragma once
// The virtual clock of the simulated desktop and its message loop: tests move time on, and every
// timer and posted message runs when its time comes, in order.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/Clock.h"

namespace tarnwick::sim {

class SimWindowManager;

class SimClock final : public platform::ui::Clock {
 public:
  explicit SimClock(SimWindowManager& windows) : windows_(windows) {}

  void DoEvents() override { RunDue(); }
  void Sleep(int32_t ms) override;

  // Moves the clock on, running every timer and posted message when its time comes, in order.
  void Advance(int32_t ms);
  uint64_t Now() const { return now_; }

  // Native timers (see forms::NativeWindows).
  void SetTimer(uint32_t id, uint32_t ms, std::function<void()> tick);
  void KillTimer(uint32_t id);

 private:
  struct Timer {
    uint32_t id;
    uint32_t interval;
    uint64_t due;
    std::function<void()> tick;
    bool running = true;
    bool firing = false;
  };
  void RunDue();

  SimWindowManager& windows_;
  uint64_t now_ = 1000;
  std::vector<Timer> timers_;
};

}  // namespace tarnwick::sim

#pragma once
// The message loop and the thread's sleep. Every timer and posted message runs on the one
// user-interface thread, between other events.
#include <cstdint>

namespace tarnwick::platform::ui {

class Clock {
 public:
  virtual ~Clock() = default;
  // Runs whatever is due: posted messages, then timers whose time has come.
  virtual void DoEvents() = 0;
  // Blocks the thread: the clock moves on, nothing runs meanwhile. Below 1 returns at once.
  virtual void Sleep(int32_t ms) = 0;
};

}  // namespace tarnwick::platform::ui

#pragma once
// The forms engine's timer: while enabled with an interval above 0 it raises Timer every interval
// milliseconds of the system clock, when the message loop runs. A late tick is not made up.
#include <cstdint>
#include <string>

#include "platform/ui/Event.h"

namespace tarnwick::platform::ui {

class Timer {
 public:
  virtual ~Timer() = default;

  Event<> OnTimer;

  // Setting the interval restarts the count.
  virtual void SetInterval(int32_t ms) = 0;
  // Enabling restarts the count.
  virtual void SetEnabled(bool v) = 0;
};

}  // namespace tarnwick::platform::ui

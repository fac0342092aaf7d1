#pragma once
// The host's message loop: it runs the thread's windows and timers for a while, and keeps when
// each timer last ticked, so a line can wait until the add-in's timers have had their turn.
#include <cstdint>
#include <map>
#include <utility>

#include "platform/win32/WinApi.h"

namespace tarnwick::winhost {

class MessagePump {
 public:
  // The host's own timer (a thread timer), whose ticks mark a round of the 30 ms timers.
  void SetOwnTimer(UINT_PTR timer) { ownTimer_ = timer; }

  // Runs the loop for `ms`.
  void Pump(DWORD ms);
  // Pump(ms), and on until every timer that was ticking when it began has ticked again: the
  // add-in's watchers (the equation search follows the typed keywords every 30 ms) see the key
  // just typed however late a busy machine lets them run. Timers come due in order, so once the
  // host's own 30 ms timer has ticked three times since, every 30 ms timer still running has
  // ticked: one that has not was stopped meanwhile (its window closed). `everyTimer` waits for
  // that in any case, so a timer started just before, which has not ticked yet, has its turn too.
  void PumpUntilTimersTicked(DWORD ms, bool everyTimer = false);
  // Pump(ms), and on while input, or a message posted in answer to it, still waits: on a busy
  // machine the time given can end before the clicks just sent were handled, and the next line
  // would read what was there before them.
  void PumpInput(DWORD ms);

 private:
  // When a timer last ticked: the count of all ticks then, the time, and how often it has ticked.
  struct Tick {
    uint64_t count = 0;
    DWORD at = 0;
    uint64_t times = 0;
  };
  using TimerId = std::pair<HWND, UINT_PTR>;  // a timer by its window and id

  std::map<TimerId, Tick> ticks_;
  uint64_t tickCount_ = 0;
  UINT_PTR ownTimer_ = 0;
  // When the loop last ran: timers tick only while it runs.
  DWORD pumpEnded_ = 0;
};

}  // namespace tarnwick::winhost

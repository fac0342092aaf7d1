#include "apps/winhost/MessagePump.h"

#include <algorithm>
#include <vector>

namespace tarnwick::winhost {

void MessagePump::Pump(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  const auto due = [end] { return static_cast<int32_t>(end - GetTickCount()) <= 0; };
  do {
    MSG msg;
    // A control's timer that fires again before its repaint is over (a hover timer while the
    // pointer rests on it) keeps the queue from ever running dry: the time given ends it.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (msg.message == WM_TIMER) {
        Tick& tick = ticks_[{msg.hwnd, msg.wParam}];
        tick = {++tickCount_, GetTickCount(), tick.times + 1};
      }
      if (due()) break;
    }
    Sleep(5);
  } while (!due());
  pumpEnded_ = GetTickCount();
}

void MessagePump::PumpUntilTimersTicked(DWORD ms, bool everyTimer) {
  const DWORD start = GetTickCount();
  const uint64_t before = tickCount_;
  const TimerId own{nullptr, ownTimer_};
  const uint64_t ownBefore = ticks_[own].times;
  std::vector<TimerId> ticking;
  for (const auto& [timer, tick] : ticks_) {
    // Ticking when the loop last ran, however long the script's last line kept it from running.
    if (timer != own && pumpEnded_ - tick.at <= 200) ticking.push_back(timer);
  }
  Pump(ms);
  const auto ticked = [&](const TimerId& timer) {
    return ticks_[timer].count > before || (timer.first != nullptr && !IsWindow(timer.first));
  };
  const auto done = [&] {
    const bool ownRound = ticks_[own].times - ownBefore >= 3;
    return ownRound || (!everyTimer && std::all_of(ticking.begin(), ticking.end(), ticked));
  };
  while (!done() && GetTickCount() - start < ms + 1000) Pump(5);
}

void MessagePump::PumpInput(DWORD ms) {
  const DWORD start = GetTickCount();
  Pump(ms);
  while (HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) != 0 && GetTickCount() - start < ms + 1000)
    Pump(5);
}

}  // namespace tarnwick::winhost

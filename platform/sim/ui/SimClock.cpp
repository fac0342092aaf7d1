#include "platform/sim/ui/SimClock.h"

#include <algorithm>

#include "platform/sim/ui/SimWindowManager.h"

namespace tarnwick::sim {

void SimClock::Sleep(int32_t ms) {
  if (ms > 0) now_ += static_cast<uint64_t>(ms);
}

void SimClock::SetTimer(uint32_t id, uint32_t ms, std::function<void()> tick) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; });
  if (it == timers_.end()) {
    // Ids are handed out in creation order, which orders timers due at the same moment.
    it = std::upper_bound(timers_.begin(), timers_.end(), id,
                          [](uint32_t v, const Timer& t) { return v < t.id; });
    it = timers_.insert(it, Timer{id, ms, 0, {}, true, false});
  }
  it->interval = ms;
  it->due = now_ + ms;
  it->tick = std::move(tick);
  it->running = true;
}

void SimClock::KillTimer(uint32_t id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; });
  if (it == timers_.end()) return;
  // A timer stopped inside its own tick stays known until the tick is over.
  if (it->firing)
    it->running = false;
  else
    timers_.erase(it);
}

void SimClock::RunDue() {
  SimWindowManager::Dispatch dispatch(windows_);
  // Messages posted before now, then each timer that is due, in the order of its due time.
  windows_.RunPosted();
  for (;;) {
    const Timer* next = nullptr;
    for (const Timer& t : timers_)
      if (t.running && !t.firing && t.due <= now_ && (next == nullptr || t.due < next->due)) next = &t;
    if (next == nullptr) break;
    uint32_t id = next->id;
    auto find = [&] {
      return std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; });
    };
    auto it = find();
    it->due = now_ + it->interval;
    it->firing = true;
    auto tick = it->tick;
    if (tick) tick();
    it = find();
    if (it == timers_.end()) continue;
    it->firing = false;
    if (!it->running) timers_.erase(it);
  }
}

void SimClock::Advance(int32_t ms) {
  uint64_t target = now_ + static_cast<uint64_t>(std::max(0, ms));
  RunDue();
  for (;;) {
    uint64_t next = target + 1;
    for (const Timer& t : timers_)
      if (t.running && !t.firing) next = std::min(next, t.due);
    if (next > target) break;
    now_ = std::max(now_, next);
    RunDue();
  }
  now_ = target;
  RunDue();
}

}  // namespace tarnwick::sim

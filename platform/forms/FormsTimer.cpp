#include "platform/forms/FormsTimer.h"

#include "platform/forms/FormsEngine.h"

namespace tarnwick::forms {

FormsTimer::FormsTimer(FormsEngine& engine, std::u16string name, FormsNode* owner)
    : engine_(engine), name_(std::move(name)), owner_(owner), id_(engine.NextTimerId()) {}

FormsTimer::~FormsTimer() { engine_.native().KillTimer(id_); }

void FormsTimer::SetInterval(int32_t ms) {
  interval_ = ms;
  Restart();
}

void FormsTimer::SetEnabled(bool v) {
  enabled_ = v;
  Restart();
}

void FormsTimer::Restart() {
  if (!Running()) {
    engine_.native().KillTimer(id_);
    return;
  }
  engine_.native().SetTimer(id_, static_cast<uint32_t>(interval_), [this] {
    // The timer may go away inside its own handler (its form unloads); the event allows that.
    OnTimer();
  });
}

}  // namespace tarnwick::forms

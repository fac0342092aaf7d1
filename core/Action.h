#pragma once
// A user action at run time: what activating it does and, for a toggle, whether it is checked.
// The ribbon, the Word 2003 bar and the hotkeys hold the action and follow its state through
// observers, so each toggle's state is written in one place: the code that changes the mode.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Event.h"

namespace tarnwick {

class Action {
 public:
  explicit Action(std::u16string name) : name_(std::move(name)) {}
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  const std::u16string& name() const { return name_; }

  // Runs what the action does; nothing for an action no command backs. A failure propagates.
  void Activate() const {
    if (handler_) handler_();
  }
  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }

  bool Checked() const { return checked_; }
  // Observers hear each change once, after it; setting the state the action has tells nobody.
  // An observer deals with its own failures: the others still hear the change.
  void SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed_(checked);
  }
  platform::ui::Subscription Observe(std::function<void(bool checked)> observer) {
    return changed_.Subscribe(std::move(observer));
  }

 private:
  std::u16string name_;
  std::function<void()> handler_;
  bool checked_ = false;
  platform::ui::Event<bool> changed_;
};

// The add-in's actions by name. Names compare without regard to case, as the ribbon's and the
// bar's callbacks hand them over; an action keeps its address for the set's life.
class ActionSet {
 public:
  // The action of that name, made on first asking.
  Action& Get(std::u16string_view name);
  // Null when no action has that name.
  Action* Find(std::u16string_view name) const;

 private:
  std::vector<std::unique_ptr<Action>> actions_;
};

}  // namespace tarnwick

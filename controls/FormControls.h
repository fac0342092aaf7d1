#pragma once
// The owner-drawn control objects of one loading of a window, made from its description or added
// by its code; they go before the forms engine destroys their frames.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "controls/ControlEnv.h"
#include "controls/DescribedControls.h"
#include "controls/OptionButton.h"
#include "platform/forms/FormDescription.h"
#include "platform/ui/Form.h"

namespace tarnwick::controls {

class FormControls {
 public:
  using HostEvent = controls::HostEvent;

  FormControls(platform::ui::Form& form, ControlEnv env) : form_(form), env_(env) {}
  FormControls(const FormControls&) = delete;
  FormControls& operator=(const FormControls&) = delete;
  ~FormControls() { Clear(); }

  ControlEnv env() const { return env_; }

  // Creates the controls of the window's description; a user control's events go to the handler
  // given under its name, or under "name(index)" for one element of an array.
  // `own` makes a control of the window's own class (one no description type makes) and answers
  // true, or answers false to leave the control to its described type.
  using MakeOwn = std::function<bool(platform::ui::UserControl& frame, const forms::ControlDescription& d)>;
  void Place(const forms::FormDescription& description,
             std::initializer_list<std::pair<std::u16string_view, HostEvent>> events = {},
             const MakeOwn& own = {}, const forms::PlaceOptions& options = {});
  // A control the description placed: the object of a user control, or the window of another.
  template <class C>
  C& Get(std::u16string_view name, int32_t index = -1) const {
    if constexpr (std::is_base_of_v<platform::ui::Window, C>) {
      return placed_.Get<C>(name, index);
    } else {
      return *static_cast<C*>(ObjectOf(placed_.Get(name, index), typeid(C)));
    }
  }

  // The frame a control object sits on.
  platform::ui::UserControl& FrameOf(const void* control) const;
  // Destroys one control: its object, then its frame.
  void Remove(const void* control);
  // Destroys every control object; their frames go with the form.
  void Clear() {
    events_.Clear();
    items_.clear();
  }
  // Keeps a subscription to an event of the window's controls until they go.
  void Keep(platform::ui::Subscription s) { events_ += std::move(s); }

 protected:
  // Takes a control object that the window's code made on `frame`.
  void Adopt(platform::ui::UserControl& frame, MadeControl made);
  platform::ui::Form& form_;

 private:
  struct Item {
    platform::ui::UserControl* frame;
    MadeControl made;
  };
  void* ObjectOf(const platform::ui::Window& frame, const std::type_info& type) const;

  ControlEnv env_;
  // The described option buttons, so that a click clears the rest of a group; they leave it as
  // they go.
  OptionButtonList options_;
  std::vector<Item> items_;
  platform::ui::Subscriptions events_;
  forms::PlacedControls placed_;
};

}  // namespace tarnwick::controls

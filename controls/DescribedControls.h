#pragma once
// The owner-drawn controls that windows' descriptions may name: their properties, and how the object
// of each is made on the frame the description placed.
#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "controls/ControlEnv.h"
#include "platform/forms/FormDescription.h"

namespace tarnwick::controls {

// What the descriptions may name, for LoadFormDescription.
const std::vector<forms::UserControlType>& DescribedControlTypes();

// The host's handler of the events a control raises, by name with their arguments.
using HostEvent = std::function<void(std::u16string_view name, std::vector<platform::ui::PropValue>& args)>;

struct MadeControl {
  std::shared_ptr<void> object;
  const std::type_info* type = nullptr;
  platform::ui::Subscription hostEvent;  // detached before the object goes
};

class OptionButtonList;

// Makes the object of the frame's class as a window's code would: the object, its events to
// `onEvent`, its fresh properties, then the description's properties through its setters in the
// description's order (those it does not know go to its frame). An option button joins `options`,
// the window's list that a click clears the rest of its group in.
MadeControl MakeDescribedControl(platform::ui::UserControl& frame, ControlEnv env,
                                 const forms::ControlDescription& d, HostEvent onEvent,
                                 OptionButtonList* options = nullptr);

}  // namespace tarnwick::controls

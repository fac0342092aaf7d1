/*
 * Tracks the control objects of one window, each beside its frame. Place makes them from a
 * description, Adopt takes those the window's code makes, and lookups go by object, by name, or by
 * frame and type.
 */
#include "controls/FormControls.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick::controls {

namespace ui = platform::ui;

void FormControls::Place(const forms::FormDescription& description,
                         std::initializer_list<std::pair<std::u16string_view, HostEvent>> events,
                         const MakeOwn& own, const forms::PlaceOptions& options) {
  placed_ = forms::PlaceControls(
      form_, description, env_.ws,
      [&](ui::UserControl& frame, const forms::ControlDescription& d) {
        // A control that the window's own maker claims is neither made here nor tracked.
        if (own && own(frame, d)) return;
        HostEvent onEvent;
        // Handlers match the control's name or "name(index)" without regard to case, for example
        // "Check1(2)"; when several match, the last in the list wins.
        const std::u16string element = d.name + u"(" + FromUtf8(std::to_string(d.index)) + u")";
        for (const auto& [name, handler] : events)
          if (EqualsNoCase(name, d.name) || EqualsNoCase(name, element)) onEvent = handler;
        Adopt(frame, MakeDescribedControl(frame, env_, d, std::move(onEvent), &options_));
      },
      options);
}

void FormControls::Adopt(ui::UserControl& frame, MadeControl made) {
  items_.push_back(Item{&frame, std::move(made)});
}

ui::UserControl& FormControls::FrameOf(const void* control) const {
  for (const Item& item : items_)
    if (item.made.object.get() == control) return *item.frame;
  throw PlatformError(kErrInvalidArgument, "not a control of this window");
}

void* FormControls::ObjectOf(const ui::Window& frame, const std::type_info& type) const {
  for (const Item& item : items_)
    if (item.frame == &frame && item.made.type != nullptr && *item.made.type == type)
      return item.made.object.get();
  throw PlatformError(kErrInvalidArgument, "not a control of this kind");
}

void FormControls::Remove(const void* control) {
  const auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const Item& i) { return i.made.object.get() == control; });
  // An unknown pointer is ignored.
  if (it == items_.end()) return;
  ui::UserControl* frame = it->frame;
  // The item goes first, destroying the object and its event subscription, and then the frame
  // goes; the frame pointer is copied beforehand because erase invalidates the iterator.
  items_.erase(it);
  form_.RemoveControl(*frame);
}

}  // namespace tarnwick::controls

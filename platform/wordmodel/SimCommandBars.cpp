/*
 * Gives access to command bars and their controls through short-lived wrappers, each holding a
 * shared_ptr to a state record kept in the app's bar list or in a popup's control list. Several
 * wrappers can share one state, so deletion is a flag on the state, and S() throws
 * kErrObjectNotSet for it on every access. Collections are 1-based. Any change to the bar list is
 * reported through CommandBarsChanged.
 */
#include "platform/wordmodel/SimCommandBars.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim::word {

ControlState& SimCommandBarControl::S() const {
  if (s_->deleted) throw PlatformError(kErrObjectNotSet, "the control has been deleted");
  return *s_;
}

ControlState& SimCommandBarControl::Button() const {
  ControlState& s = S();
  // Button-only operations go through this check, so they throw on a popup.
  if (s.type != pw::msoControlButton) throw PlatformError(kErrInvalidArgument, "not a button");
  return s;
}

void SimCommandBarControl::SetStyle(int32_t style) {
  // Only styles 0 through 3 are accepted.
  if (style < 0 || style > 3) throw PlatformError(kErrInvalidArgument, "unknown button style");
  Button().style = style;
}

pw::EventCookie SimCommandBarControl::AddClickHandler(ClickHandler handler) {
  ControlState& s = Button();
  // Cookies come from a per-control counter, so each handler added to one control gets its own
  // cookie.
  const pw::EventCookie cookie = s.nextCookie++;
  s.handlers.emplace(cookie, std::move(handler));
  return cookie;
}

void SimCommandBarControl::Execute() {
  ControlState& s = S();
  // Unlike AddClickHandler, running a non-button does nothing instead of throwing.
  if (s.type != pw::msoControlButton) return;
  // Every handler gets the same flag, so a later handler sees what an earlier one set.
  bool cancelDefault = false;
  // A handler may remove handlers: run over a copy.
  const auto handlers = s.handlers;
  // Because the loop runs over a copy, handlers added during the run are not called this time.
  for (const auto& [cookie, handler] : handlers) handler(*this, cancelDefault);
}

pw::CommandBarControlsPtr SimCommandBarControl::Controls() {
  ControlState& s = S();
  if (s.type != pw::msoControlPopup) throw PlatformError(kErrInvalidArgument, "not a popup");
  // The wrapper shares the popup's child list, so controls added through it appear in the popup.
  return std::make_shared<SimCommandBarControls>(s.controls);
}

pw::CommandBarControlPtr SimCommandBarControls::Item(int32_t index) {
  if (index < 1 || index > Count()) throw PlatformError(kErrInvalidArgument, "no such control");
  return std::make_shared<SimCommandBarControl>((*list_)[index - 1]);
}

pw::CommandBarControlPtr SimCommandBarControls::Add(int32_t type, int32_t id, std::u16string_view parameter,
                                                    int32_t before, bool temporary) {
  (void)id;
  (void)parameter;
  (void)temporary;
  if (type != pw::msoControlButton && type != pw::msoControlPopup) {
    throw PlatformError(kErrInvalidArgument, "unsupported control type");
  }
  auto state = std::make_shared<ControlState>();
  state->type = type;
  // The control keeps a reference to the list that holds it.
  state->owner = list_;
  // A before value outside 1..Count appends. With 3 controls, before = 2 inserts at index 1,
  // making the new control item 2, while 0 or 5 appends it as item 4.
  if (before >= 1 && before <= Count()) {
    list_->insert(list_->begin() + (before - 1), state);
  } else {
    list_->push_back(state);
  }
  return std::make_shared<SimCommandBarControl>(state);
}

CommandBarState& SimCommandBar::S() const {
  if (s_->deleted) throw PlatformError(kErrObjectNotSet, "the command bar has been deleted");
  return *s_;
}

void SimCommandBar::Delete() {
  // S() runs first, so deleting a bar a second time throws kErrObjectNotSet, not the built-in
  // error.
  if (S().builtIn) throw PlatformError(kErrInvalidArgument, "a built-in bar cannot be deleted");
  // The flag is set before removal so that other wrappers of this bar fail from now on.
  s_->deleted = true;
  std::erase(app_.commandBars(), s_);
  app_.CommandBarsChanged();
}

int32_t SimCommandBars::Count() const { return static_cast<int32_t>(app_.commandBars().size()); }

pw::CommandBarPtr SimCommandBars::Item(int32_t index) {
  if (index < 1 || index > Count()) throw PlatformError(kErrInvalidArgument, "no such command bar");
  return std::make_shared<SimCommandBar>(app_, app_.commandBars()[index - 1]);
}

pw::CommandBarPtr SimCommandBars::Item(std::u16string_view name) {
  for (const auto& bar : app_.commandBars()) {
    // Names are matched without regard to case, and the first match in list order wins.
    if (EqualsNoCase(bar->name, name)) return std::make_shared<SimCommandBar>(app_, bar);
  }
  throw PlatformError(kErrInvalidArgument, "no command bar named " + ToUtf8(name));
}

pw::CommandBarPtr SimCommandBars::Add(std::u16string_view name, int32_t position, bool menuBar,
                                      bool temporary) {
  (void)menuBar;
  for (const auto& bar : app_.commandBars()) {
    // Rejecting duplicates, also without regard to case, keeps name lookup unique.
    if (EqualsNoCase(bar->name, name))
      throw PlatformError(kErrInvalidArgument, "a command bar of that name exists");
  }
  auto state = std::make_shared<CommandBarState>();
  state->name = name;
  state->position = position;
  state->temporary = temporary;
  // New bars start hidden.
  state->visible = false;
  // Appended, so the new bar is item Count.
  app_.commandBars().push_back(state);
  app_.CommandBarsChanged();
  return std::make_shared<SimCommandBar>(app_, state);
}

}  // namespace tarnwick::sim::word

/*
 * Registers each owner-drawn class a form description may name, as a table of named, typed
 * setters. Class turns a table into the type the forms loader reads (its property names and kinds)
 * and into a maker; MakeDescribedControl finds the maker by the description's class name and runs
 * it. Each maker constructs the object, hooks the host's handler to the frame, and loads the
 * frame's own '@' properties. It then feeds every other property, in the description's order, to
 * the matching setter or else to the frame. The class list is built once, on first use.
 */
#include "controls/DescribedControls.h"

#include <span>
#include <type_traits>

#include "base/error.h"
#include "base/text.h"
#include "controls/Combo.h"
#include "controls/OptionButton.h"
#include "controls/ucContainer.h"
#include "controls/ucLOGO.h"
#include "controls/ucTabs.h"
#include "controls/ucText.h"
#include "controls/ucXPBtn.h"
#include "controls/ucXPCheck.h"
#include "controls/ucXPSpin.h"

namespace tarnwick::controls {

namespace ui = platform::ui;
using forms::PropKind;
using ui::PropValue;

namespace {

// The name is matched against description keys without regard to case, the kind is published to
// the loader, and set pulls the value out of the variant and calls the class's own setter.
template <class C>
struct Setter {
  std::u16string_view name;
  PropKind kind;
  void (*set)(C&, const PropValue&);
};

// Each accessor reads one alternative of the variant, and std::get throws std::bad_variant_access
// when the value holds another, so a description value must carry the kind its setter expects;
// colours are read as int32_t.
bool Bool(const PropValue& v) { return std::get<bool>(v); }
int32_t Int(const PropValue& v) { return std::get<int32_t>(v); }
const std::u16string& Text(const PropValue& v) { return std::get<std::u16string>(v); }
const platform::Font& FontOf(const PropValue& v) { return std::get<platform::Font>(v); }

// The described properties of each class, set through the class's own setters.
const Setter<ucXPBtn> kButton[] = {
    {u"ButtonStyle", PropKind::kInt, [](ucXPBtn& c, const PropValue& v) { c.SetButtonStyle(Int(v)); }},
    {u"ShowFocusRect", PropKind::kBool, [](ucXPBtn& c, const PropValue& v) { c.SetShowFocusRect(Bool(v)); }},
    {u"BackColor", PropKind::kColour, [](ucXPBtn& c, const PropValue& v) { c.SetBackColor(Int(v)); }},
    {u"ForeColor", PropKind::kColour, [](ucXPBtn& c, const PropValue& v) { c.SetForeColor(Int(v)); }},
    {u"Font", PropKind::kFont, [](ucXPBtn& c, const PropValue& v) { c.SetFont(FontOf(v)); }},
    {u"Caption", PropKind::kText, [](ucXPBtn& c, const PropValue& v) { c.SetCaption(Text(v)); }},
    {u"CaptionAlign", PropKind::kInt, [](ucXPBtn& c, const PropValue& v) { c.SetCaptionAlign(Int(v)); }},
    {u"PictureAlign", PropKind::kInt, [](ucXPBtn& c, const PropValue& v) { c.SetPictureAlign(Int(v)); }},
    {u"PictureSize", PropKind::kInt, [](ucXPBtn& c, const PropValue& v) { c.SetPictureSize(Int(v)); }},
    {u"CheckBoxMode", PropKind::kBool, [](ucXPBtn& c, const PropValue& v) { c.SetCheckBoxMode(Bool(v)); }},
    {u"HandPointer", PropKind::kBool, [](ucXPBtn& c, const PropValue& v) { c.SetHandPointer(Bool(v)); }},
    {u"MaskColor", PropKind::kColour, [](ucXPBtn& c, const PropValue& v) { c.SetMaskColor(Int(v)); }},
    {u"UseMaskColor", PropKind::kBool, [](ucXPBtn& c, const PropValue& v) { c.SetUseMaskColor(Bool(v)); }},
    {u"Value", PropKind::kBool, [](ucXPBtn& c, const PropValue& v) { c.SetValue(Bool(v)); }},
    {u"Enabled", PropKind::kBool, [](ucXPBtn& c, const PropValue& v) { c.SetEnabled(Bool(v)); }},
};
const Setter<ucText> kText[] = {
    {u"Font", PropKind::kFont, [](ucText& c, const PropValue& v) { c.SetFont(FontOf(v)); }},
    {u"MultiLine", PropKind::kBool, [](ucText& c, const PropValue& v) { c.SetMultiLine(Bool(v)); }},
    {u"Locked", PropKind::kBool, [](ucText& c, const PropValue& v) { c.SetLocked(Bool(v)); }},
    {u"SelStyle", PropKind::kBool, [](ucText& c, const PropValue& v) { c.SetSelStyle(Bool(v)); }},
    {u"Text", PropKind::kText, [](ucText& c, const PropValue& v) { c.SetText(Text(v)); }},
    {u"Enabled", PropKind::kBool, [](ucText& c, const PropValue& v) { c.SetEnabled(Bool(v)); }},
};
const Setter<ucXPCheck> kCheck[] = {
    {u"BackColor", PropKind::kColour, [](ucXPCheck& c, const PropValue& v) { c.SetBackColor(Int(v)); }},
    {u"ForeColor", PropKind::kColour, [](ucXPCheck& c, const PropValue& v) { c.SetForeColor(Int(v)); }},
    {u"Font", PropKind::kFont, [](ucXPCheck& c, const PropValue& v) { c.SetFont(FontOf(v)); }},
    {u"Caption", PropKind::kText, [](ucXPCheck& c, const PropValue& v) { c.SetCaption(Text(v)); }},
    {u"Value", PropKind::kInt, [](ucXPCheck& c, const PropValue& v) { c.SetValue(Int(v)); }},
    {u"Enabled", PropKind::kBool, [](ucXPCheck& c, const PropValue& v) { c.SetEnabled(Bool(v)); }},
};
// LargeChange is the one property here read as a double, through kNumber.
const Setter<ucXPSpin> kSpin[] = {
    {u"Font", PropKind::kFont, [](ucXPSpin& c, const PropValue& v) { c.SetFont(FontOf(v)); }},
    {u"Min", PropKind::kInt, [](ucXPSpin& c, const PropValue& v) { c.SetMin(Int(v)); }},
    {u"Max", PropKind::kInt, [](ucXPSpin& c, const PropValue& v) { c.SetMax(Int(v)); }},
    {u"LargeChange", PropKind::kNumber,
     [](ucXPSpin& c, const PropValue& v) { c.SetLargeChange(std::get<double>(v)); }},
    {u"Text", PropKind::kText, [](ucXPSpin& c, const PropValue& v) { c.SetText(Text(v)); }},
    {u"Locked", PropKind::kBool, [](ucXPSpin& c, const PropValue& v) { c.SetLocked(Bool(v)); }},
    {u"Enabled", PropKind::kBool, [](ucXPSpin& c, const PropValue& v) { c.SetEnabled(Bool(v)); }},
};
const Setter<OptionButton> kOption[] = {
    {u"Font", PropKind::kFont, [](OptionButton& c, const PropValue& v) { c.SetFont(FontOf(v)); }},
    {u"BackColor", PropKind::kColour, [](OptionButton& c, const PropValue& v) { c.SetBackColor(Int(v)); }},
    {u"ForeColor", PropKind::kColour, [](OptionButton& c, const PropValue& v) { c.SetForeColor(Int(v)); }},
    {u"Caption", PropKind::kText, [](OptionButton& c, const PropValue& v) { c.SetCaption(Text(v)); }},
    {u"Value", PropKind::kBool, [](OptionButton& c, const PropValue& v) { c.SetValue(Bool(v)); }},
    {u"Enabled", PropKind::kBool, [](OptionButton& c, const PropValue& v) { c.SetEnabled(Bool(v)); }},
};
const Setter<ucContainer> kContainer[] = {
    {u"Style", PropKind::kInt, [](ucContainer& c, const PropValue& v) { c.Setstyle(Int(v)); }},
    {u"Theme", PropKind::kInt, [](ucContainer& c, const PropValue& v) { c.SetTheme(Int(v)); }},
    {u"Caption", PropKind::kText, [](ucContainer& c, const PropValue& v) { c.SetCaption(Text(v)); }},
    {u"BackLightColor", PropKind::kColour,
     [](ucContainer& c, const PropValue& v) { c.SetBackLightColor(Int(v)); }},
    {u"BackDarkColor", PropKind::kColour,
     [](ucContainer& c, const PropValue& v) { c.SetBackDarkColor(Int(v)); }},
    {u"HeaderLightColor", PropKind::kColour,
     [](ucContainer& c, const PropValue& v) { c.SetHeaderLightColor(Int(v)); }},
    {u"HeaderDarkColor", PropKind::kColour,
     [](ucContainer& c, const PropValue& v) { c.SetHeaderDarkColor(Int(v)); }},
    {u"BorderColor", PropKind::kColour, [](ucContainer& c, const PropValue& v) { c.SetBorderColor(Int(v)); }},
    {u"TextColor", PropKind::kColour, [](ucContainer& c, const PropValue& v) { c.SetTextColor(Int(v)); }},
    {u"ShowClose", PropKind::kBool, [](ucContainer& c, const PropValue& v) { c.SetShowClose(Bool(v)); }},
};
const Setter<ucTabs> kTabs[] = {
    {u"TabCaps", PropKind::kText, [](ucTabs& c, const PropValue& v) { c.SetTabCaps(Text(v)); }},
    // A description's tab width counts pixels of a 96-dpi screen, as its window grows with the screen.
    {u"TabWidth", PropKind::kInt,
     [](ucTabs& c, const PropValue& v) { c.SetTabWidth(c.ScreenPixels(Int(v))); }},
};
const Setter<Combo> kCombo[] = {
    {u"Font", PropKind::kFont, [](Combo& c, const PropValue& v) { c.SetFont(FontOf(v)); }},
    {u"Text", PropKind::kText, [](Combo& c, const PropValue& v) { c.SetText(Text(v)); }},
    {u"InputMode", PropKind::kInt, [](Combo& c, const PropValue& v) { c.SetInputMode(Int(v)); }},
    {u"Enabled", PropKind::kBool, [](Combo& c, const PropValue& v) { c.SetEnabled(Bool(v)); }},
};
// One class a description may name: its properties and the maker of its object.
struct Described {
  // The class name and its property list, in table order.
  forms::UserControlType type;
  // Builds one object on a placed frame and returns it with its type and event subscription.
  std::function<MadeControl(ui::UserControl&, ControlEnv, const forms::ControlDescription&, HostEvent,
                            OptionButtonList*)>
      make;
};

// Only OptionButton receives the window's option list, so that it can join a group; every other
// class is built from frame and env alone, and the list is dropped.
template <class C>
std::shared_ptr<C> Construct(ui::UserControl& frame, ControlEnv env, OptionButtonList* options) {
  if constexpr (std::is_same_v<C, OptionButton>)
    return std::make_shared<C>(frame, env, options);
  else
    return std::make_shared<C>(frame, env);
}

// The span views the namespace-scope tables above and is copied into the maker, so each call walks
// the same table; ucLOGO passes an empty one, which sends all its properties to the frame.
template <class C>
Described Class(std::u16string_view name, std::span<const Setter<C>> setters) {
  Described out;
  out.type.name = name;
  for (const Setter<C>& s : setters) out.type.props.push_back({s.name, s.kind});
  out.make = [setters](ui::UserControl& frame, ControlEnv env, const forms::ControlDescription& d,
                       HostEvent onEvent, OptionButtonList* options) {
    MadeControl made;
    auto control = Construct<C>(frame, env, options);
    // Recorded so that a window can later look up the object by its frame and exact type.
    made.type = &typeid(C);
    // An empty handler leaves no subscription.
    if (onEvent) made.hostEvent = frame.HostEvent.Subscribe(std::move(onEvent));
    // Keys starting with '@' belong to the frame itself; they go into a bag without the '@', so
    // "@Left" is written as "Left".
    ui::PropertyBag layout;
    for (const auto& [key, value] : d.props)
      if (key.starts_with(u'@')) layout.WriteProperty(std::u16string_view(key).substr(1), value);
    // The frame loads these before any described property reaches a setter; with no '@' keys it
    // gets null rather than an empty bag.
    frame.LoadProperties(layout.Entries().empty() ? nullptr : &layout);
    // This second pass runs in the description's order, so a key given twice reaches its setter
    // twice, with the later value applied last.
    for (const auto& [key, value] : d.props) {
      if (key.starts_with(u'@')) continue;
      const Setter<C>* own = nullptr;
      // The search ignores case and keeps the first matching entry, so for a button "caption"
      // reaches SetCaption.
      for (const Setter<C>& s : setters)
        if (own == nullptr && EqualsNoCase(s.name, key)) own = &s;
      if (own != nullptr)
        own->set(*control, value);
      else
        forms::SetWindowProperty(frame, key, value);
    }
    // The shared_ptr<C> converts to shared_ptr<void> and keeps its control block, so dropping the
    // last owner still runs C's destructor.
    made.object = std::move(control);
    return made;
  };
  return out;
}

// Built on the first call and kept for the program's life; the order here is the order in which
// MakeDescribedControl searches.
const std::vector<Described>& Classes() {
  static const std::vector<Described> classes = {
      Class<ucXPBtn>(u"ucXPBtn", kButton),    Class<ucText>(u"ucText", kText),
      Class<ucXPCheck>(u"ucXPCheck", kCheck), Class<ucContainer>(u"ucContainer", kContainer),
      Class<ucTabs>(u"ucTabs", kTabs),        Class<ucLOGO>(u"ucLOGO", {}),
      Class<ucXPSpin>(u"ucXPSpin", kSpin),    Class<OptionButton>(u"OptionButton", kOption),
      Class<Combo>(u"Combo", kCombo),
  };
  return classes;
}

}  // namespace

const std::vector<forms::UserControlType>& DescribedControlTypes() {
  // A copy of just the types, made once, so the loader gets a vector without the makers.
  static const std::vector<forms::UserControlType> types = [] {
    std::vector<forms::UserControlType> out;
    for (const Described& c : Classes()) out.push_back(c.type);
    return out;
  }();
  return types;
}

MadeControl MakeDescribedControl(ui::UserControl& frame, ControlEnv env, const forms::ControlDescription& d,
                                 HostEvent onEvent, OptionButtonList* options) {
  std::u16string_view name = d.type;
  // Only the part after the last dot counts, so "Lib.ucXPBtn" becomes "ucXPBtn"; with no dot,
  // rfind gives npos, npos + 1 wraps to 0, and the whole name stays.
  name = name.substr(name.rfind(u'.') + 1);
  for (const Described& c : Classes())
    if (c.type.name == name) return c.make(frame, env, d, std::move(onEvent), options);
  // When no class has that name, nothing is made or subscribed.
  throw PlatformError(kErrInvalidArgument, "no control class " + ToUtf8(d.type));
}

}  // namespace tarnwick::controls

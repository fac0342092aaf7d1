/*
 * The helpers each flat box holds, tying its frame and window system together: size conversion, a
 * layout pass guarded against re-entry, field placement, and the relay of field events to the host
 * through the frame.
 */
#include "controls/FlatBox.h"

#include <vector>

#include "base/vbnum.h"

namespace tarnwick::controls {

namespace ui = platform::ui;

double FlatBox::ToTwips(double units, bool vertical) const {
  return FromContainerUnits(frame_, env_.ws, units, vertical);
}

double FlatBox::ToUnits(double twips, bool vertical) const {
  return ToContainerUnits(frame_, env_.ws, twips, vertical);
}

void FlatBox::Layout(const std::function<void(double width)>& pass) {
  // A pass that resizes the frame calls back here, and the flag makes that nested call return at
  // once.
  if (layingOut_) return;
  layingOut_ = true;
  double W = ToTwips(frame_.Width(), false);
  if (W < kMinWidth) {
    frame_.SetWidth(ToUnits(kMinWidth, false));
    // Read back from the frame, so the pass gets the width the frame took after unit conversion.
    W = ToTwips(frame_.Width(), false);
  }
  pass(W);
  layingOut_ = false;
}

void FlatBox::SetHeight(double twips) { frame_.SetHeight(ToUnits(twips, true)); }

double FlatBox::FieldTop(double top, const ui::TextField& field) {
  // A 10 pt font lifts the field 30 twips.
  return top - FontLift(field.GetFont().size);
}

void FlatBox::ShowEnabled(ui::Shape& outline, bool enabled) {
  outline.SetBorderColor(enabled ? kOutline : kOutlineDisabled);
}

void FlatBox::Relay(ui::TextField& field, bool click, bool keyPress) {
  subs_ += field.Change.Subscribe([this] { frame_.RaiseEvent(u"Change"); });
  if (click) subs_ += field.events.Click.Subscribe([this] { frame_.RaiseEvent(u"Click"); });
  subs_ += field.events.KeyDown.Subscribe([this](int16_t& k, int16_t& s) { RaiseKey(u"KeyDown", k, s); });
  if (keyPress) subs_ += field.events.KeyPress.Subscribe([this](int16_t& a) { RaiseKeyPress(a); });
}

void FlatBox::RaiseKey(std::u16string_view name, int16_t& keyCode, int16_t& shift) {
  // Key values go out as int32_t and are read back after the handlers, so a host that sets keyCode
  // to 0 changes what the field sees; std::get throws if a handler stored another type.
  std::vector<ui::PropValue> args{int32_t{keyCode}, int32_t{shift}};
  frame_.RaiseEvent(name, args);
  keyCode = static_cast<int16_t>(std::get<int32_t>(args[0]));
  shift = static_cast<int16_t>(std::get<int32_t>(args[1]));
}

void FlatBox::RaiseKeyPress(int16_t& keyAscii) {
  std::vector<ui::PropValue> args{int32_t{keyAscii}};
  frame_.RaiseEvent(u"KeyPress", args);
  keyAscii = static_cast<int16_t>(std::get<int32_t>(args[0]));
}

void FlatBox::RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y) {
  std::vector<ui::PropValue> args{int32_t{button}, int32_t{shift}, double{x}, double{y}};
  frame_.RaiseEvent(name, args);
}

double FlatBox::NumberOf(const ui::TextField& field) { return Val(field.Text()); }

void FlatBox::ShowNumber(ui::TextField& field, double value) { field.SetText(ShortNumberText(value)); }

}  // namespace tarnwick::controls

#pragma once
// What the flat text box, spin box and combo box share, held by each of them: the conversion of
// their size rules between twips and the container's units, the start of every layout pass, the
// outline that shows whether they are enabled, and the relay of their parts' events to the host.
#include <cstdint>
#include <functional>
#include <string_view>

#include "controls/ControlEnv.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TextField.h"

namespace tarnwick::controls {

class FlatBox {
 public:
  static constexpr platform::ColorRef kOutline = platform::Rgb(127, 157, 185);
  static constexpr platform::ColorRef kOutlineDisabled = platform::Rgb(192, 192, 192);
  static constexpr double kMinWidth = 400;  // twips

  FlatBox(platform::ui::UserControl& frame, ControlEnv env) : frame_(frame), env_(env) {}

  double ToTwips(double units, bool vertical) const;
  double ToUnits(double twips, bool vertical) const;

  // Runs one layout pass with the control at least kMinWidth wide, giving it the width in twips.
  // The sizes a pass sets resize the control again; that nested pass is skipped.
  void Layout(const std::function<void(double width)>& pass);
  // Sets the control's height in twips, whatever the container's units.
  void SetHeight(double twips);
  // The top of a text field whose font is larger than 8 pt moves up.
  static double FieldTop(double top, const platform::ui::TextField& field);
  static void ShowEnabled(platform::ui::Shape& outline, bool enabled);

  // The field's change, click, key-down and (when asked) character notices go to the host as the
  // control's own; the key parameters the host changes come back into the field's handling.
  void Relay(platform::ui::TextField& field, bool click, bool keyPress);
  void RaiseKey(std::u16string_view name, int16_t& keyCode, int16_t& shift);
  void RaiseKeyPress(int16_t& keyAscii);
  void RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y);

  // The number a field shows: its leading number, and a number written as the runtime writes it.
  static double NumberOf(const platform::ui::TextField& field);
  static void ShowNumber(platform::ui::TextField& field, double value);

 private:
  platform::ui::UserControl& frame_;
  ControlEnv env_;
  bool layingOut_ = false;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls

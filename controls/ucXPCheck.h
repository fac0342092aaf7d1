#pragma once
// The three-state check box: a 13 x 13 glyph (at 96 dpi) chosen by value and look, and a transparent
// caption. A click toggles between unchecked and checked; the mixed state is the host's. The
// pointer leaving is noticed by polling the cursor every 10 ms.
#include <cstdint>
#include <string>

#include "controls/ControlEnv.h"
#include "controls/GlyphCaption.h"
#include "controls/PropertyTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Timer.h"

namespace tarnwick::controls {

class ucXPCheck {
 public:
  enum Look { kNormal = 0, kHot = 1, kPressed = 2, kDisabled = 3 };

  ucXPCheck(platform::ui::UserControl& frame, ControlEnv env);
  ucXPCheck(const ucXPCheck&) = delete;
  ucXPCheck& operator=(const ucXPCheck&) = delete;

  bool Enabled() const { return frame_.Enabled(); }
  void SetEnabled(bool v);
  int32_t Value() const { return value_; }
  void SetValue(int32_t v);
  std::u16string Caption() const { return parts_.lbl().Caption(); }
  void SetCaption(std::u16string_view v);
  const platform::Font& Font() const { return font_; }
  void SetFont(const platform::Font& f);
  platform::ColorRef BackColor() const { return backColor_; }
  void SetBackColor(platform::ColorRef v);
  platform::ColorRef ForeColor() const { return foreColor_; }
  void SetForeColor(platform::ColorRef v);

  // The glyph on show (-1 before the first), and the parts.
  int32_t Glyph() const { return glyph_; }
  platform::ui::PictureBox& p() { return parts_.p(); }
  platform::ui::Label& lbl() { return parts_.lbl(); }
  platform::ui::Timer& Timer1() { return parts_.Timer1(); }

  static constexpr platform::ColorRef kDisabledText = platform::Rgb(161, 161, 146);

 private:
  static const PropertyTable<ucXPCheck>& Properties();
  void Set(std::u16string_view name, const platform::ui::PropValue& value);
  void DrawCheckGlyph();
  void DrawDisabledCheckGlyph();
  void ShowEnabled();
  void ShowGlyph(int32_t index);
  void Hover(int16_t button, int16_t shift, float x, float y);
  void Press(int16_t button, int16_t shift, float x, float y);
  void OnClick();
  void OnTick();

  platform::ui::UserControl& frame_;
  GlyphCaption parts_;
  int32_t value_ = 0;
  platform::ColorRef backColor_ = platform::SystemColor(platform::kColorBtnFace);
  platform::ColorRef foreColor_ = 0;
  platform::Font font_;
  int32_t glyph_ = -1;
  int16_t lastButton_ = 0;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls

#pragma once
// The circular option button: a 13 x 13 stored glyph and a transparent caption. A click on a
// button that is not set sets it and clears the other option buttons of its group (same window,
// same container, same Group flag). The pointer leaving is noticed by polling every 50 ms.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/ControlEnv.h"
#include "controls/GlyphCaption.h"
#include "controls/PropertyTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Timer.h"

namespace tarnwick::controls {

class OptionButton;

// The option buttons a host window holds, so that a click can clear the rest of a group. A
// window (or the add-in's context) owns one and hands it to every option button it places.
class OptionButtonList {
 public:
  const std::vector<OptionButton*>& Buttons() const { return buttons_; }

 private:
  friend class OptionButton;
  std::vector<OptionButton*> buttons_;
};

class OptionButton {
 public:
  enum Look { kNormal = 0, kHot = 1, kPressed = 2, kDisabled = 3 };

  OptionButton(platform::ui::UserControl& frame, ControlEnv env, OptionButtonList* list = nullptr);
  ~OptionButton();
  OptionButton(const OptionButton&) = delete;
  OptionButton& operator=(const OptionButton&) = delete;

  bool Enabled();
  void SetEnabled(bool v);
  bool Group() const { return group_; }
  bool Value() const { return value_; }
  void SetValue(bool v);
  const platform::Font& Font() const { return font_; }
  void SetFont(const platform::Font& f);
  std::u16string Caption() const { return parts_.lbl().Caption(); }
  void SetCaption(std::u16string_view v);
  platform::ColorRef BackColor() const { return backColor_; }
  void SetBackColor(platform::ColorRef v);
  platform::ColorRef ForeColor() const { return foreColor_; }
  void SetForeColor(platform::ColorRef v);

  int32_t Glyph() const { return glyph_; }
  platform::ui::PictureBox& p() { return parts_.p(); }
  platform::ui::Label& lbl() { return parts_.lbl(); }
  platform::ui::Timer& Timer1() { return parts_.Timer1(); }
  platform::ui::UserControl& frame() { return frame_; }

 private:
  static const PropertyTable<OptionButton>& Properties();
  void Set(std::u16string_view name, const platform::ui::PropValue& value);
  void DrawOptionGlyph();
  void DrawDisabledOptionGlyph();
  void RefreshOptionState();
  void ShowGlyph(int32_t index);
  void Hover(int16_t button, int16_t shift, float x, float y);
  void Press(int16_t button, int16_t shift, float x, float y);
  void ClickRoutine();
  void OnTick();

  platform::ui::UserControl& frame_;
  ControlEnv env_;
  OptionButtonList* list_;
  GlyphCaption parts_;
  bool value_ = false;
  bool group_ = false;
  bool enabled_ = true;
  platform::ColorRef backColor_ = platform::SystemColor(platform::kColorBtnFace);
  platform::ColorRef foreColor_ = 0;
  platform::Font font_;
  int32_t glyph_ = -1;
  int16_t nHoverGlyph_ = 1;
  int16_t nPressed_ = 0;
  int16_t lastButton_ = 0;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls

#pragma once
// What the check box and the option button share, held by each of them: a 13 x 13 glyph in a
// picture box `p` with a transparent caption `lbl` beside it, a timer `Timer1` that watches for the
// pointer leaving, the mouse wiring of the three windows, and the caption and font they show.
#include <cstdint>
#include <functional>
#include <string_view>

#include "controls/ControlEnv.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Timer.h"

namespace tarnwick::controls {

class GlyphCaption {
 public:
  using MouseHandler = std::function<void(int16_t button, int16_t shift, float x, float y)>;

  // The timer ticks every intervalMs and runs from creation when running is set.
  GlyphCaption(platform::ui::UserControl& frame, ControlEnv env, int32_t intervalMs, bool running);
  GlyphCaption(const GlyphCaption&) = delete;
  GlyphCaption& operator=(const GlyphCaption&) = delete;

  platform::ui::PictureBox& p() const { return *p_; }
  platform::ui::Label& lbl() const { return *lbl_; }
  platform::ui::Timer& Timer1() const { return *timer1_; }

  // The same handlers on the control and on both parts, so the whole control answers as one.
  void WireMouse(const MouseHandler& move, const MouseHandler& down, const MouseHandler& up,
                 const std::function<void()>& click);
  // The glyph and the caption centred on the control's height.
  void Layout();
  void ShowCaption(std::u16string_view caption);
  void ShowFont(const platform::Font& font);
  // The dots per inch of the screen the glyph is drawn for.
  int32_t ScreenDpi() const { return env_.canvas.ScreenDpi(); }
  // Whether the cursor lies outside the control.
  bool PointerOutside() const;
  void RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y);
  // The control's own key events go to the host; what the host changes stays there.
  void RaiseKey(std::u16string_view name, int16_t keyCode, int16_t shift);
  void RaiseKeyPress(int16_t keyAscii);

 private:
  platform::ui::UserControl& frame_;
  ControlEnv env_;
  platform::ui::PictureBox* p_ = nullptr;
  platform::ui::Label* lbl_ = nullptr;
  platform::ui::Timer* timer1_ = nullptr;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls

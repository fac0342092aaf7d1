/*
 * Adds a borderless pixel-scale picture box p, a transparent auto-sized label lbl and a timer
 * Timer1 to the frame's form, and keeps both parts centred on the frame's height. It also passes
 * mouse and key events on to the host through the frame, with their arguments packed as
 * PropValues. ShowCaption and ShowFont re-run Layout because either can change the label's height.
 */
#include "controls/GlyphCaption.h"

#include <vector>

namespace tarnwick::controls {

namespace ui = platform::ui;

GlyphCaption::GlyphCaption(ui::UserControl& frame, ControlEnv env, int32_t intervalMs, bool running)
    : frame_(frame), env_(env) {
  ui::Form& form = frame_.ParentForm();
  p_ = &form.AddPictureBox(u"p", &frame_);
  p_->SetBorderStyle(ui::BorderStyle::kNone);
  p_->SetScaleMode(ui::ScaleMode::kPixels);
  lbl_ = &form.AddLabel(u"lbl", &frame_);
  lbl_->SetTransparent(true);
  lbl_->SetAutoSize(true);
  timer1_ = &form.AddTimer(u"Timer1", &frame_);
  timer1_->SetInterval(intervalMs);
  timer1_->SetEnabled(running);
}

void GlyphCaption::WireMouse(const MouseHandler& move, const MouseHandler& down, const MouseHandler& up,
                             const std::function<void()>& click) {
  // Each of the three windows gets all four handlers, so subs_ ends up holding twelve
  // subscriptions.
  for (ui::Window* part :
       {static_cast<ui::Window*>(&frame_), static_cast<ui::Window*>(p_), static_cast<ui::Window*>(lbl_)}) {
    subs_ += part->events.MouseMove.Subscribe(move);
    subs_ += part->events.MouseDown.Subscribe(down);
    subs_ += part->events.MouseUp.Subscribe(up);
    subs_ += part->events.Click.Subscribe(click);
  }
}

void GlyphCaption::Layout() {
  // H is the frame's height in twips. For example, H = 375 puts the 195-square glyph at top 90,
  // and the label sits at left 240 with its own height centred the same way.
  const int32_t H = static_cast<int32_t>(FromContainerUnits(frame_, env_.ws, frame_.Height(), true));
  p_->Move(0, (H - 195) / 2, 195, 195);
  lbl_->Move(240, (H - static_cast<int32_t>(lbl_->Height())) / 2);
}

void GlyphCaption::ShowCaption(std::u16string_view caption) {
  lbl_->SetCaption(caption);
  Layout();
}

void GlyphCaption::ShowFont(const platform::Font& font) {
  frame_.SetFont(font);
  lbl_->SetFont(font);
  Layout();
}

bool GlyphCaption::PointerOutside() const {
  auto& in = env_.ws.input();
  ui::PixelPoint c = in.ScreenToClient(frame_.hWnd(), in.GetCursorPos());
  ui::PixelRect r = frame_.ScreenRect();
  // A point exactly on the right or bottom edge still counts as inside.
  return c.x < 0 || c.y < 0 || c.x > r.Width() || c.y > r.Height();
}

void GlyphCaption::RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y) {
  std::vector<ui::PropValue> args{int32_t{button}, int32_t{shift}, double{x}, double{y}};
  frame_.RaiseEvent(name, args);
}

void GlyphCaption::RaiseKey(std::u16string_view name, int16_t keyCode, int16_t shift) {
  std::vector<ui::PropValue> args{int32_t{keyCode}, int32_t{shift}};
  frame_.RaiseEvent(name, args);
}

void GlyphCaption::RaiseKeyPress(int16_t keyAscii) {
  std::vector<ui::PropValue> args{int32_t{keyAscii}};
  frame_.RaiseEvent(u"KeyPress", args);
}

}  // namespace tarnwick::controls

#include "controls/ucXPCheck.h"

#include <vector>

#include "controls/ControlBitmaps.h"

namespace tarnwick::controls {

namespace ui = platform::ui;

ucXPCheck::ucXPCheck(ui::UserControl& frame, ControlEnv env) : frame_(frame), env_(env) {
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  ui::Form& form = frame_.ParentForm();
  p_ = &form.AddPictureBox(u"p", &frame_);
  p_->SetBorderStyle(ui::BorderStyle::kNone);
  p_->SetScaleMode(ui::ScaleMode::kPixels);
  p_->SetAutoSize(true);
  p_->SetTabStop(false);
  lbl_ = &form.AddLabel(u"lbl", &frame_);
  lbl_->SetTransparent(true);
  lbl_->SetAutoSize(true);
  lbl_->SetAlignment(2);
  timer1_ = &form.AddTimer(u"Timer1", &frame_);
  timer1_->OnTimer = [this] { OnTick(); };
  timer1_->SetInterval(10);
  timer1_->SetEnabled(true);
  ShowGlyph(0);
  Wire(frame_);
  Wire(*p_);
  Wire(*lbl_);
  frame_.events.KeyDown = [this](int16_t& k, int16_t& s) {
    std::vector<ui::PropValue> args{int32_t{k}, int32_t{s}};
    frame_.RaiseEvent(u"KeyDown", args);
  };
  frame_.events.KeyUp = [this](int16_t& k, int16_t& s) {
    std::vector<ui::PropValue> args{int32_t{k}, int32_t{s}};
    frame_.RaiseEvent(u"KeyUp", args);
  };
  frame_.events.KeyPress = [this](int16_t& a) {
    std::vector<ui::PropValue> args{int32_t{a}};
    frame_.RaiseEvent(u"KeyPress", args);
  };
  frame_.events.Resize = [this] { Layout(); };

  frame_.InitProperties = [this] {
    SetCaption(frame_.Ambient().displayName);
    SetFont(frame_.Ambient().font);
    SetBackColor(platform::SystemColor(platform::kColorBtnFace));
  };
  frame_.ReadProperties = [this](const ui::PropertyBag& bag) {
    SetValue(bag.Read<int32_t>(u"Value", 0));
    SetCaption(bag.Read<std::u16string>(u"Caption", frame_.Ambient().displayName));
    SetEnabled(bag.Read<bool>(u"Enabled", true));
    SetFont(bag.Read<platform::Font>(u"Font", frame_.Ambient().font));
    SetBackColor(bag.Read<int32_t>(u"BackColor", platform::SystemColor(platform::kColorBtnFace)));
    SetForeColor(bag.Read<int32_t>(u"ForeColor", 0));
  };
  frame_.WriteProperties = [this](ui::PropertyBag& bag) {
    bag.WriteProperty(u"Font", font_, frame_.Ambient().font);
    bag.WriteProperty(u"Value", value_, 0);
    bag.WriteProperty(u"Caption", lbl_->Caption(), frame_.Ambient().displayName);
    bag.WriteProperty(u"Enabled", frame_.Enabled(), true);
    bag.WriteProperty(u"BackColor", backColor_, platform::SystemColor(platform::kColorBtnFace));
    bag.WriteProperty(u"ForeColor", foreColor_, 0);
  };
  Layout();
}

ucXPCheck::~ucXPCheck() {
  timer1_->SetEnabled(false);
  timer1_->OnTimer = nullptr;
  frame_.InitProperties = nullptr;
  frame_.ReadProperties = nullptr;
  frame_.WriteProperties = nullptr;
  frame_.events = {};
  p_->events = {};
  lbl_->events = {};
}

void ucXPCheck::Wire(ui::Window& part) {
  part.events.MouseMove = [this](int16_t b, int16_t s, float x, float y) { Hover(b, s, x, y); };
  part.events.MouseDown = [this](int16_t b, int16_t s, float x, float y) { Press(b, s, x, y); };
  part.events.MouseUp = [this](int16_t b, int16_t s, float x, float y) {
    RaiseMouse(u"MouseUp", b, s, x, y);
  };
  part.events.Click = [this] { OnClick(); };
}

void ucXPCheck::Layout() {
  const int32_t H = static_cast<int32_t>(FromContainerUnits(frame_, env_.ws, frame_.Height(), true));
  p_->Move(0, (H - 195) / 2, 195, 195);
  lbl_->Move(240, (H - static_cast<int32_t>(lbl_->Height())) / 2);
}

void ucXPCheck::ShowGlyph(int32_t index) {
  glyph_ = index;
  p_->SetPicture(
      platform::Picture::FromBitmap(ControlBitmaps::Get().CheckGlyph(index), env_.canvas.ScreenDpi()));
}

void ucXPCheck::DrawCheckGlyph() {
  if (!frame_.Enabled()) return DrawDisabledCheckGlyph();
  if (value_ >= 0 && value_ <= 2) ShowGlyph(4 * value_ + kNormal);
}

void ucXPCheck::DrawDisabledCheckGlyph() {
  if (value_ >= 0 && value_ <= 2) ShowGlyph(4 * value_ + kDisabled);
}

void ucXPCheck::RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y) {
  std::vector<ui::PropValue> args{int32_t{button}, int32_t{shift}, double{x}, double{y}};
  frame_.RaiseEvent(name, args);
}

void ucXPCheck::Hover(int16_t button, int16_t shift, float x, float y) {
  timer1_->SetEnabled(true);
  auto& in = env_.ws.input();
  ui::PixelPoint c = in.ScreenToClient(frame_.hWnd(), in.GetCursorPos());
  ui::PixelRect r = frame_.ScreenRect();
  if (c.x < 0 || c.y < 0 || c.x > r.Width() || c.y > r.Height()) return;
  RaiseMouse(u"MouseMove", button, shift, x, y);
  if (!frame_.Enabled() || value_ < 0 || value_ > 2) return;
  ShowGlyph(4 * value_ + (button == ui::kLeftButton ? kPressed : kHot));
}

void ucXPCheck::Press(int16_t button, int16_t shift, float x, float y) {
  lastButton_ = button;
  if (frame_.Enabled() && value_ >= 0 && value_ <= 2) ShowGlyph(4 * value_ + kPressed);
  RaiseMouse(u"MouseDown", button, shift, x, y);
}

void ucXPCheck::OnClick() {
  // Only the left button clicks.
  if (lastButton_ != ui::kLeftButton) return;
  frame_.RaiseEvent(u"Click");
  if (value_ == 1 || value_ == 2)
    SetValue(0);
  else if (value_ == 0)
    SetValue(1);
  DrawCheckGlyph();
}

void ucXPCheck::OnTick() {
  auto& in = env_.ws.input();
  ui::PixelPoint c = in.ScreenToClient(frame_.hWnd(), in.GetCursorPos());
  ui::PixelRect r = frame_.ScreenRect();
  if (c.x < 0 || c.y < 0 || c.x > r.Width() || c.y > r.Height()) {
    DrawCheckGlyph();
    timer1_->SetEnabled(false);
    frame_.RaiseEvent(u"MouseOut");
  }
}

void ucXPCheck::SetEnabled(bool v) {
  frame_.SetEnabled(v);
  if (v)
    DrawCheckGlyph();
  else
    DrawDisabledCheckGlyph();
  lbl_->SetForeColor(v ? foreColor_ : kDisabledText);
}

void ucXPCheck::SetValue(int32_t v) {
  value_ = v;
  DrawCheckGlyph();
  frame_.PropertyChanged(u"Value");
}

void ucXPCheck::SetCaption(std::u16string_view v) {
  lbl_->SetCaption(v);
  Layout();
  frame_.PropertyChanged(u"Caption");
}

void ucXPCheck::SetFont(const platform::Font& f) {
  font_ = f;
  frame_.SetFont(f);
  lbl_->SetFont(f);
  Layout();
  frame_.PropertyChanged(u"Font");
}

void ucXPCheck::SetBackColor(platform::ColorRef v) {
  backColor_ = v;
  frame_.SetBackColor(v);
  frame_.PropertyChanged(u"BackColor");
}

void ucXPCheck::SetForeColor(platform::ColorRef v) {
  foreColor_ = v;
  lbl_->SetForeColor(frame_.Enabled() ? v : kDisabledText);
  frame_.PropertyChanged(u"ForeColor");
}

}  // namespace tarnwick::controls

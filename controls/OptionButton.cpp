#include "controls/OptionButton.h"

#include <algorithm>

#include "controls/ControlBitmaps.h"

namespace tarnwick::controls {

namespace ui = platform::ui;

OptionButton::OptionButton(ui::UserControl& frame, ControlEnv env, OptionButtonList* list)
    : frame_(frame), env_(env), list_(list) {
  if (list_ != nullptr) list_->buttons_.push_back(this);
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  ui::Form& form = frame_.ParentForm();
  p_ = &form.AddPictureBox(u"p", &frame_);
  p_->SetBorderStyle(ui::BorderStyle::kNone);
  p_->SetScaleMode(ui::ScaleMode::kPixels);
  lbl_ = &form.AddLabel(u"lbl", &frame_);
  lbl_->SetTransparent(true);
  lbl_->SetAutoSize(true);
  timer1_ = &form.AddTimer(u"Timer1", &frame_);
  timer1_->OnTimer = [this] { OnTick(); };
  timer1_->SetInterval(50);
  timer1_->SetEnabled(false);
  Wire(frame_);
  Wire(*p_);
  Wire(*lbl_);
  p_->events.KeyDown = [this](int16_t& k, int16_t& s) {
    std::vector<ui::PropValue> args{int32_t{k}, int32_t{s}};
    frame_.RaiseEvent(u"KeyDown", args);
  };
  p_->events.KeyPress = [this](int16_t& a) {
    if (a != 32) return;
    std::vector<ui::PropValue> args{int32_t{a}};
    frame_.RaiseEvent(u"KeyPress", args);
    frame_.RaiseEvent(u"Click");
    Press(ui::kLeftButton, 0, 0, 0);
  };
  p_->events.KeyUp = [this](int16_t& k, int16_t& s) {
    if (k != 32) return;
    std::vector<ui::PropValue> args{int32_t{k}, int32_t{s}};
    frame_.RaiseEvent(u"KeyUp", args);
    ClickRoutine();
    nPressed_ = 0;
  };
  p_->events.GotFocus = [this] {
    Hover(0, 0, 0, 0);
    timer1_->SetEnabled(false);
  };
  p_->events.LostFocus = [this] {
    nHoverGlyph_ = 7;
    Hover(0, 0, 0, 0);
  };
  frame_.events.GotFocus = [this] {
    if (p_->Enabled() && p_->Visible()) p_->SetFocus();
  };
  frame_.events.Resize = [this] { Layout(); };

  frame_.InitProperties = [this] {
    SetCaption(frame_.Ambient().displayName);
    SetFont(frame_.Ambient().font);
    SetBackColor(platform::SystemColor(platform::kColorBtnFace));
    RefreshOptionState();
  };
  frame_.ReadProperties = [this](const ui::PropertyBag& bag) {
    SetEnabled(bag.Read<bool>(u"Enabled", true));
    SetValue(bag.Read<bool>(u"Value", false));
    group_ = bag.Read<bool>(u"Group", false);
    SetFont(bag.Read<platform::Font>(u"Font", frame_.Ambient().font));
    SetCaption(bag.Read<std::u16string>(u"Caption", u"Option1"));
    SetBackColor(bag.Read<int32_t>(u"BackColor", platform::SystemColor(platform::kColorBtnFace)));
    SetForeColor(bag.Read<int32_t>(u"ForeColor", 0));
  };
  frame_.WriteProperties = [this](ui::PropertyBag& bag) {
    bag.WriteProperty(u"Enabled", frame_.Enabled(), true);
    bag.WriteProperty(u"Value", value_, false);
    bag.WriteProperty(u"Group", group_, false);
    bag.WriteProperty(u"Font", font_, frame_.Ambient().font);
    bag.WriteProperty(u"Caption", lbl_->Caption(), std::u16string(u"Option1"));
    bag.WriteProperty(u"BackColor", backColor_, platform::SystemColor(platform::kColorBtnFace));
    bag.WriteProperty(u"ForeColor", foreColor_, 0);
  };
  Layout();
}

OptionButton::~OptionButton() {
  if (list_ != nullptr) std::erase(list_->buttons_, this);
  timer1_->SetEnabled(false);
  timer1_->OnTimer = nullptr;
  frame_.InitProperties = nullptr;
  frame_.ReadProperties = nullptr;
  frame_.WriteProperties = nullptr;
  frame_.events = {};
  p_->events = {};
  lbl_->events = {};
}

void OptionButton::Wire(ui::Window& part) {
  part.events.MouseMove = [this](int16_t b, int16_t s, float x, float y) { Hover(b, s, x, y); };
  part.events.MouseDown = [this](int16_t b, int16_t s, float x, float y) {
    lastButton_ = b;
    Press(b, s, x, y);
  };
  part.events.MouseUp = [this](int16_t b, int16_t s, float x, float y) {
    RaiseMouse(u"MouseUp", b, s, x, y);
    nPressed_ = 0;
  };
  part.events.Click = [this] {
    // Only the left button clicks.
    if (lastButton_ == ui::kLeftButton) ClickRoutine();
  };
}

void OptionButton::Layout() {
  const int32_t H = static_cast<int32_t>(FromContainerUnits(frame_, env_.ws, frame_.Height(), true));
  p_->Move(0, (H - 195) / 2, 195, 195);
  lbl_->Move(240, (H - static_cast<int32_t>(lbl_->Height())) / 2);
}

void OptionButton::ShowGlyph(int32_t index) {
  glyph_ = index;
  p_->Cls();
  p_->SetPicture(
      platform::Picture::FromIcon(ControlBitmaps::Get().OptionGlyph(index), env_.canvas.ScreenDpi()));
}

void OptionButton::DrawOptionGlyph() {
  if (enabled_)
    ShowGlyph(value_ ? 4 : 0);
  else
    DrawDisabledOptionGlyph();
}

void OptionButton::DrawDisabledOptionGlyph() { ShowGlyph(value_ ? 7 : 3); }

void OptionButton::RefreshOptionState() {
  if (!enabled_) {
    DrawDisabledOptionGlyph();
    lbl_->SetForeColor(platform::SystemColor(platform::kColorGrayText));
    timer1_->SetEnabled(false);
  } else {
    DrawOptionGlyph();
    lbl_->SetForeColor(foreColor_);
  }
}

void OptionButton::RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y) {
  std::vector<ui::PropValue> args{int32_t{button}, int32_t{shift}, double{x}, double{y}};
  frame_.RaiseEvent(name, args);
}

void OptionButton::Hover(int16_t button, int16_t shift, float x, float y) {
  if (!enabled_) return;
  if (glyph_ == nHoverGlyph_ || nPressed_ == 1) return;
  timer1_->SetEnabled(true);
  int32_t hot = value_ ? 5 : 1;
  ShowGlyph(hot);
  nHoverGlyph_ = static_cast<int16_t>(hot);
  RaiseMouse(u"MouseMove", button, shift, x, y);
}

void OptionButton::Press(int16_t button, int16_t shift, float x, float y) {
  if (!enabled_) return;
  ShowGlyph(value_ ? 6 : 2);
  nPressed_ = 1;
  RaiseMouse(u"MouseDown", button, shift, x, y);
}

void OptionButton::ClickRoutine() {
  if (value_) {
    RefreshOptionState();
    return;
  }
  if (list_ != nullptr) {
    ui::Form* form = &frame_.ParentForm();
    for (OptionButton* other : list_->Buttons())
      if (&other->frame_.ParentForm() == form && other->frame_.Container() == frame_.Container() &&
          other->group_ == group_)
        other->SetValue(false);
  }
  SetValue(true);
}

void OptionButton::OnTick() {
  auto& in = env_.ws.input();
  ui::PixelPoint c = in.ScreenToClient(frame_.hWnd(), in.GetCursorPos());
  ui::PixelRect r = frame_.ScreenRect();
  bool outside = c.x < 0 || c.y < 0 || c.x > r.Width() || c.y > r.Height();
  if (outside && nPressed_ != 1) {
    DrawOptionGlyph();
    timer1_->SetEnabled(false);
    frame_.RaiseEvent(u"MouseOut");
  }
}

bool OptionButton::Enabled() {
  enabled_ = frame_.Enabled();
  return enabled_;
}

void OptionButton::SetEnabled(bool v) {
  frame_.SetEnabled(v);
  enabled_ = v;
  RefreshOptionState();
  frame_.PropertyChanged(u"Enabled");
}

void OptionButton::SetValue(bool v) {
  value_ = v;
  DrawOptionGlyph();
  frame_.PropertyChanged(u"Value");
}

void OptionButton::SetFont(const platform::Font& f) {
  font_ = f;
  frame_.SetFont(f);
  lbl_->SetFont(f);
  Layout();
  frame_.PropertyChanged(u"Font");
}

void OptionButton::SetCaption(std::u16string_view v) {
  lbl_->SetCaption(v);
  Layout();
  frame_.PropertyChanged(u"Caption");
}

void OptionButton::SetBackColor(platform::ColorRef v) {
  backColor_ = v;
  frame_.SetBackColor(v);
  p_->SetBackColor(v);
  if (glyph_ >= 0) ShowGlyph(glyph_);
  frame_.PropertyChanged(u"BackColor");
}

void OptionButton::SetForeColor(platform::ColorRef v) {
  foreColor_ = v;
  RefreshOptionState();
  frame_.PropertyChanged(u"ForeColor");
}

}  // namespace tarnwick::controls

#include "controls/ucContainer.h"

#include <array>
#include <vector>

#include "controls/DrawKit.h"

namespace tarnwick::controls {

using platform::ColorRef;
using platform::Rgb;
namespace ui = platform::ui;

namespace {

struct ThemeColours {
  ColorRef headerLight, headerDark, backLight, backDark, border, text;
};

constexpr std::array<ThemeColours, 12> kThemes = {{
    {Rgb(215, 240, 247), Rgb(197, 230, 252), Rgb(215, 240, 247), Rgb(241, 247, 252), Rgb(200, 241, 244),
     Rgb(2, 45, 123)},
    {Rgb(211, 220, 236), Rgb(168, 186, 218), Rgb(239, 242, 248), Rgb(221, 229, 241), Rgb(160, 180, 214),
     Rgb(23, 42, 75)},
    {Rgb(200, 229, 216), Rgb(146, 203, 177), Rgb(235, 245, 241), Rgb(213, 235, 225), Rgb(136, 198, 170),
     Rgb(0, 59, 33)},
    {Rgb(232, 234, 224), Rgb(209, 214, 194), Rgb(247, 248, 244), Rgb(237, 239, 231), Rgb(205, 211, 188),
     Rgb(65, 71, 50)},
    {Rgb(200, 227, 241), Rgb(146, 201, 228), Rgb(235, 245, 250), Rgb(213, 234, 245), Rgb(136, 196, 226),
     Rgb(0, 57, 85)},
    {Rgb(227, 242, 218), Rgb(200, 229, 181), Rgb(245, 250, 241), Rgb(234, 245, 227), Rgb(195, 227, 174),
     Rgb(56, 87, 36)},
    {Rgb(253, 226, 210), Rgb(250, 198, 167), Rgb(254, 245, 239), Rgb(253, 233, 221), Rgb(250, 192, 159),
     Rgb(109, 54, 22)},
    {Rgb(214, 227, 227), Rgb(174, 201, 201), Rgb(240, 245, 245), Rgb(224, 234, 234), Rgb(166, 196, 196),
     Rgb(29, 57, 57)},
    {Rgb(223, 215, 234), Rgb(191, 176, 213), Rgb(243, 241, 247), Rgb(230, 225, 239), Rgb(185, 169, 209),
     Rgb(47, 32, 70)},
    {Rgb(251, 210, 214), Rgb(248, 166, 174), Rgb(254, 239, 240), Rgb(252, 221, 224), Rgb(247, 158, 167),
     Rgb(106, 21, 29)},
    {Rgb(233, 234, 236), Rgb(211, 214, 217), Rgb(247, 247, 248), Rgb(238, 239, 241), Rgb(207, 210, 214),
     Rgb(68, 71, 74)},
    {Rgb(252, 250, 228), Rgb(244, 238, 185), Rgb(253, 252, 238), Rgb(250, 247, 220), Rgb(234, 225, 149),
     Rgb(225, 213, 102)},
}};

}  // namespace

ucContainer::ucContainer(ui::UserControl& frame, ControlEnv env) : frame_(frame), env_(env) {
  frame_.SetScaleMode(ui::ScaleMode::kPixels);
  frame_.SetAutoRedraw(true);
  frame_.SetBackColor(platform::SystemColor(platform::kColorBtnFace));
  ui::Form& form = frame_.ParentForm();
  picture1_ = &form.AddPictureBox(u"Picture1", &frame_);
  picture1_->SetBorderStyle(ui::BorderStyle::kNone);
  picture1_->SetAutoRedraw(true);
  picture1_->SetScaleMode(ui::ScaleMode::kPixels);
  picture1_->Move(1, 1, 10, kHeaderHeight);
  imgIcon_ = &form.AddImage(u"imgIcon", picture1_);
  imgIcon_->Move(3, 3, 16, 16);
  label1_ = &form.AddLabel(u"Label1", picture1_);
  label1_->SetFont(platform::Font{u"宋体", 9, platform::FontUnit::kPoint, true, false, false, 134});
  label1_->SetTransparent(true);
  label1_->SetAutoSize(true);
  label1_->Move(3, 5);

  frame_.InitProperties = [this] { PlaceIconAndCaption(); };
  frame_.ReadProperties = [this](const ui::PropertyBag& bag) {
    headerLight_ = bag.Read<int32_t>(u"HeaderLightColor", Rgb(211, 224, 247));
    headerDark_ = bag.Read<int32_t>(u"HeaderDarkColor", Rgb(167, 197, 237));
    backLight_ = bag.Read<int32_t>(u"BackLightColor", Rgb(239, 244, 252));
    backDark_ = bag.Read<int32_t>(u"BackDarkColor", Rgb(220, 232, 250));
    border_ = bag.Read<int32_t>(u"BorderColor", Rgb(173, 193, 220));
    textColor_ = bag.Read<int32_t>(u"TextColor", Rgb(2, 45, 123));
    caption_ = bag.Read<std::u16string>(u"Caption", u"MyContainer");
    style_ = bag.Read<int32_t>(u"Style", 0);
    theme_ = bag.Read<int32_t>(u"Theme", 0);
    showClose_ = bag.Read<bool>(u"ShowClose", true);
    icon_ = bag.Read<ui::PictureRef>(u"Icon", nullptr);
    imgIcon_->SetPicture(icon_ ? *icon_ : platform::Picture());
    PlaceIconAndCaption();
  };
  frame_.WriteProperties = [this](ui::PropertyBag& bag) {
    bag.WriteProperty(u"HeaderLightColor", headerLight_, Rgb(211, 224, 247));
    bag.WriteProperty(u"HeaderDarkColor", headerDark_, Rgb(167, 197, 237));
    bag.WriteProperty(u"BackLightColor", backLight_, Rgb(239, 244, 252));
    bag.WriteProperty(u"BackDarkColor", backDark_, Rgb(220, 232, 250));
    bag.WriteProperty(u"BorderColor", border_, Rgb(173, 193, 220));
    bag.WriteProperty(u"TextColor", textColor_, Rgb(2, 45, 123));
    bag.WriteProperty(u"Caption", caption_, std::u16string(u"MyContainer"));
    bag.WriteProperty(u"Style", style_, 0);
    bag.WriteProperty(u"Theme", theme_, 0);
    // An icon is always written, even none.
    bag.WriteProperty(u"Icon", icon_, ui::PropValue{std::monostate{}});
    bag.WriteProperty(u"ShowClose", showClose_, true);
  };
  frame_.events.Resize = [this] { Layout(); };
  frame_.events.Click = [this] { frame_.RaiseEvent(u"Click"); };
  auto& he = picture1_->events;
  auto raise = [this](std::u16string_view name, float x, float y) {
    std::vector<ui::PropValue> args{double{x}, double{y}};
    frame_.RaiseEvent(name, args);
  };
  he.MouseMove = [raise](int16_t button, int16_t, float x, float y) {
    if (button == ui::kLeftButton) raise(u"MouseMove", x, y);
  };
  he.MouseDown = [raise](int16_t button, int16_t, float x, float y) {
    if (button == ui::kLeftButton) raise(u"MouseDown", x, y);
  };
  he.MouseUp = [raise](int16_t button, int16_t, float x, float y) {
    if (button == ui::kLeftButton) raise(u"MouseUp", x, y);
  };
  Layout();
}

ucContainer::~ucContainer() {
  frame_.InitProperties = nullptr;
  frame_.ReadProperties = nullptr;
  frame_.WriteProperties = nullptr;
  frame_.events = {};
  picture1_->events = {};
}

void ucContainer::Changed(std::u16string_view key) { frame_.PropertyChanged(key); }

void ucContainer::SetBackDarkColor(ColorRef v) {
  backDark_ = v;
  Changed(u"BackDarkColor");
  RedrawContainer();
}
void ucContainer::SetBackLightColor(ColorRef v) {
  backLight_ = v;
  Changed(u"BackLightColor");
  RedrawContainer();
}
void ucContainer::SetBorderColor(ColorRef v) {
  border_ = v;
  Changed(u"BorderColor");
  RedrawContainer();
}
void ucContainer::SetCaption(std::u16string_view v) {
  caption_ = v;
  Changed(u"Caption");
  RedrawContainer();
}
void ucContainer::SetHeaderDarkColor(ColorRef v) {
  headerDark_ = v;
  Changed(u"HeaderDarkColor");
  RedrawContainer();
}
void ucContainer::SetHeaderLightColor(ColorRef v) {
  headerLight_ = v;
  Changed(u"HeaderLightColor");
  RedrawContainer();
}
void ucContainer::Setstyle(int32_t v) {
  style_ = v;
  Changed(u"Style");
  RedrawContainer();
}
void ucContainer::SetTextColor(ColorRef v) {
  textColor_ = v;
  Changed(u"TextColor");
  RedrawContainer();
}

void ucContainer::SetTheme(int32_t v) {
  theme_ = v;
  Changed(u"Theme");
  ApplyTheme();
}

void ucContainer::SetIcon(ui::PictureRef v) {
  icon_ = std::move(v);
  imgIcon_->SetPicture(icon_ ? *icon_ : platform::Picture());
  Changed(u"Icon");
  PlaceIconAndCaption();
}

void ucContainer::ApplyTheme() {
  if (theme_ < 0 || theme_ >= static_cast<int32_t>(kThemes.size())) return;
  const ThemeColours& t = kThemes[theme_];
  SetHeaderLightColor(t.headerLight);
  SetHeaderDarkColor(t.headerDark);
  SetBackLightColor(t.backLight);
  SetBackDarkColor(t.backDark);
  SetBorderColor(t.border);
  SetTextColor(t.text);
}

void ucContainer::Layout() {
  const int32_t W = frame_.surface().Width();
  if (frame_.ScaleWidth() != 0) {
    label1_->SetTop((kHeaderHeight - label1_->Height()) / 2);
    picture1_->SetWidth(std::max(1, W - 2));
  }
  RedrawContainer();
}

void ucContainer::PlaceIconAndCaption() {
  if (icon_ && !icon_->IsEmpty()) {
    platform::SizeI sz = icon_->PixelSize(env_.canvas.ScreenDpi());
    imgIcon_->Move(3, kHeaderHeight / 2 - sz.cy / 2, sz.cx, sz.cy);
    label1_->SetLeft(sz.cx + 6);
  } else {
    label1_->SetLeft(3);
  }
}

void ucContainer::RedrawContainer() {
  frame_.Cls();
  label1_->SetCaption(caption_);
  if (style_ == 0) {
    picture1_->SetVisible(true);
    DrawHeaderGradient(headerLight_, headerDark_, textColor_);
  } else {
    picture1_->SetVisible(false);
  }
  DrawBodyGradient(backLight_, backDark_);
  DrawBorder(border_);
}

void ucContainer::DrawHeaderGradient(ColorRef light, ColorRef dark, ColorRef text) {
  platform::Surface& s = picture1_->surface();
  const int32_t w = s.Width(), h = kHeaderHeight;
  if (!PaintRowGradient(s, 0, w, 0, h, h - 1, env_.canvas.TranslateColor(light),
                        env_.canvas.TranslateColor(dark)))
    return;
  label1_->SetForeColor(text);
}

void ucContainer::DrawBodyGradient(ColorRef light, ColorRef dark) {
  platform::Surface& s = frame_.surface();
  const int32_t W = s.Width(), H = s.Height();
  ColorRef l = env_.canvas.TranslateColor(light), d = env_.canvas.TranslateColor(dark);
  if (style_ != 0) {
    PaintRowGradient(s, 0, W, 0, H, H - 1, l, d);
  } else {
    PaintRowGradient(s, 0, W - 2, 24, H - 24, H - kHeaderHeight - 3, l, d);
  }
}

void ucContainer::DrawBorder(ColorRef color) {
  platform::Surface& s = frame_.surface();
  const int32_t W = s.Width(), H = s.Height();
  s.FrameRect({0, 0, W, H}, color);
  s.Line(0, H - 1, W, H - 1, color);
  s.Line(W - 1, 0, W - 1, H - 1, color);
}

}  // namespace tarnwick::controls

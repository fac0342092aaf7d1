#include "controls/ucXPSpin.h"

#include <vector>

#include "base/vbnum.h"
#include "controls/ControlBitmaps.h"

namespace tarnwick::controls {

namespace ui = platform::ui;
using platform::Rgb;

namespace {
constexpr platform::ColorRef kOutline = Rgb(127, 157, 185);
constexpr platform::ColorRef kOutlineDisabled = Rgb(192, 192, 192);
enum ArrowPic {
  kDownHot = 0,
  kDown = 1,
  kUp = 2,
  kDownPressed = 3,
  kUpPressed = 4,
  kUpHot = 5,
  kUpOff = 6,
  kDownOff = 7
};
}  // namespace

ucXPSpin::ucXPSpin(ui::UserControl& frame, ControlEnv env) : frame_(frame), env_(env) {
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  frame_.SetBackColor(Rgb(255, 255, 255));
  ui::Form& form = frame_.ParentForm();
  txtSpin_ = &form.AddTextField(u"TxtSpin", false, &frame_);
  txtSpin_->SetHasBorder(false);
  txtSpin_->SetBackColor(Rgb(255, 255, 255));
  txtSpin_->Move(75, 60, 720, 210);
  auto arrow = [&](std::u16string_view name, double top) {
    ui::PictureBox& p = form.AddPictureBox(name, &frame_);
    p.SetBorderStyle(ui::BorderStyle::kNone);
    p.SetAutoSize(true);
    p.Move(800, top, 225, 135);
    p.SetTabStop(false);
    return &p;
  };
  imgUp_ = arrow(u"ImgUp", 30);
  imgDown_ = arrow(u"ImgDown", 165);
  shapeBorder_ = &form.AddShape(u"ShapeBorder", &frame_);
  shapeBorder_->SetBorderColor(kOutline);
  shapeBorder_->SetFillStyle(1);
  shapeBorder_->Move(0, 0, 1215, 330);
  // Never seen: an arrow click gives it the focus so the text field loses its selection.
  text1_ = &form.AddTextField(u"Text1", false, &frame_);
  text1_->Move(1440, 1770, 915, 285);
  ShowUp(kUp);
  ShowDown(kDown);

  txtSpin_->Change = [this] { frame_.RaiseEvent(u"Change"); };
  txtSpin_->events.KeyDown = [this](int16_t& k, int16_t& s) {
    std::vector<ui::PropValue> args{int32_t{k}, int32_t{s}};
    frame_.RaiseEvent(u"KeyDown", args);
    k = static_cast<int16_t>(std::get<int32_t>(args[0]));
    s = static_cast<int16_t>(std::get<int32_t>(args[1]));
  };
  txtSpin_->events.KeyPress = [this](int16_t& a) {
    std::vector<ui::PropValue> args{int32_t{a}};
    frame_.RaiseEvent(u"KeyPress", args);
    a = static_cast<int16_t>(std::get<int32_t>(args[0]));
  };
  txtSpin_->events.MouseMove = [this](int16_t, int16_t, float, float) { ResetPic(); };
  frame_.events.MouseMove = [this](int16_t, int16_t, float, float) { ResetPic(); };
  imgUp_->events.MouseMove = [this](int16_t, int16_t, float, float) {
    if (upPic_ != kUpHot) ShowUp(kUpHot);
    ShowDown(kDown);
  };
  imgDown_->events.MouseMove = [this](int16_t, int16_t, float, float) {
    ShowUp(kUp);
    if (downPic_ != kDownHot) ShowDown(kDownHot);
  };
  imgUp_->events.MouseDown = [this](int16_t b, int16_t, float, float) {
    upDownButton_ = b;
    ShowUp(kUpPressed);
  };
  imgDown_->events.MouseDown = [this](int16_t b, int16_t, float, float) {
    downDownButton_ = b;
    ShowDown(kDownPressed);
  };
  imgUp_->events.Click = [this] {
    if (upDownButton_ == ui::kLeftButton) Step(true);
  };
  imgDown_->events.Click = [this] {
    if (downDownButton_ == ui::kLeftButton) Step(false);
  };

  frame_.InitProperties = [this] { LayoutSpin(); };
  frame_.ReadProperties = [this](const ui::PropertyBag& bag) {
    // Only the control's own state: the parts keep their enabled look.
    frame_.SetEnabled(bag.Read<bool>(u"Enabled", true));
    txtSpin_->SetLocked(bag.Read<bool>(u"Locked", false));
    txtSpin_->SetText(bag.Read<std::u16string>(u"Text", u"Text1"));
    max_ = bag.Read<int32_t>(u"Max", 32000);
    min_ = bag.Read<int32_t>(u"Min", -32000);
    storedDecimal_ = bag.Read<int32_t>(u"Decimal", 0);
    largeChange_ = bag.Read<double>(u"LargeChange", 1);
    storedValue_ = bag.Read<double>(u"Value", 0);
    txtSpin_->SetFont(bag.Read<platform::Font>(u"Font", frame_.Ambient().font));
    LayoutSpin();
  };
  frame_.WriteProperties = [this](ui::PropertyBag& bag) {
    bag.WriteProperty(u"Enabled", frame_.Enabled(), true);
    bag.WriteProperty(u"Locked", txtSpin_->Locked(), false);
    bag.WriteProperty(u"Text", txtSpin_->Text(), std::u16string(u"Text1"));
    bag.WriteProperty(u"Max", max_, 32000);
    bag.WriteProperty(u"Min", min_, -32000);
    bag.WriteProperty(u"Decimal", storedDecimal_, 0);
    bag.WriteProperty(u"LargeChange", largeChange_, 1.0);
    bag.WriteProperty(u"Value", storedValue_, 0.0);
    bag.WriteProperty(u"Font", txtSpin_->GetFont(), frame_.Ambient().font);
    bag.WriteProperty(u"SelStyle", false, ui::PropValue{});
  };
  frame_.events.Resize = [this] { LayoutSpin(); };
}

ucXPSpin::~ucXPSpin() {
  frame_.InitProperties = nullptr;
  frame_.ReadProperties = nullptr;
  frame_.WriteProperties = nullptr;
  frame_.events = {};
  txtSpin_->events = {};
  txtSpin_->Change = nullptr;
  imgUp_->events = {};
  imgDown_->events = {};
}

double ucXPSpin::ToTwips(double units, bool vertical) const {
  return FromContainerUnits(frame_, env_.ws, units, vertical);
}
double ucXPSpin::ToUnits(double twips, bool vertical) const {
  return ToContainerUnits(frame_, env_.ws, twips, vertical);
}

void ucXPSpin::LayoutSpin() {
  if (layingOut_) return;
  layingOut_ = true;
  double W = ToTwips(frame_.Width(), false);
  if (W < 400) {
    frame_.SetWidth(ToUnits(400, false));
    W = ToTwips(frame_.Width(), false);
  }
  shapeBorder_->SetWidth(W);
  imgUp_->SetLeft(W - 255);
  imgDown_->SetLeft(W - 255);
  txtSpin_->SetWidth(W - 345);
  frame_.SetHeight(ToUnits(330, true));
  txtSpin_->SetTop(60 - FontLift(txtSpin_->GetFont().size));
  layingOut_ = false;
}

void ucXPSpin::ShowUp(int32_t pic) {
  if (upPic_ == pic) return;
  upPic_ = pic;
  imgUp_->SetPicture(
      platform::Picture::FromBitmap(ControlBitmaps::Get().SpinArrow(pic), env_.canvas.ScreenDpi()));
}

void ucXPSpin::ShowDown(int32_t pic) {
  if (downPic_ == pic) return;
  downPic_ = pic;
  imgDown_->SetPicture(
      platform::Picture::FromBitmap(ControlBitmaps::Get().SpinArrow(pic), env_.canvas.ScreenDpi()));
}

void ucXPSpin::ResetPic() {
  if (upPic_ == kUp && downPic_ == kDown) return;
  ShowUp(kUp);
  ShowDown(kDown);
}

void ucXPSpin::Step(bool up) {
  text1_->SetFocus();
  double v = Value();
  if (up && v < max_)
    SetValue(v + largeChange_);
  else if (!up && v > min_)
    SetValue(v - largeChange_);
}

void ucXPSpin::SetEnabled(bool v) {
  frame_.SetEnabled(v);
  txtSpin_->SetEnabled(v);
  imgUp_->SetEnabled(v);
  imgDown_->SetEnabled(v);
  if (v) {
    ResetPic();
    shapeBorder_->SetBorderColor(kOutline);
  } else {
    ShowUp(kUpOff);
    ShowDown(kDownOff);
    shapeBorder_->SetBorderColor(kOutlineDisabled);
  }
  frame_.PropertyChanged(u"Enabled");
}

void ucXPSpin::SetSelStyle(bool) {
  txtSpin_->SetFocus();
  txtSpin_->SetSelStart(0);
  txtSpin_->SetSelLength(static_cast<int32_t>(txtSpin_->Text().size()));
  frame_.PropertyChanged(u"SelStyle");
}

void ucXPSpin::SetLocked(bool v) {
  txtSpin_->SetLocked(v);
  frame_.PropertyChanged(u"Locked");
}

void ucXPSpin::SetText(std::u16string_view v) {
  txtSpin_->SetText(v);
  frame_.PropertyChanged(u"Text");
}

void ucXPSpin::SetMax(int32_t v) {
  max_ = v;
  frame_.PropertyChanged(u"Max");
}

void ucXPSpin::SetMin(int32_t v) {
  min_ = v;
  frame_.PropertyChanged(u"Min");
}

void ucXPSpin::SetLargeChange(double v) {
  largeChange_ = v;
  frame_.PropertyChanged(u"LargeChange");
}

double ucXPSpin::Value() const { return Val(txtSpin_->Text()); }

void ucXPSpin::SetValue(double v) {
  txtSpin_->SetText(ShortNumberText(v));
  frame_.PropertyChanged(u"Value");
}

void ucXPSpin::SetFont(const platform::Font& f) {
  txtSpin_->SetFont(f);
  frame_.PropertyChanged(u"Font");
  LayoutSpin();
}

}  // namespace tarnwick::controls

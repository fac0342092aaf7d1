#include "controls/ucXPSpin.h"

#include "controls/ControlBitmaps.h"
#include "platform/forms/FormDescription.h"

TARNWICK_FORM_TEXT(ucXPSpin)

namespace tarnwick::controls {

namespace ui = platform::ui;
using platform::Rgb;

namespace {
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

ucXPSpin::ucXPSpin(ui::UserControl& frame, ControlEnv env) : frame_(frame), env_(env), box_(frame, env) {
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  frame_.SetBackColor(Rgb(255, 255, 255));
  static const forms::FormDescription layout = forms::LoadFormDescription(forms::embedded::ucXPSpin);
  const forms::PlacedControls parts = forms::PlaceChildren(frame_, layout, env.ws);
  txtSpin_ = &parts.Get<ui::TextField>(u"TxtSpin");
  imgUp_ = &parts.Get<ui::PictureBox>(u"ImgUp");
  imgDown_ = &parts.Get<ui::PictureBox>(u"ImgDown");
  shapeBorder_ = &parts.Get<ui::Shape>(u"ShapeBorder");
  FlatBox::ShowEnabled(*shapeBorder_, true);
  text1_ = &parts.Get<ui::TextField>(u"Text1");
  ShowUp(kUp);
  ShowDown(kDown);

  box_.Relay(*txtSpin_, false, true);
  subs_ += txtSpin_->events.MouseMove.Subscribe([this](int16_t, int16_t, float, float) { ResetPic(); });
  subs_ += frame_.events.MouseMove.Subscribe([this](int16_t, int16_t, float, float) { ResetPic(); });
  subs_ += imgUp_->events.MouseMove.Subscribe([this](int16_t, int16_t, float, float) {
    if (upPic_ != kUpHot) ShowUp(kUpHot);
    ShowDown(kDown);
  });
  subs_ += imgDown_->events.MouseMove.Subscribe([this](int16_t, int16_t, float, float) {
    ShowUp(kUp);
    if (downPic_ != kDownHot) ShowDown(kDownHot);
  });
  subs_ += imgUp_->events.MouseDown.Subscribe([this](int16_t b, int16_t, float, float) {
    upDownButton_ = b;
    ShowUp(kUpPressed);
  });
  subs_ += imgDown_->events.MouseDown.Subscribe([this](int16_t b, int16_t, float, float) {
    downDownButton_ = b;
    ShowDown(kDownPressed);
  });
  subs_ += imgUp_->events.Click.Subscribe([this] {
    if (upDownButton_ == ui::kLeftButton) Step(true);
  });
  subs_ += imgDown_->events.Click.Subscribe([this] {
    if (downDownButton_ == ui::kLeftButton) Step(false);
  });

  subs_ += frame_.InitProperties.Subscribe([this] { LayoutSpin(); });
  subs_ += frame_.ReadProperties.Subscribe([this](const ui::PropertyBag& bag) {
    Properties().Read(*this, bag);
    LayoutSpin();
  });
  subs_ += frame_.WriteProperties.Subscribe([this](ui::PropertyBag& bag) { Properties().Write(*this, bag); });
  subs_ += frame_.events.Resize.Subscribe([this] { LayoutSpin(); });
}

// Read and written in this order.
const PropertyTable<ucXPSpin>& ucXPSpin::Properties() {
  using S = ucXPSpin;
  static const PropertyTable<S> table =
      PropertyTable<S>()
          .Add<bool>(
              u"Enabled", true, [](const S& s) { return s.frame_.Enabled(); },
              [](S& s, bool v) { s.frame_.SetEnabled(v); })
          .Then([](S& s) { s.ShowEnabled(s.frame_.Enabled()); })  // loading leaves the parts' look alone
          .Add<bool>(
              u"Locked", false, [](const S& s) { return s.txtSpin_->Locked(); },
              [](S& s, bool v) { s.txtSpin_->SetLocked(v); })
          .Add<std::u16string>(
              u"Text", u"Text1", [](const S& s) { return s.txtSpin_->Text(); },
              [](S& s, const std::u16string& v) { s.txtSpin_->SetText(v); })
          .Add<int32_t>(
              u"Max", 32000, [](const S& s) { return s.max_; }, [](S& s, int32_t v) { s.max_ = v; })
          .Add<int32_t>(
              u"Min", -32000, [](const S& s) { return s.min_; }, [](S& s, int32_t v) { s.min_ = v; })
          .Add<int32_t>(
              u"Decimal", 0, [](const S& s) { return s.storedDecimal_; },
              [](S& s, int32_t v) { s.storedDecimal_ = v; })
          .Add<double>(
              u"LargeChange", 1.0, [](const S& s) { return s.largeChange_; },
              [](S& s, double v) { s.largeChange_ = v; })
          .Add<double>(
              u"Value", 0.0, [](const S& s) { return s.storedValue_; },
              [](S& s, double v) { s.storedValue_ = v; })
          .Add<platform::Font>(
              u"Font", [](const S& s) { return s.frame_.Ambient().font; },
              [](const S& s) { return s.txtSpin_->GetFont(); },
              [](S& s, const platform::Font& v) { s.txtSpin_->SetFont(v); })
          .Then([](S& s) { s.LayoutSpin(); })
          .ReportFirst()
          // Written against no default, so it is always there; never read back.
          .AddWriteOnly(u"SelStyle", ui::PropValue{}, [](const S&) { return ui::PropValue{false}; });
  return table;
}

void ucXPSpin::Set(std::u16string_view name, const ui::PropValue& value) {
  Properties().Set(*this, frame_, name, value);
}

void ucXPSpin::LayoutSpin() {
  box_.Layout([this](double W) {
    shapeBorder_->SetWidth(W);
    imgUp_->SetLeft(W - 255);
    imgDown_->SetLeft(W - 255);
    txtSpin_->SetWidth(W - 345);
    box_.SetHeight(330);
    txtSpin_->SetTop(FlatBox::FieldTop(60, *txtSpin_));
  });
}

void ucXPSpin::ShowUp(int32_t pic) {
  if (upPic_ == pic) return;
  upPic_ = pic;
  imgUp_->SetPicture(platform::Picture::FromBitmap(
      ControlBitmaps::Get(env_.canvas.ScreenDpi()).SpinArrow(pic), env_.canvas.ScreenDpi()));
}

void ucXPSpin::ShowDown(int32_t pic) {
  if (downPic_ == pic) return;
  downPic_ = pic;
  imgDown_->SetPicture(platform::Picture::FromBitmap(
      ControlBitmaps::Get(env_.canvas.ScreenDpi()).SpinArrow(pic), env_.canvas.ScreenDpi()));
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

void ucXPSpin::ShowEnabled(bool v) {
  txtSpin_->SetEnabled(v);
  imgUp_->SetEnabled(v);
  imgDown_->SetEnabled(v);
  if (v) {
    ResetPic();
  } else {
    ShowUp(kUpOff);
    ShowDown(kDownOff);
  }
  FlatBox::ShowEnabled(*shapeBorder_, v);
}

void ucXPSpin::SetEnabled(bool v) { Set(u"Enabled", v); }
void ucXPSpin::SetLocked(bool v) { Set(u"Locked", v); }
void ucXPSpin::SetText(std::u16string_view v) { Set(u"Text", std::u16string(v)); }
void ucXPSpin::SetMax(int32_t v) { Set(u"Max", v); }
void ucXPSpin::SetMin(int32_t v) { Set(u"Min", v); }
void ucXPSpin::SetLargeChange(double v) { Set(u"LargeChange", v); }
void ucXPSpin::SetFont(const platform::Font& f) { Set(u"Font", f); }

void ucXPSpin::SetSelStyle(bool) {
  txtSpin_->SetFocus();
  txtSpin_->SetSelStart(0);
  txtSpin_->SetSelLength(static_cast<int32_t>(txtSpin_->Text().size()));
  frame_.PropertyChanged(u"SelStyle");
}

double ucXPSpin::Value() const { return FlatBox::NumberOf(*txtSpin_); }

void ucXPSpin::SetValue(double v) {
  FlatBox::ShowNumber(*txtSpin_, v);
  frame_.PropertyChanged(u"Value");
}

}  // namespace tarnwick::controls

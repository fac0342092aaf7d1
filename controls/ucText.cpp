#include "controls/ucText.h"

#include <vector>

#include "base/error.h"
#include "base/vbnum.h"

namespace tarnwick::controls {

namespace ui = platform::ui;
using platform::Rgb;

namespace {
constexpr platform::ColorRef kOutline = Rgb(127, 157, 185);
constexpr platform::ColorRef kOutlineDisabled = Rgb(192, 192, 192);
}  // namespace

ucText::ucText(ui::UserControl& frame, ControlEnv env) : frame_(frame), env_(env) {
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  frame_.SetBackColor(Rgb(255, 255, 255));
  ui::Form& form = frame_.ParentForm();
  txtSpinMulti_ = &form.AddTextField(u"TxtSpinMulti", true, &frame_);
  txtSpin_ = &form.AddTextField(u"TxtSpin", false, &frame_);
  shapeBorder_ = &form.AddShape(u"ShapeBorder", &frame_);
  for (ui::TextField* f : {txtSpinMulti_, txtSpin_}) {
    f->SetBackColor(Rgb(255, 255, 255));
    f->SetHasBorder(false);
  }
  txtSpinMulti_->SetFont(platform::Font{u"Tahoma", 8.25f});
  txtSpinMulti_->Move(120, 120, 840, 210);
  txtSpin_->SetText(u"");
  txtSpin_->Move(60, 0, 720, 200);
  txtSpin_->SetTabIndex(0);
  txtSpinMulti_->SetTabIndex(1);
  shapeBorder_->SetBorderColor(kOutline);
  shapeBorder_->SetFillStyle(1);
  shapeBorder_->Move(0, 0, 1125, 300);
  Forward(*txtSpin_, true);
  Forward(*txtSpinMulti_, false);

  frame_.InitProperties = [this] {
    frame_.SetHeight(ToUnits(1000, true));
    LayoutText();
  };
  frame_.ReadProperties = [this](const ui::PropertyBag& bag) {
    frame_.SetEnabled(bag.Read<bool>(u"Enabled", true));
    txtSpin_->SetLocked(bag.Read<bool>(u"Locked", false));
    txtSpin_->SetText(bag.Read<std::u16string>(u"Text", u"Text1"));
    storedDecimal_ = bag.Read<int32_t>(u"Decimal", 0);
    largeChange_ = bag.Read<double>(u"LargeChange", 1);
    storedValue_ = bag.Read<double>(u"Value", 0);
    txtSpin_->SetFont(bag.Read<platform::Font>(u"Font", frame_.Ambient().font));
    multiLine_ = bag.Read<bool>(u"MultiLine", false);
    selStyle_ = bag.Read<bool>(u"SelStyle", false);
    LayoutText();
  };
  frame_.WriteProperties = [this](ui::PropertyBag& bag) {
    bag.WriteProperty(u"Enabled", frame_.Enabled(), true);
    bag.WriteProperty(u"Locked", txtSpin_->Locked(), false);
    bag.WriteProperty(u"Text", txtSpin_->Text(), std::u16string(u"Text1"));
    bag.WriteProperty(u"Decimal", storedDecimal_, 0);
    bag.WriteProperty(u"LargeChange", largeChange_, 1.0);
    bag.WriteProperty(u"Value", storedValue_, 0.0);
    bag.WriteProperty(u"Font", txtSpin_->GetFont(), frame_.Ambient().font);
    bag.WriteProperty(u"MultiLine", multiLine_, false);
    bag.WriteProperty(u"SelStyle", selStyle_, false);
  };
  frame_.events.Resize = [this] { LayoutText(); };
  frame_.events.KeyDown = [this](int16_t& k, int16_t& s) {
    std::vector<ui::PropValue> args{int32_t{k}, int32_t{s}};
    frame_.RaiseEvent(u"KeyDown", args);
  };
  frame_.events.GotFocus = [this] {
    ui::TextField* visible = multiLine_ ? txtSpinMulti_ : txtSpin_;
    ResumeNext([&] { visible->SetFocus(); });
  };
}

ucText::~ucText() {
  frame_.InitProperties = nullptr;
  frame_.ReadProperties = nullptr;
  frame_.WriteProperties = nullptr;
  frame_.events = {};
  for (ui::TextField* f : {txtSpinMulti_, txtSpin_}) {
    f->events = {};
    f->Change = nullptr;
  }
}

// Key parameters go to the host by reference and come back into the field's own handling.
void ucText::Forward(ui::TextField& field, bool keyPress) {
  field.Change = [this] { frame_.RaiseEvent(u"Change"); };
  field.events.Click = [this] { frame_.RaiseEvent(u"Click"); };
  field.events.KeyDown = [this](int16_t& k, int16_t& s) {
    std::vector<ui::PropValue> args{int32_t{k}, int32_t{s}};
    frame_.RaiseEvent(u"KeyDown", args);
    k = static_cast<int16_t>(std::get<int32_t>(args[0]));
    s = static_cast<int16_t>(std::get<int32_t>(args[1]));
  };
  if (keyPress) {
    field.events.KeyPress = [this](int16_t& a) {
      std::vector<ui::PropValue> args{int32_t{a}};
      frame_.RaiseEvent(u"KeyPress", args);
      a = static_cast<int16_t>(std::get<int32_t>(args[0]));
    };
  }
}

double ucText::ToTwips(double units, bool vertical) const {
  return FromContainerUnits(frame_, env_.ws, units, vertical);
}
double ucText::ToUnits(double twips, bool vertical) const {
  return ToContainerUnits(frame_, env_.ws, twips, vertical);
}

void ucText::LayoutText() {
  if (layingOut_) return;
  layingOut_ = true;
  double W = ToTwips(frame_.Width(), false);
  if (W < 400) {
    frame_.SetWidth(ToUnits(400, false));
    W = ToTwips(frame_.Width(), false);
  }
  double H = ToTwips(frame_.Height(), true);
  shapeBorder_->SetWidth(W);
  txtSpin_->SetWidth(W - 111);
  txtSpinMulti_->SetWidth(W - 111);
  if (multiLine_) {
    txtSpinMulti_->SetHeight(std::max(0.0, H - 110));
    shapeBorder_->SetHeight(txtSpinMulti_->Height() + 110);
    txtSpinMulti_->SetVisible(true);
    txtSpin_->SetVisible(false);
    txtSpinMulti_->Move(40, 40);
  } else {
    frame_.SetHeight(ToUnits(330, true));
    txtSpin_->SetVisible(true);
    shapeBorder_->Move(0, 0, W, 330);
    txtSpinMulti_->SetVisible(false);
  }
  txtSpin_->SetTop(80 - FontLift(txtSpin_->GetFont().size));
  layingOut_ = false;
}

void ucText::SetEnabled(bool v) {
  frame_.SetEnabled(v);
  txtSpin_->SetEnabled(v);
  shapeBorder_->SetBorderColor(v ? kOutline : kOutlineDisabled);
  frame_.PropertyChanged(u"Enabled");
}

void ucText::SetLocked(bool v) {
  txtSpin_->SetLocked(v);
  frame_.PropertyChanged(u"Locked");
}

void ucText::SetMultiLine(bool v) {
  multiLine_ = v;
  frame_.PropertyChanged(u"MultiLine");
}

void ucText::SetSelStyle(bool v) {
  selStyle_ = v;
  frame_.PropertyChanged(u"SelStyle");
  if (v) {
    txtSpin_->SetFocus();
    txtSpin_->SetSelStart(0);
    txtSpin_->SetSelLength(static_cast<int32_t>(txtSpin_->Text().size()));
  } else {
    txtSpin_->SetSelStart(0);
    txtSpin_->SetSelLength(0);
  }
}

void ucText::SetText(std::u16string_view v) {
  (multiLine_ ? txtSpinMulti_ : txtSpin_)->SetText(v);
  frame_.PropertyChanged(u"Text");
}

void ucText::SetLargeChange(double v) {
  largeChange_ = v;
  frame_.PropertyChanged(u"LargeChange");
}

double ucText::Value() const { return Val(txtSpin_->Text()); }

void ucText::SetValue(double v) {
  txtSpin_->SetText(ShortNumberText(v));
  frame_.PropertyChanged(u"Value");
}

void ucText::SetFont(const platform::Font& f) {
  txtSpin_->SetFont(f);
  frame_.PropertyChanged(u"Font");
  LayoutText();
}

}  // namespace tarnwick::controls

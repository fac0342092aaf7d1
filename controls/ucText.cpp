/*
 * Builds a text box control from an embedded layout of two text fields and an outline shape, with
 * a FlatBox helper for unit conversion, key relay and sizing. Properties load and save through a
 * static table; its hooks keep the fields, the outline and the selection in line with the stored
 * flags. LayoutText picks the visible field from multiLine_ and sizes the outline around it. Most
 * accessors act on the single-line field, but Text follows the field that multiLine_ selects.
 */
#include "controls/ucText.h"

#include <algorithm>

#include "base/error.h"
#include "platform/forms/FormDescription.h"

TARNWICK_FORM_TEXT(ucText)

namespace tarnwick::controls {

namespace ui = platform::ui;
using platform::Rgb;

// box_ is built on the same frame before the layout places the fields it later relays.
ucText::ucText(ui::UserControl& frame, ControlEnv env) : frame_(frame), box_(frame, env) {
  // Twips scale: the offsets in LayoutText (40, 110, 111, 330) are in twips.
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  frame_.SetBackColor(Rgb(255, 255, 255));
  static const forms::FormDescription layout = forms::LoadFormDescription(forms::embedded::ucText);
  const forms::PlacedControls parts = forms::PlaceChildren(frame_, layout, env.ws);
  txtSpinMulti_ = &parts.Get<ui::TextField>(u"TxtSpinMulti");
  txtSpin_ = &parts.Get<ui::TextField>(u"TxtSpin");
  shapeBorder_ = &parts.Get<ui::Shape>(u"ShapeBorder");
  // The outline starts in its enabled look; the Enabled hook changes it later.
  FlatBox::ShowEnabled(*shapeBorder_, true);
  box_.Relay(*txtSpin_, true, true);
  box_.Relay(*txtSpinMulti_, true, false);

  // A new control is single-line, so LayoutText at once replaces this height of 1000 with 330.
  subs_ += frame_.InitProperties.Subscribe([this] {
    box_.SetHeight(1000);
    LayoutText();
  });
  subs_ += frame_.ReadProperties.Subscribe([this](const ui::PropertyBag& bag) {
    Properties().Read(*this, bag);
    LayoutText();
  });
  subs_ += frame_.WriteProperties.Subscribe([this](ui::PropertyBag& bag) { Properties().Write(*this, bag); });
  subs_ += frame_.events.Resize.Subscribe([this] { LayoutText(); });
  subs_ += frame_.events.KeyDown.Subscribe([this](int16_t& k, int16_t& s) {
    // The control's own key goes to the host; the host's changes stay there.
    int16_t key = k, shift = s;
    box_.RaiseKey(u"KeyDown", key, shift);
  });
  // Passes focus on to whichever field is visible. ResumeNext keeps a field that cannot take the
  // focus from ending the handler.
  subs_ += frame_.events.GotFocus.Subscribe([this] {
    ui::TextField* visible = multiLine_ ? txtSpinMulti_ : txtSpin_;
    ResumeNext([&] { visible->SetFocus(); });
  });
}

// Read and written in this order.
const PropertyTable<ucText>& ucText::Properties() {
  using T = ucText;
  // Decimal, LargeChange and Value only fill their fields; nothing here shows the stored Value in
  // a field. SelStyle's hook acts on the single-line field.
  static const PropertyTable<T> table =
      PropertyTable<T>()
          .Add<bool>(
              u"Enabled", true, [](const T& t) { return t.frame_.Enabled(); },
              [](T& t, bool v) { t.frame_.SetEnabled(v); })
          .Then([](T& t) {
            // Loading sets the control alone; the setter also greys the field and the outline.
            t.txtSpin_->SetEnabled(t.frame_.Enabled());
            FlatBox::ShowEnabled(*t.shapeBorder_, t.frame_.Enabled());
          })
          .Add<bool>(
              u"Locked", false, [](const T& t) { return t.txtSpin_->Locked(); },
              [](T& t, bool v) { t.txtSpin_->SetLocked(v); })
          .Add<std::u16string>(
              u"Text", u"Text1", [](const T& t) { return t.txtSpin_->Text(); },
              [](T& t, const std::u16string& v) { t.txtSpin_->SetText(v); })
          .Add<int32_t>(
              u"Decimal", 0, [](const T& t) { return t.storedDecimal_; },
              [](T& t, int32_t v) { t.storedDecimal_ = v; })
          .Add<double>(
              u"LargeChange", 1.0, [](const T& t) { return t.largeChange_; },
              [](T& t, double v) { t.largeChange_ = v; })
          .Add<double>(
              u"Value", 0.0, [](const T& t) { return t.storedValue_; },
              [](T& t, double v) { t.storedValue_ = v; })
          .Add<platform::Font>(
              u"Font", [](const T& t) { return t.frame_.Ambient().font; },
              [](const T& t) { return t.txtSpin_->GetFont(); },
              [](T& t, const platform::Font& v) { t.txtSpin_->SetFont(v); })
          .Then([](T& t) { t.LayoutText(); })
          .ReportFirst()
          .Add<bool>(
              u"MultiLine", false, [](const T& t) { return t.multiLine_; },
              [](T& t, bool v) { t.multiLine_ = v; })
          .Add<bool>(
              u"SelStyle", false, [](const T& t) { return t.selStyle_; },
              [](T& t, bool v) { t.selStyle_ = v; })
          .Then([](T& t) { t.SelectText(); })
          .ReportFirst();
  return table;
}

void ucText::Set(std::u16string_view name, const ui::PropValue& value) {
  Properties().Set(*this, frame_, name, value);
}

// box_.Layout supplies the width W, and H is the frame height in twips. Both fields are 111 twips
// narrower than the outline.
void ucText::LayoutText() {
  box_.Layout([this](double W) {
    const double H = box_.ToTwips(frame_.Height(), true);
    shapeBorder_->SetWidth(W);
    txtSpin_->SetWidth(W - 111);
    txtSpinMulti_->SetWidth(W - 111);
    if (multiLine_) {
      // Multi-line: the field gets H - 110, never below 0, and the outline wraps it with 110 to
      // spare; H = 1000 gives a field of 890 and an outline of 1000.
      txtSpinMulti_->SetHeight(std::max(0.0, H - 110));
      shapeBorder_->SetHeight(txtSpinMulti_->Height() + 110);
      txtSpinMulti_->SetVisible(true);
      txtSpin_->SetVisible(false);
      // Moving with only left and top keeps the sizes set above.
      txtSpinMulti_->Move(40, 40);
    } else {
      // Single-line: the control is forced to 330 twips high, whatever height the host set.
      box_.SetHeight(330);
      txtSpin_->SetVisible(true);
      shapeBorder_->Move(0, 0, W, 330);
      txtSpinMulti_->SetVisible(false);
    }
    // Runs in both modes, even while the single-line field is hidden.
    txtSpin_->SetTop(FlatBox::FieldTop(80, *txtSpin_));
  });
}

// True selects the whole single-line text: 5 characters give start 0 and length 5. False puts the
// caret at the start without moving the focus.
void ucText::SelectText() {
  if (selStyle_) {
    txtSpin_->SetFocus();
    txtSpin_->SetSelStart(0);
    txtSpin_->SetSelLength(static_cast<int32_t>(txtSpin_->Text().size()));
  } else {
    txtSpin_->SetSelStart(0);
    txtSpin_->SetSelLength(0);
  }
}

void ucText::SetEnabled(bool v) { Set(u"Enabled", v); }
void ucText::SetLocked(bool v) { Set(u"Locked", v); }
void ucText::SetMultiLine(bool v) { Set(u"MultiLine", v); }
void ucText::SetSelStyle(bool v) { Set(u"SelStyle", v); }
void ucText::SetLargeChange(double v) { Set(u"LargeChange", v); }
void ucText::SetFont(const platform::Font& f) { Set(u"Font", f); }

void ucText::SetText(std::u16string_view v) {
  // The text goes to the box on show, which is not always the one the layout keeps.
  (multiLine_ ? txtSpinMulti_ : txtSpin_)->SetText(v);
  // Reported whichever field took the text.
  frame_.PropertyChanged(u"Text");
}

// Reads the number from the single-line field, even while the multi-line field is shown.
double ucText::Value() const { return FlatBox::NumberOf(*txtSpin_); }

void ucText::SetValue(double v) {
  // Shown in the field; the stored number of the layout stays as it was.
  FlatBox::ShowNumber(*txtSpin_, v);
  frame_.PropertyChanged(u"Value");
}

}  // namespace tarnwick::controls

/*
 * A tri-state check box built from a picture part and a label part held by parts_, with its glyph
 * picked from a bitmap set by value and look. Every property change goes through one
 * PropertyTable, so loading, setters and clicks run the same store-then-redraw hooks. Mouse moves
 * start Timer1. Each tick polls whether the pointer has left; once it has, the normal glyph
 * returns and MouseOut is raised. Left clicks toggle the value, and key and mouse events are
 * re-raised to the host through parts_.
 */
#include "controls/ucXPCheck.h"

#include "controls/ControlBitmaps.h"

namespace tarnwick::controls {

namespace ui = platform::ui;

namespace {
using platform::kBtnFace;
}  // namespace

ucXPCheck::ucXPCheck(ui::UserControl& frame, ControlEnv env) : frame_(frame), parts_(frame, env, 10, true) {
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  parts_.p().SetAutoSize(true);
  parts_.p().SetTabStop(false);
  parts_.lbl().SetAlignment(2);
  // Hover only starts this timer. OnTick stops it once the pointer is outside, so the hot look is
  // cleared even though no move arrives after leaving.
  subs_ += parts_.Timer1().OnTimer.Subscribe([this] { OnTick(); });
  // Shown until a Value or Enabled hook redraws from value_. InitProperties sets neither, so a
  // newly placed control keeps this glyph.
  ShowGlyph(0);
  parts_.WireMouse(
      [this](int16_t b, int16_t s, float x, float y) { Hover(b, s, x, y); },
      [this](int16_t b, int16_t s, float x, float y) { Press(b, s, x, y); },
      [this](int16_t b, int16_t s, float x, float y) { parts_.RaiseMouse(u"MouseUp", b, s, x, y); },
      [this] { OnClick(); });
  subs_ +=
      frame_.events.KeyDown.Subscribe([this](int16_t& k, int16_t& s) { parts_.RaiseKey(u"KeyDown", k, s); });
  subs_ += frame_.events.KeyUp.Subscribe([this](int16_t& k, int16_t& s) { parts_.RaiseKey(u"KeyUp", k, s); });
  subs_ += frame_.events.KeyPress.Subscribe([this](int16_t& a) { parts_.RaiseKeyPress(a); });
  subs_ += frame_.events.Resize.Subscribe([this] { parts_.Layout(); });

  // Runs for a newly placed control in place of ReadProperties. Each setter goes through the table
  // and so runs its hook.
  subs_ += frame_.InitProperties.Subscribe([this] {
    SetCaption(frame_.Ambient().displayName);
    SetFont(frame_.Ambient().font);
    SetBackColor(kBtnFace);
  });
  subs_ += frame_.ReadProperties.Subscribe(
      [this](const ui::PropertyBag& bag) { Properties().Apply(*this, frame_, bag); });
  // Writes only these six names, in this order, which is not the table's load order.
  subs_ += frame_.WriteProperties.Subscribe([this](ui::PropertyBag& bag) {
    Properties().Write(*this, bag, {u"Font", u"Value", u"Caption", u"Enabled", u"BackColor", u"ForeColor"});
  });
  parts_.Layout();
}

// Loading sets each value through its setter, in this order.
const PropertyTable<ucXPCheck>& ucXPCheck::Properties() {
  using K = ucXPCheck;
  static const PropertyTable<K> table =
      PropertyTable<K>()
          .Add<int32_t>(
              u"Value", 0, [](const K& k) { return k.value_; }, [](K& k, int32_t v) { k.value_ = v; })
          .Then([](K& k) { k.DrawCheckGlyph(); })
          .Add<std::u16string>(
              u"Caption", [](const K& k) { return k.frame_.Ambient().displayName; },
              [](const K& k) { return k.parts_.lbl().Caption(); },
              [](K& k, const std::u16string& v) { k.parts_.ShowCaption(v); })
          .Add<bool>(
              u"Enabled", true, [](const K& k) { return k.frame_.Enabled(); },
              [](K& k, bool v) { k.frame_.SetEnabled(v); })
          .Then([](K& k) { k.ShowEnabled(); })
          .Silent()
          .Add<platform::Font>(
              u"Font", [](const K& k) { return k.frame_.Ambient().font; }, [](const K& k) { return k.font_; },
              [](K& k, const platform::Font& v) { k.font_ = v; })
          .Then([](K& k) { k.parts_.ShowFont(k.font_); })
          .Add<int32_t>(
              u"BackColor", kBtnFace, [](const K& k) { return k.backColor_; },
              [](K& k, int32_t v) { k.backColor_ = v; })
          .Then([](K& k) { k.frame_.SetBackColor(k.backColor_); })
          .Add<int32_t>(
              u"ForeColor", 0, [](const K& k) { return k.foreColor_; },
              [](K& k, int32_t v) { k.foreColor_ = v; })
          .Then([](K& k) { k.parts_.lbl().SetForeColor(k.frame_.Enabled() ? k.foreColor_ : kDisabledText); });
  return table;
}

void ucXPCheck::Set(std::u16string_view name, const ui::PropValue& value) {
  Properties().Set(*this, frame_, name, value);
}

void ucXPCheck::ShowGlyph(int32_t index) {
  glyph_ = index;
  // Drawn at the screen's scale and shown pixel for pixel: it grows with the screen, as the caption does.
  const int32_t dpi = parts_.ScreenDpi();
  parts_.p().SetPicture(platform::Picture::FromBitmap(ControlBitmaps::Get(dpi).CheckGlyph(index), dpi));
}

void ucXPCheck::DrawCheckGlyph() {
  if (!frame_.Enabled()) return DrawDisabledCheckGlyph();
  // Glyphs come in rows of four per value, so value 2 with the normal look is index 8 + kNormal.
  if (value_ >= 0 && value_ <= 2) ShowGlyph(4 * value_ + kNormal);
}

void ucXPCheck::DrawDisabledCheckGlyph() {
  if (value_ >= 0 && value_ <= 2) ShowGlyph(4 * value_ + kDisabled);
}

void ucXPCheck::ShowEnabled() {
  const bool enabled = frame_.Enabled();
  if (enabled)
    DrawCheckGlyph();
  else
    DrawDisabledCheckGlyph();
  parts_.lbl().SetForeColor(enabled ? foreColor_ : kDisabledText);
}

void ucXPCheck::Hover(int16_t button, int16_t shift, float x, float y) {
  parts_.Timer1().SetEnabled(true);
  // Moves reported after the pointer has left are dropped, so they cannot overwrite the normal
  // glyph that OnTick restores.
  if (parts_.PointerOutside()) return;
  parts_.RaiseMouse(u"MouseMove", button, shift, x, y);
  if (!frame_.Enabled() || value_ < 0 || value_ > 2) return;
  // A held left button shows the pressed look while dragging back over the box; otherwise the look
  // is hot. For example, value 1 hovered gives 4 + kHot.
  ShowGlyph(4 * value_ + (button == ui::kLeftButton ? kPressed : kHot));
}

void ucXPCheck::Press(int16_t button, int16_t shift, float x, float y) {
  // OnClick reads this so it can ignore clicks from other buttons.
  lastButton_ = button;
  if (frame_.Enabled() && value_ >= 0 && value_ <= 2) ShowGlyph(4 * value_ + kPressed);
  parts_.RaiseMouse(u"MouseDown", button, shift, x, y);
}

void ucXPCheck::OnClick() {
  // Only the left button clicks.
  if (lastButton_ != ui::kLeftButton) return;
  frame_.RaiseEvent(u"Click");
  // 1 or 2 becomes 0 and 0 becomes 1, so the third state is reached only by setting Value.
  // Out-of-range values stay unchanged.
  if (value_ == 1 || value_ == 2)
    SetValue(0);
  else if (value_ == 0)
    SetValue(1);
  DrawCheckGlyph();
}

void ucXPCheck::OnTick() {
  // Keeps polling while the pointer is over the control.
  if (!parts_.PointerOutside()) return;
  DrawCheckGlyph();
  parts_.Timer1().SetEnabled(false);
  frame_.RaiseEvent(u"MouseOut");
}

// Each setter goes through Set so the table's hooks run here just as they do on loading.
void ucXPCheck::SetEnabled(bool v) { Set(u"Enabled", v); }
void ucXPCheck::SetValue(int32_t v) { Set(u"Value", v); }
void ucXPCheck::SetCaption(std::u16string_view v) { Set(u"Caption", std::u16string(v)); }
void ucXPCheck::SetFont(const platform::Font& f) { Set(u"Font", f); }
void ucXPCheck::SetBackColor(platform::ColorRef v) { Set(u"BackColor", v); }
void ucXPCheck::SetForeColor(platform::ColorRef v) { Set(u"ForeColor", v); }

}  // namespace tarnwick::controls

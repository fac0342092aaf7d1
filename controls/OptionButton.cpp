/*
 * Runs a circular option button on top of GlyphCaption, whose 50 ms timer starts stopped. The
 * glyph index holds both value and look: 0 to 3 are normal, hot, pressed and disabled when not
 * set, and 4 to 7 are the same looks when set. Hover and Press move between the looks, and the
 * timer polls until the pointer leaves, then restores the normal glyph and raises MouseOut. A
 * click goes through ClickRoutine, which clears the rest of the group before setting this button,
 * and every property change, loading included, passes through the table's setters.
 */
#include "controls/OptionButton.h"

#include <algorithm>

#include "controls/ControlBitmaps.h"

namespace tarnwick::controls {

namespace ui = platform::ui;

namespace {
using platform::kBtnFace;
}  // namespace

OptionButton::OptionButton(ui::UserControl& frame, ControlEnv env, OptionButtonList* list)
    : frame_(frame), env_(env), list_(list), parts_(frame, env, 50, false) {
  // Registration lets the ClickRoutine of other buttons reach this one; the destructor removes it
  // again.
  if (list_ != nullptr) list_->buttons_.push_back(this);
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  ui::PictureBox& p = parts_.p();
  subs_ += parts_.Timer1().OnTimer.Subscribe([this] { OnTick(); });
  // Down records the button so that a later Click is ignored for anything but the left one; up
  // clears the pressed flag so hovering can redraw again.
  parts_.WireMouse([this](int16_t b, int16_t s, float x, float y) { Hover(b, s, x, y); },
                   [this](int16_t b, int16_t s, float x, float y) {
                     lastButton_ = b;
                     Press(b, s, x, y);
                   },
                   [this](int16_t b, int16_t s, float x, float y) {
                     parts_.RaiseMouse(u"MouseUp", b, s, x, y);
                     nPressed_ = 0;
                   },
                   [this] {
                     // Only the left button clicks.
                     if (lastButton_ == ui::kLeftButton) ClickRoutine();
                   });
  subs_ += p.events.KeyDown.Subscribe([this](int16_t& k, int16_t& s) { parts_.RaiseKey(u"KeyDown", k, s); });
  // Only the space key counts. Its press raises KeyPress and Click to the host and shows the
  // pressed glyph, and its release below sets the value.
  subs_ += p.events.KeyPress.Subscribe([this](int16_t& a) {
    if (a != 32) return;
    parts_.RaiseKeyPress(a);
    frame_.RaiseEvent(u"Click");
    Press(ui::kLeftButton, 0, 0, 0);
  });
  subs_ += p.events.KeyUp.Subscribe([this](int16_t& k, int16_t& s) {
    if (k != 32) return;
    parts_.RaiseKey(u"KeyUp", k, s);
    ClickRoutine();
    nPressed_ = 0;
  });
  // Hover shows the hot glyph and starts the timer; stopping the timer at once keeps the hot look
  // while focused, since nothing then polls for the pointer leaving.
  subs_ += p.events.GotFocus.Subscribe([this] {
    Hover(0, 0, 0, 0);
    parts_.Timer1().SetEnabled(false);
  });
  subs_ += p.events.LostFocus.Subscribe([this] {
    // The hot glyph (1 or 5) is showing, so 7 breaks Hover's match and lets it run; the timer it
    // restarts puts the normal glyph back once the pointer is found outside.
    nHoverGlyph_ = 7;
    Hover(0, 0, 0, 0);
  });
  subs_ += frame_.events.GotFocus.Subscribe([this] {
    if (parts_.p().Enabled() && parts_.p().Visible()) parts_.p().SetFocus();
  });
  subs_ += frame_.events.Resize.Subscribe([this] { parts_.Layout(); });

  // A freshly placed button takes the host's display name and font and the button-face colour,
  // then draws its glyph.
  subs_ += frame_.InitProperties.Subscribe([this] {
    SetCaption(frame_.Ambient().displayName);
    SetFont(frame_.Ambient().font);
    SetBackColor(kBtnFace);
    RefreshOptionState();
  });
  // This uses Apply, not Read, so that loaded values run each setter's effects and reports, in
  // table order.
  subs_ += frame_.ReadProperties.Subscribe(
      [this](const ui::PropertyBag& bag) { Properties().Apply(*this, frame_, bag); });
  subs_ += frame_.WriteProperties.Subscribe([this](ui::PropertyBag& bag) { Properties().Write(*this, bag); });
  parts_.Layout();
}

OptionButton::~OptionButton() {
  if (list_ != nullptr) std::erase(list_->buttons_, this);
}

// Loading sets each value through its setter, in this order; written in the same order.
const PropertyTable<OptionButton>& OptionButton::Properties() {
  using O = OptionButton;
  // Enabled comes first so that enabled_ is right before Value and the later rows draw glyphs.
  // Group reports nothing, and Caption needs no effects because ShowCaption already re-lays out.
  static const PropertyTable<O> table =
      PropertyTable<O>()
          .Add<bool>(
              u"Enabled", true, [](const O& o) { return o.frame_.Enabled(); },
              [](O& o, bool v) {
                o.frame_.SetEnabled(v);
                o.enabled_ = v;
              })
          .Then([](O& o) { o.RefreshOptionState(); })
          .Add<bool>(
              u"Value", false, [](const O& o) { return o.value_; }, [](O& o, bool v) { o.value_ = v; })
          .Then([](O& o) { o.DrawOptionGlyph(); })
          .Add<bool>(
              u"Group", false, [](const O& o) { return o.group_; }, [](O& o, bool v) { o.group_ = v; })
          .Silent()
          .Add<platform::Font>(
              u"Font", [](const O& o) { return o.frame_.Ambient().font; }, [](const O& o) { return o.font_; },
              [](O& o, const platform::Font& v) { o.font_ = v; })
          .Then([](O& o) { o.parts_.ShowFont(o.font_); })
          .Add<std::u16string>(
              u"Caption", u"Option1", [](const O& o) { return o.parts_.lbl().Caption(); },
              [](O& o, const std::u16string& v) { o.parts_.ShowCaption(v); })
          .Add<int32_t>(
              u"BackColor", kBtnFace, [](const O& o) { return o.backColor_; },
              [](O& o, int32_t v) { o.backColor_ = v; })
          .Then([](O& o) {
            o.frame_.SetBackColor(o.backColor_);
            o.parts_.p().SetBackColor(o.backColor_);
            // glyph_ stays -1 until a glyph has been shown, so nothing is drawn before then.
            if (o.glyph_ >= 0) o.ShowGlyph(o.glyph_);
          })
          .Add<int32_t>(
              u"ForeColor", 0, [](const O& o) { return o.foreColor_; },
              [](O& o, int32_t v) { o.foreColor_ = v; })
          .Then([](O& o) { o.RefreshOptionState(); });
  return table;
}

void OptionButton::Set(std::u16string_view name, const ui::PropValue& value) {
  Properties().Set(*this, frame_, name, value);
}

void OptionButton::ShowGlyph(int32_t index) {
  // Recording the index lets Hover tell whether the hot glyph is already up.
  glyph_ = index;
  parts_.p().Cls();
  parts_.p().SetPicture(platform::Picture::FromIcon(
      ControlBitmaps::Get(env_.canvas.ScreenDpi()).OptionGlyph(index), env_.canvas.ScreenDpi()));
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
    parts_.lbl().SetForeColor(platform::SystemColor(platform::kColorGrayText));
    parts_.Timer1().SetEnabled(false);
  } else {
    DrawOptionGlyph();
    parts_.lbl().SetForeColor(foreColor_);
  }
}

void OptionButton::Hover(int16_t button, int16_t shift, float x, float y) {
  if (!enabled_) return;
  // Returns while the hot glyph is already shown or the button is held. As a result, the host gets
  // MouseMove only when the pointer first arrives, and a pressed glyph is not overwritten.
  if (glyph_ == nHoverGlyph_ || nPressed_ == 1) return;
  parts_.Timer1().SetEnabled(true);
  int32_t hot = value_ ? 5 : 1;
  ShowGlyph(hot);
  nHoverGlyph_ = static_cast<int16_t>(hot);
  parts_.RaiseMouse(u"MouseMove", button, shift, x, y);
}

void OptionButton::Press(int16_t button, int16_t shift, float x, float y) {
  if (!enabled_) return;
  ShowGlyph(value_ ? 6 : 2);
  // The pressed flag also stops OnTick from restoring the normal glyph until the release.
  nPressed_ = 1;
  parts_.RaiseMouse(u"MouseDown", button, shift, x, y);
}

void OptionButton::ClickRoutine() {
  if (value_) {
    RefreshOptionState();
    return;
  }
  if (list_ != nullptr) {
    ui::Form* form = &frame_.ParentForm();
    // The loop also reaches this button, which is cleared and then set again below; each SetValue
    // redraws and reports Value.
    for (OptionButton* other : list_->Buttons())
      if (&other->frame_.ParentForm() == form && other->frame_.Container() == frame_.Container() &&
          other->group_ == group_)
        other->SetValue(false);
  }
  SetValue(true);
}

void OptionButton::OnTick() {
  // Nothing changes while the button is held, so a press dragged outside keeps its glyph until
  // release.
  if (parts_.PointerOutside() && nPressed_ != 1) {
    DrawOptionGlyph();
    parts_.Timer1().SetEnabled(false);
    frame_.RaiseEvent(u"MouseOut");
  }
}

bool OptionButton::Enabled() {
  enabled_ = frame_.Enabled();
  return enabled_;
}

// Each setter goes through the table: it stores the value, runs the row's effects, then reports
// the change under the row's name.
void OptionButton::SetEnabled(bool v) { Set(u"Enabled", v); }
void OptionButton::SetValue(bool v) { Set(u"Value", v); }
void OptionButton::SetFont(const platform::Font& f) { Set(u"Font", f); }
void OptionButton::SetCaption(std::u16string_view v) { Set(u"Caption", std::u16string(v)); }
void OptionButton::SetBackColor(platform::ColorRef v) { Set(u"BackColor", v); }
void OptionButton::SetForeColor(platform::ColorRef v) { Set(u"ForeColor", v); }

}  // namespace tarnwick::controls

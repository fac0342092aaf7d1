/*
 * Builds a panel control on a host UserControl. The constructor places a picture box, an icon
 * image and a caption label from an embedded form layout, then wires the host's property, resize,
 * click and mouse events to this object. Stored properties go through one static PropertyTable,
 * whose Then hooks either repaint through RedrawContainer or, for Theme, copy a preset from
 * kThemes through the public colour setters. A repaint clears the frame, paints the header bar
 * into the picture box when style is 0, then paints the body gradient and the border onto the
 * frame surface. Placing the icon and caption is separate from painting and runs only on init, on
 * a property read or in SetIcon.
 */
#include "controls/ucContainer.h"

#include <array>
#include <vector>

#include "controls/DrawKit.h"
#include "platform/forms/FormDescription.h"

TARNWICK_FORM_TEXT(ucContainer)

namespace tarnwick::controls {

using platform::ColorRef;
using platform::Rgb;
namespace ui = platform::ui;

namespace {

// One preset's six colours, in the order ApplyTheme hands them to the setters: the header gradient
// ends, the body gradient ends, the border and the caption text.
struct ThemeColours {
  ColorRef headerLight, headerDark, backLight, backDark, border, text;
};

// Presets indexed by the Theme property. The element count in the type is the bound ApplyTheme
// checks against, so the count and the rows must change together.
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

// frame is kept by reference and every handler captures this, so the frame must outlive the
// object.
ucContainer::ucContainer(ui::UserControl& frame, ControlEnv env) : frame_(frame), env_(env) {
  // Pixel scale gives kHeaderHeight, the icon offsets and the Surface sizes one shared unit.
  frame_.SetScaleMode(ui::ScaleMode::kPixels);
  frame_.SetAutoRedraw(true);
  frame_.SetBackColor(platform::SystemColor(platform::kColorBtnFace));
  // The layout is parsed once per process and shared by all instances; PlaceChildren then creates
  // this frame's own children from it.
  static const forms::FormDescription layout = forms::LoadFormDescription(forms::embedded::ucContainer);
  const forms::PlacedControls parts = forms::PlaceChildren(frame_, layout, env.ws);
  // These three names must match the controls in the embedded layout; the pointers are never
  // reseated afterwards.
  picture1_ = &parts.Get<ui::PictureBox>(u"Picture1");
  imgIcon_ = &parts.Get<ui::ImageBox>(u"imgIcon");
  label1_ = &parts.Get<ui::Label>(u"Label1");

  // A fresh control has no icon, so this only puts the caption at its no-icon position.
  subs_ += frame_.InitProperties.Subscribe([this] { PlaceIconAndCaption(); });
  // Loading fills the fields through the table, then pushes the icon into the image box itself,
  // because the table's Icon setter only stores the reference.
  subs_ += frame_.ReadProperties.Subscribe([this](const ui::PropertyBag& bag) {
    Properties().Read(*this, bag);
    // An empty reference becomes an empty Picture, so the image box is cleared rather than left
    // showing an earlier icon.
    imgIcon_->SetPicture(icon_ ? *icon_ : platform::Picture());
    PlaceIconAndCaption();
  });
  subs_ += frame_.WriteProperties.Subscribe([this](ui::PropertyBag& bag) {
    Properties().Write(*this, bag,
                       {u"HeaderLightColor", u"HeaderDarkColor", u"BackLightColor", u"BackDarkColor",
                        u"BorderColor", u"TextColor", u"Caption", u"Style", u"Theme", u"Icon", u"ShowClose"});
  });
  // A resize widens the header box and repaints; it does not move the icon or the caption.
  subs_ += frame_.events.Resize.Subscribe([this] { Layout(); });
  subs_ += frame_.events.Click.Subscribe([this] { frame_.RaiseEvent(u"Click"); });
  auto& he = picture1_->events;
  // Forwards a header mouse event to the host with only the coordinates, widened to double; the
  // button and shift values are dropped.
  auto raise = [this](std::u16string_view name, float x, float y) {
    std::vector<ui::PropValue> args{double{x}, double{y}};
    frame_.RaiseEvent(name, args);
  };
  // The comparison is exact, so a move with no button held, or with another button held along with
  // the left one, is not forwarded.
  subs_ += he.MouseMove.Subscribe([raise](int16_t button, int16_t, float x, float y) {
    if (button == ui::kLeftButton) raise(u"MouseMove", x, y);
  });
  subs_ += he.MouseDown.Subscribe([raise](int16_t button, int16_t, float x, float y) {
    if (button == ui::kLeftButton) raise(u"MouseDown", x, y);
  });
  subs_ += he.MouseUp.Subscribe([raise](int16_t button, int16_t, float x, float y) {
    if (button == ui::kLeftButton) raise(u"MouseUp", x, y);
  });
  // Sizes the header and paints once at construction, before any property event arrives.
  Layout();
}

// Read in this order; the icon is written before ShowClose, and always, even none.
const PropertyTable<ucContainer>& ucContainer::Properties() {
  using K = ucContainer;
  // Shared hook: any colour, caption or style change repaints the whole control.
  auto redraw = [](K& k) { k.RedrawContainer(); };
  // Registers one int32 colour property bound to a member pointer, so all six colours get the same
  // getter, setter, repaint hook and ReportFirst.
  auto colour = [&](PropertyTable<K>& t, std::u16string_view name, ColorRef fallback, ColorRef K::*field) {
    t.Add<int32_t>(
         name, fallback, [field](const K& k) { return k.*field; }, [field](K& k, int32_t v) { k.*field = v; })
        .Then(redraw)
        .ReportFirst();
  };
  // Built on the first call and reused afterwards; the by-reference capture of colour and redraw
  // only matters during this one construction.
  static const PropertyTable<K> table = [&] {
    PropertyTable<K> t;
    // These defaults equal the member initialisers in the header, so a control that was never
    // saved looks the same as one loaded with defaults.
    colour(t, u"HeaderLightColor", Rgb(211, 224, 247), &K::headerLight_);
    colour(t, u"HeaderDarkColor", Rgb(167, 197, 237), &K::headerDark_);
    colour(t, u"BackLightColor", Rgb(239, 244, 252), &K::backLight_);
    colour(t, u"BackDarkColor", Rgb(220, 232, 250), &K::backDark_);
    colour(t, u"BorderColor", Rgb(173, 193, 220), &K::border_);
    colour(t, u"TextColor", Rgb(2, 45, 123), &K::textColor_);
    // Setting Theme runs ApplyTheme, which overwrites all six colours through their setters. Icon
    // has no hook here: SetIcon and the ReadProperties handler update the image box and placement
    // themselves.
    t.Add<std::u16string>(
         u"Caption", u"MyContainer", [](const K& k) { return k.caption_; },
         [](K& k, const std::u16string& v) { k.caption_ = v; })
        .Then(redraw)
        .ReportFirst()
        .Add<int32_t>(
            u"Style", 0, [](const K& k) { return k.style_; }, [](K& k, int32_t v) { k.style_ = v; })
        .Then(redraw)
        .ReportFirst()
        .Add<int32_t>(
            u"Theme", 0, [](const K& k) { return k.theme_; }, [](K& k, int32_t v) { k.theme_ = v; })
        .Then([](K& k) { k.ApplyTheme(); })
        .ReportFirst()
        .Add<bool>(
            u"ShowClose", true, [](const K& k) { return k.showClose_; },
            [](K& k, bool v) { k.showClose_ = v; })
        .Add<ui::PictureRef>(
            u"Icon", ui::PictureRef{}, [](const K& k) { return k.icon_; },
            [](K& k, const ui::PictureRef& v) { k.icon_ = v; })
        .AlwaysWritten();
    return t;
  }();
  return table;
}

// The single path for the public setters, so each one runs the same field update and hook as the
// table defines.
void ucContainer::Set(std::u16string_view name, const ui::PropValue& value) {
  Properties().Set(*this, frame_, name, value);
}

void ucContainer::SetBackDarkColor(ColorRef v) { Set(u"BackDarkColor", v); }
void ucContainer::SetBackLightColor(ColorRef v) { Set(u"BackLightColor", v); }
void ucContainer::SetBorderColor(ColorRef v) { Set(u"BorderColor", v); }
void ucContainer::SetCaption(std::u16string_view v) { Set(u"Caption", std::u16string(v)); }
void ucContainer::SetHeaderDarkColor(ColorRef v) { Set(u"HeaderDarkColor", v); }
void ucContainer::SetHeaderLightColor(ColorRef v) { Set(u"HeaderLightColor", v); }
// Style 0 shows the header bar. Any other value hides it, and the body gradient then covers the
// full height.
void ucContainer::Setstyle(int32_t v) { Set(u"Style", v); }
void ucContainer::SetTextColor(ColorRef v) { Set(u"TextColor", v); }
void ucContainer::SetTheme(int32_t v) { Set(u"Theme", v); }
void ucContainer::SetShowClose(bool v) { Set(u"ShowClose", v); }

// Bypasses the table: stores the reference, updates the image box, reports the change and moves
// the icon and caption, but does not repaint.
void ucContainer::SetIcon(ui::PictureRef v) {
  icon_ = std::move(v);
  imgIcon_->SetPicture(icon_ ? *icon_ : platform::Picture());
  frame_.PropertyChanged(u"Icon");
  PlaceIconAndCaption();
}

// A theme outside the table, for example -1 or 12, leaves every colour unchanged. Each setter
// repaints, so one valid theme redraws the control six times.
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

// The header box is sized from the surface width. The guard skips resizing the children while the
// scale width is still 0, but the repaint still runs.
void ucContainer::Layout() {
  const int32_t W = frame_.surface().Width();
  if (frame_.ScaleWidth() != 0) {
    // Centres the caption in the 23-pixel header; for example, a 13-pixel-high label gets top (23
    // - 13) / 2 = 5.
    label1_->SetTop((kHeaderHeight - label1_->Height()) / 2);
    // Leaves one pixel of border on each side. The max keeps the width at 1 or more when the
    // control is 2 pixels wide or less.
    picture1_->SetWidth(std::max(1, W - 2));
  }
  RedrawContainer();
}

// The icon goes at x = 3, centred on the header's middle row, with the caption 3 pixels to its
// right. For a 16x16 icon: top = 23/2 - 16/2 = 11 - 8 = 3, and the caption left is 16 + 6 = 22.
void ucContainer::PlaceIconAndCaption() {
  if (icon_ && !icon_->IsEmpty()) {
    // The size comes from the icon at the current screen DPI, so it follows display scaling.
    platform::SizeI sz = icon_->PixelSize(env_.canvas.ScreenDpi());
    imgIcon_->Move(3, kHeaderHeight / 2 - sz.cy / 2, sz.cx, sz.cy);
    label1_->SetLeft(sz.cx + 6);
  } else {
    // With no icon, or an empty one, the caption starts where the icon would.
    label1_->SetLeft(3);
  }
}

// Clearing first lets the gradients start from the back colour. The caption text is refreshed here
// too, so every repaint picks up caption_.
void ucContainer::RedrawContainer() {
  frame_.Cls();
  label1_->SetCaption(caption_);
  // The header is painted only in style 0; in other styles the hidden picture box leaves the top
  // to the body gradient.
  if (style_ == 0) {
    picture1_->SetVisible(true);
    DrawHeaderGradient(headerLight_, headerDark_, textColor_);
  } else {
    picture1_->SetVisible(false);
  }
  DrawBodyGradient(backLight_, backDark_);
  DrawBorder(border_);
}

// The caption colour is applied only when PaintRowGradient reports success, so a failed paint
// keeps the label's earlier fore colour.
void ucContainer::DrawHeaderGradient(ColorRef light, ColorRef dark, ColorRef text) {
  platform::Surface& s = picture1_->surface();
  const int32_t w = s.Width(), h = kHeaderHeight;
  if (!PaintRowGradient(s, 0, w, 0, h, h - 1, env_.canvas.TranslateColor(light),
                        env_.canvas.TranslateColor(dark)))
    return;
  label1_->SetForeColor(text);
}

// Both ends are translated to actual colours first, since they may hold system colour references.
void ucContainer::DrawBodyGradient(ColorRef light, ColorRef dark) {
  platform::Surface& s = frame_.surface();
  const int32_t W = s.Width(), H = s.Height();
  ColorRef l = env_.canvas.TranslateColor(light), d = env_.canvas.TranslateColor(dark);
  if (style_ != 0) {
    // Without a header, the gradient fills the whole surface.
    PaintRowGradient(s, 0, W, 0, H, H - 1, l, d);
  } else {
    // With a header, the gradient starts at row 24, just below the 23-pixel header, and stops 2
    // pixels short of the right edge.
    PaintRowGradient(s, 0, W - 2, 24, H - 24, H - kHeaderHeight - 3, l, d);
  }
}

// After the frame rectangle, the bottom row H-1 and the right column W-1 are drawn again as lines
// in the same colour.
void ucContainer::DrawBorder(ColorRef color) {
  platform::Surface& s = frame_.surface();
  const int32_t W = s.Width(), H = s.Height();
  s.FrameRect({0, 0, W, H}, color);
  s.Line(0, H - 1, W, H - 1, color);
  s.Line(W - 1, 0, W - 1, H - 1, color);
}

}  // namespace tarnwick::controls

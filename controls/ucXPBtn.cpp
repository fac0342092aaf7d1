/*
 * Drives a self-drawn push button on a host frame. It tracks a ButtonState from mouse, keyboard,
 * focus and hover input, and repaints through RedrawButton, which passes the state to a face
 * painter chosen by ButtonStyle and then lays out and draws the picture and caption. Hover is
 * found either by capturing the mouse on each move or, without capture tracking, by a 40 ms timer
 * that polls the window under the cursor. Stored properties use a static PropertyTable whose hooks
 * rebuild the region, access key or drawing; the picture, mouse icon, pointer, Value and
 * CheckBoxMode setters act directly.
 */
#include "controls/ucXPBtn.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "base/vbnum.h"
#include "controls/ButtonFaces.h"

namespace tarnwick::controls {

using platform::ColorRef;
using platform::RectI;
using platform::Rgb;
namespace ui = platform::ui;

namespace {
using platform::kBtnFace;
// System colour references, resolved through TranslateColor when drawn.
constexpr ColorRef kBtnText = platform::SystemColor(platform::kColorBtnText);
constexpr ColorRef kGrayText = platform::SystemColor(platform::kColorGrayText);
using platform::kWhite;
constexpr char16_t kDefaultCaption[] = u"Ferrowin";
}  // namespace

// True tracks hover with mouse capture; false creates Timer1. timer1_ is set only in the false
// case, and the code that touches it runs only then.
ucXPBtn::ucXPBtn(ui::UserControl& frame, ControlEnv env, bool captureTracking)
    : frame_(frame), env_(env), captureTracking_(captureTracking) {
  frame_.SetScaleMode(ui::ScaleMode::kPixels);
  frame_.SetAutoRedraw(true);
  frame_.SetBackColor(kWhite);
  // Every NT-family system draws Unicode captions.
  bUnicodeText_ = true;
  if (!captureTracking_) {
    timer1_ = &frame_.ParentForm().AddTimer(u"Timer1", &frame_);
    subs_ += timer1_->OnTimer.Subscribe([this] { OnTick(); });
    // Polls every 40 ms. OnTick disables it once the cursor leaves, and the next move into the
    // control starts it again.
    timer1_->SetInterval(40);
    timer1_->SetEnabled(true);
  }
  subs_ += frame_.InitProperties.Subscribe([this] { OnInit(); });
  subs_ += frame_.ReadProperties.Subscribe([this](const ui::PropertyBag& bag) { OnRead(bag); });
  subs_ += frame_.WriteProperties.Subscribe([this](ui::PropertyBag& bag) { OnWrite(bag); });
  subs_ += frame_.AmbientChanged.Subscribe([this](std::u16string_view name) { OnAmbientChanged(name); });
  subs_ += frame_.AccessKeyPress.Subscribe([this](int16_t key) { OnAccessKey(key); });
  auto& ev = frame_.events;
  subs_ +=
      ev.MouseDown.Subscribe([this](int16_t b, int16_t s, float x, float y) { OnMouseDown(b, s, x, y); });
  subs_ += ev.MouseUp.Subscribe([this](int16_t b, int16_t s, float x, float y) { OnMouseUp(b, s, x, y); });
  subs_ +=
      ev.MouseMove.Subscribe([this](int16_t b, int16_t s, float x, float y) { OnMouseMove(b, s, x, y); });
  subs_ += ev.DblClick.Subscribe([this] { OnDblClick(); });
  subs_ += ev.KeyDown.Subscribe([this](int16_t& k, int16_t& s) { OnKeyDown(k, s); });
  subs_ += ev.KeyUp.Subscribe([this](int16_t& k, int16_t& s) { OnKeyUp(k, s); });
  subs_ += ev.GotFocus.Subscribe([this] { OnGotFocus(); });
  subs_ += ev.LostFocus.Subscribe([this] { OnLostFocus(); });
  subs_ += ev.Resize.Subscribe([this] { ResizeHandling(); });
}

// ---------------------------------------------------------------- lifecycle

void ucXPBtn::OnInit() {
  // ApplyStyleDefaults below replaces this focus-rectangle flag and the colours with the style's
  // own defaults.
  showFocusRect_ = true;
  enabled_ = true;
  buttonStyle_ = 0;
  // A new button's caption is the host's display name for it, not the table default.
  caption_ = frame_.Ambient().displayName;
  font_ = platform::Font{u"Tahoma", 8.25f};
  pictureAlign_ = 1;
  captionAlign_ = 1;
  useMaskColor_ = false;
  maskColor_ = Rgb(224, 224, 224);
  ApplyStyleDefaults();
  UpdateAccessKeys();
  ResizeHandling();
}

// In the order the layout is read; written in the order of OnWrite.
const PropertyTable<ucXPBtn>& ucXPBtn::Properties() {
  using B = ucXPBtn;
  using ui::PictureRef;
  auto redraw = [](B& b) { b.RedrawButton(); };
  // Picture options only matter when there is a picture to draw.
  auto redrawWithPicture = [](B& b) {
    if (b.picture_) b.RedrawButton();
  };
  static const PropertyTable<B> table =
      PropertyTable<B>()
          .Add<int32_t>(
              u"ButtonStyle", 1, [](const B& b) { return b.buttonStyle_; },
              [](B& b, int32_t v) { b.buttonStyle_ = v; })
          .Then([](B& b) {
            // Setting a style resets the colours and the focus flag to its defaults, rebuilds the
            // rounded or square window region, and repaints.
            b.ApplyStyleDefaults();
            b.BuildButtonRegion();
            b.RedrawButton();
          })
          .Add<bool>(
              u"ShowFocusRect", false, [](const B& b) { return b.showFocusRect_; },
              [](B& b, bool v) { b.showFocusRect_ = v; })
          .Add<platform::Font>(
              u"Font", [](const B& b) { return b.frame_.Ambient().font; }, [](const B& b) { return b.font_; },
              [](B& b, const platform::Font& v) { b.font_ = v; })
          .Then(redraw)
          .Add<int32_t>(
              u"BackColor", [](const B& b) { return b.TranslateColor(kBtnFace); },
              [](const B& b) { return b.backColor_; }, [](B& b, int32_t v) { b.backColor_ = v; })
          .Then(redraw)
          .Add<bool>(
              u"Enabled", true, [](const B& b) { return b.enabled_; }, [](B& b, bool v) { b.enabled_ = v; })
          .Then([](B& b) {
            // Keeps the frame's enabled state equal to enabled_; the repaint then greys the
            // caption and picture.
            b.frame_.SetEnabled(b.enabled_);
            b.RedrawButton();
          })
          .Add<std::u16string>(
              u"Caption", kDefaultCaption, [](const B& b) { return b.caption_; },
              [](B& b, const std::u16string& v) { b.caption_ = v; })
          .Then([](B& b) {
            // The access key is worked out before the repaint because the layout takes into
            // account whether one exists.
            b.UpdateAccessKeys();
            b.RedrawButton();
          })
          .Add<bool>(
              u"Value", false, [](const B& b) { return b.value_; }, [](B& b, bool v) { b.value_ = v; })
          .Add<int32_t>(
              u"MousePointer", 0, [](const B& b) { return b.mousePointer_; },
              [](B& b, int32_t v) {
                // The value is stored as given. The pointer is applied inside ResumeNext, so a
                // pointer the frame rejects does not stop the setter.
                b.mousePointer_ = v;
                ResumeNext([&] {
                  b.frame_.SetMousePointer(static_cast<ui::MousePointer>(static_cast<int16_t>(v)));
                });
              })
          .Add<bool>(
              u"HandPointer", false, [](const B& b) { return b.handPointer_; },
              [](B& b, bool v) { b.handPointer_ = v; })
          .Add<PictureRef>(
              u"MouseIcon", PictureRef{}, [](const B& b) { return b.mouseIcon_; },
              [](B& b, const PictureRef& v) {
                // An empty icon is stored but leaves the frame's current cursor image in place.
                b.mouseIcon_ = v;
                if (v) b.frame_.SetMouseIcon(ui::CursorImage{*v, {}});
              })
          .Add<PictureRef>(
              u"Picture", PictureRef{}, [](const B& b) { return b.picture_; },
              [](B& b, const PictureRef& v) { b.picture_ = v; })
          .Add<PictureRef>(
              u"PictureHover", PictureRef{}, [](const B& b) { return b.pictureHover_; },
              [](B& b, const PictureRef& v) { b.pictureHover_ = v; })
          .Add<int32_t>(
              u"PictureSize", 0, [](const B& b) { return b.pictureSize_; },
              [](B& b, int32_t v) { b.pictureSize_ = v; })
          .Then(redraw)
          .Add<int32_t>(
              u"MaskColor", Rgb(224, 224, 224), [](const B& b) { return b.maskColor_; },
              [](B& b, int32_t v) { b.maskColor_ = v; })
          .Then(redraw)
          .Add<bool>(
              u"UseMaskColor", false, [](const B& b) { return b.useMaskColor_; },
              [](B& b, bool v) { b.useMaskColor_ = v; })
          .Then(redrawWithPicture)
          .Add<bool>(
              u"CheckBoxMode", false, [](const B& b) { return b.checkBoxMode_; },
              [](B& b, bool v) { b.checkBoxMode_ = v; })
          .Add<int32_t>(
              u"PictureAlign", 1, [](const B& b) { return b.pictureAlign_; },
              [](B& b, int32_t v) { b.pictureAlign_ = v; })
          .Then(redrawWithPicture)
          .Add<int32_t>(
              u"CaptionAlign", 1, [](const B& b) { return b.captionAlign_; },
              [](B& b, int32_t v) { b.captionAlign_ = v; })
          .Then(redraw)
          .Add<int32_t>(
              u"ForeColor", [](const B& b) { return b.TranslateColor(kBtnText); },
              [](const B& b) { return b.foreColor_; }, [](B& b, int32_t v) { b.foreColor_ = v; })
          .Then([](B& b) { b.ResizeHandling(); });
  return table;
}

// After loading, the frame's enabled state, the access key, the size floor, the region and the
// drawing are applied here. ApplyStyleDefaults is not called, so the loaded colours and focus flag
// stand as saved.
void ucXPBtn::OnRead(const ui::PropertyBag& bag) {
  Properties().Read(*this, bag);
  frame_.SetEnabled(enabled_);
  UpdateAccessKeys();
  ResizeHandling();
}

// The name list sets the write order, which differs from the table's order.
void ucXPBtn::OnWrite(ui::PropertyBag& bag) const {
  Properties().Write(
      *this, bag,
      {u"ButtonStyle", u"ShowFocusRect", u"Enabled", u"Font", u"BackColor", u"Caption", u"ForeColor",
       u"CheckBoxMode", u"Value", u"MousePointer", u"HandPointer", u"MouseIcon", u"Picture", u"PictureHover",
       u"PictureAlign", u"PictureSize", u"UseMaskColor", u"MaskColor", u"CaptionAlign"});
}

void ucXPBtn::Set(std::u16string_view name, const ui::PropValue& value) {
  Properties().Set(*this, frame_, name, value);
}

void ucXPBtn::ResizeHandling() {
  // The host may have any scale; the floor is 100 twips either way.
  double minH = ToContainerUnits(frame_, env_.ws, 100, true);
  double minW = ToContainerUnits(frame_, env_.ws, 100, false);
  if (frame_.Height() < minH) frame_.SetHeight(minH);
  if (frame_.Width() < minW) frame_.SetWidth(minW);
  // The region is rebuilt on every resize because it depends on the current size.
  BuildButtonRegion();
  RedrawButton();
}

// A style without a back colour keeps the current backColor_; the fore colour and focus flag are
// always replaced.
void ucXPBtn::ApplyStyleDefaults() {
  const StyleDefaults d = DefaultsFor(buttonStyle_);
  if (d.back) backColor_ = TranslateColor(*d.back);
  foreColor_ = TranslateColor(d.fore);
  showFocusRect_ = d.focusRect;
}

// The key follows the first lone '&': "&Open" gives 'o', and "&&Save &As" skips the doubled pair
// and gives 'a'. "Fish && Chips" and a trailing '&' give none. Only one doubled pair is skipped.
// Captions shorter than two characters have no key.
void ucXPBtn::UpdateAccessKeys() {
  // Cleared first, so every early return leaves the button with no access key.
  frame_.SetAccessKeys(u"");
  accessKey_ = 0;
  const std::u16string& c = caption_;
  if (c.size() < 2) return;
  size_t p = c.find(u'&');
  if (p == std::u16string::npos || p + 1 >= c.size()) return;
  if (c[p + 1] != u'&') {
    accessKey_ = LowerChar(c[p + 1]);
  } else {
    size_t q = c.find(u'&', p + 2);
    if (q == std::u16string::npos || q + 1 >= c.size() || c[q + 1] == u'&') return;
    accessKey_ = LowerChar(c[q + 1]);
  }
  frame_.SetAccessKeys(std::u16string(1, accessKey_));
}

// ---------------------------------------------------------------- properties

void ucXPBtn::SetBackColor(ColorRef v) { Set(u"BackColor", v); }

void ucXPBtn::SetButtonStyle(int32_t v) { Set(u"ButtonStyle", v); }

void ucXPBtn::SetCaption(std::u16string_view v) { Set(u"Caption", std::u16string(v)); }

void ucXPBtn::SetCaptionAlign(int32_t v) { Set(u"CaptionAlign", v); }

// Turning check-box mode off also returns the face to normal; both Value and CheckBoxMode are
// reported.
void ucXPBtn::SetCheckBoxMode(bool v) {
  checkBoxMode_ = v;
  if (!v) btnState_ = ButtonState::kNormal;
  RedrawButton();
  Report(u"Value");
  Report(u"CheckBoxMode");
}

void ucXPBtn::SetEnabled(bool v) { Set(u"Enabled", v); }

void ucXPBtn::SetFont(const platform::Font& f) { Set(u"Font", f); }

void ucXPBtn::SetForeColor(ColorRef v) { Set(u"ForeColor", v); }

void ucXPBtn::SetHandPointer(bool v) { Set(u"HandPointer", v); }

void ucXPBtn::SetMaskColor(ColorRef v) { Set(u"MaskColor", v); }

void ucXPBtn::SetMouseIcon(ui::PictureRef v) {
  mouseIcon_ = std::move(v);
  // A window that refuses the cursor leaves the setter going on.
  ResumeNext([&] {
    if (mouseIcon_) {
      frame_.SetMouseIcon(ui::CursorImage{*mouseIcon_, {}});
      mousePointer_ = static_cast<int32_t>(ui::MousePointer::kCustom);
    } else {
      frame_.SetMouseIcon(std::nullopt);
      mousePointer_ = static_cast<int32_t>(ui::MousePointer::kDefault);
    }
    frame_.SetMousePointer(static_cast<ui::MousePointer>(mousePointer_));
  });
  Report(u"MouseIcon");
}

// The value is stored after truncation to 16 bits, so numbers outside int16_t range come back
// changed.
void ucXPBtn::SetMousePointer(int32_t v) {
  mousePointer_ = static_cast<int16_t>(v);
  ResumeNext([&] { frame_.SetMousePointer(static_cast<ui::MousePointer>(static_cast<int16_t>(v))); });
  Report(u"MousePointer");
}

// A new picture repaints and is reported; clearing it goes through ResizeHandling, which also
// repaints.
void ucXPBtn::SetPicture(ui::PictureRef v) {
  picture_ = std::move(v);
  if (picture_) {
    RedrawButton();
    Report(u"Picture");
  } else {
    ResizeHandling();
  }
}

void ucXPBtn::SetPictureAlign(int32_t v) { Set(u"PictureAlign", v); }

void ucXPBtn::SetPictureSize(int32_t v) { Set(u"PictureSize", v); }

// A hover picture given while no picture is set also becomes the picture, so the button shows it
// in every state.
void ucXPBtn::SetPictureHover(ui::PictureRef v) {
  if (!picture_ && v) {
    picture_ = v;
    Report(u"Picture");
  }
  pictureHover_ = std::move(v);
  if (pictureHover_) {
    RedrawButton();
    Report(u"PictureHover");
  } else {
    ResizeHandling();
  }
}

void ucXPBtn::SetShowFocusRect(bool v) { Set(u"ShowFocusRect", v); }

void ucXPBtn::SetUseMaskColor(bool v) { Set(u"UseMaskColor", v); }

// Outside check-box mode, Value is not stored; the call only returns the face to normal and
// repaints.
void ucXPBtn::SetValue(bool v) {
  if (checkBoxMode_) {
    value_ = v;
    if (!v) btnState_ = ButtonState::kNormal;
    RedrawButton();
    Report(u"Value");
  } else {
    btnState_ = ButtonState::kNormal;
    RedrawButton();
  }
}

// ---------------------------------------------------------------- input

void ucXPBtn::RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y) {
  // Host mouse events carry the button and shift widened to int32, and the coordinates as double.
  std::vector<ui::PropValue> args{int32_t{button}, int32_t{shift}, double{x}, double{y}};
  frame_.RaiseEvent(name, args);
}

void ucXPBtn::SetHandCursor() {
  if (!handPointer_) return;
  ResumeNext([&] { frame_.SetMousePointer(ui::MousePointer::kHand); });
}

// The last press is kept so OnDblClick can replay it. Only the left button presses the face and
// raises MouseDown here, while OnMouseUp raises MouseUp for every button.
void ucXPBtn::OnMouseDown(int16_t button, int16_t shift, float x, float y) {
  lastButton_ = button;
  lastShift_ = shift;
  lastX_ = x;
  lastY_ = y;
  SetHandCursor();
  if (button != ui::kLeftButton) return;
  btnState_ = ButtonState::kPressed;
  RedrawButton();
  RaiseMouse(u"MouseDown", button, shift, x, y);
}

void ucXPBtn::OnMouseUp(int16_t button, int16_t shift, float x, float y) {
  SetHandCursor();
  if (button == ui::kLeftButton) {
    // A release clicks only strictly inside the surface; for a 75x23 button that means 0 < x < 75
    // and 0 < y < 23. A release on the edge or outside raises no Click.
    double w = surface().Width(), h = surface().Height();
    if (x > 0 && x < w && y > 0 && y < h) {
      if (checkBoxMode_) value_ = !value_;
      RedrawButton();
      Raise(u"Click");
    }
  }
  RaiseMouse(u"MouseUp", button, shift, x, y);
}

void ucXPBtn::OnMouseMove(int16_t button, int16_t shift, float x, float y) {
  // Capture mode: each move captures the mouse and checks whether the cursor is over this window.
  // Leaving raises MouseLeave and releases the capture. Every move repaints.
  if (captureTracking_) {
    auto& in = env_.ws.input();
    in.SetCapture(frame_.hWnd());
    if (in.WindowFromPoint(in.GetCursorPos()) == frame_.hWnd()) {
      btnState_ = ButtonState::kHot;
    } else {
      Raise(u"MouseLeave");
      in.ReleaseCapture();
      btnState_ = ButtonState::kNormal;
    }
    RedrawButton();
  } else if (!bMouseIn_) {
    bMouseIn_ = true;
    timer1_->SetEnabled(true);
  }
  RaiseMouse(u"MouseMove", button, shift, x, y);
}

// A double click carries no coordinates, so the press stored by OnMouseDown is replayed; the host
// sees MouseDown before DblClick.
void ucXPBtn::OnDblClick() {
  SetHandCursor();
  if (lastButton_ != ui::kLeftButton) return;
  env_.ws.input().SetCapture(frame_.hWnd());
  btnState_ = ButtonState::kPressed;
  RedrawButton();
  OnMouseDown(lastButton_, lastShift_, lastX_, lastY_);
  Raise(u"DblClick");
}

// Return clicks at once. Space presses the face, or toggles Value in check-box mode, and captures
// the mouse; the click comes on key up. Arrow keys move the focus by sending Tab or Shift+Tab.
// Space with exactly the Alt mask returns before the host's KeyDown is raised.
void ucXPBtn::OnKeyDown(int16_t& keyCode, int16_t& shift) {
  switch (keyCode) {
    case ui::vk::kReturn:
      Raise(u"Click");
      break;
    case ui::vk::kSpace: {
      if (shift == ui::kAltMask) return;
      if (checkBoxMode_) {
        value_ = !value_;
      } else if (btnState_ != ButtonState::kPressed) {
        btnState_ = ButtonState::kPressed;
        RedrawButton();
      }
      auto& in = env_.ws.input();
      // The capture is reset only when another window holds it.
      if (in.GetCapture() != frame_.hWnd()) {
        in.ReleaseCapture();
        in.SetCapture(frame_.hWnd());
      }
      break;
    }
    case ui::vk::kLeft:
    case ui::vk::kUp:
      env_.ws.input().SendKeys(u"+{TAB}");
      break;
    case ui::vk::kRight:
    case ui::vk::kDown:
      env_.ws.input().SendKeys(u"{TAB}");
      break;
    default:
      break;
  }
  std::vector<ui::PropValue> args{int32_t{keyCode}, int32_t{shift}};
  frame_.RaiseEvent(u"KeyDown", args);
}

void ucXPBtn::OnKeyUp(int16_t& keyCode, int16_t& shift) {
  if (keyCode != ui::vk::kSpace) return;
  // Releasing Space always clicks, in check-box mode as well. bMouseIn_ is set only in timer mode,
  // so with capture tracking the face returns to normal.
  btnState_ = bMouseIn_ ? ButtonState::kHot : ButtonState::kNormal;
  RedrawButton();
  Raise(u"Click");
  std::vector<ui::PropValue> args{int32_t{keyCode}, int32_t{shift}};
  frame_.RaiseEvent(u"KeyUp", args);
}

// A disabled button ignores its access key. In check-box mode, any key but Return or Escape
// toggles Value, and unchecking returns the face to normal. DoEvents runs before Click is raised.
void ucXPBtn::OnAccessKey(int16_t key) {
  if (!enabled_) return;
  if (checkBoxMode_ && key != ui::vk::kReturn && key != ui::vk::kEscape) {
    bool was = value_;
    value_ = !value_;
    if (was) btnState_ = ButtonState::kNormal;
    RedrawButton();
  }
  env_.ws.clock().DoEvents();
  Raise(u"Click");
}

// Only the state changes here; the focus look appears at the next repaint.
void ucXPBtn::OnGotFocus() {
  bHasFocus_ = true;
  btnState_ = bMouseIn_ ? ButtonState::kHot : ButtonState::kNormal;
}

// Losing focus clears a pressed or hot face and repaints.
void ucXPBtn::OnLostFocus() {
  bHasFocus_ = false;
  btnState_ = ButtonState::kNormal;
  RedrawButton();
  if (bDisplayAsDefault_) RedrawButton();
}

// The default-button flag is refreshed on every ambient change, but only DisplayAsDefault and
// BackColor changes repaint.
void ucXPBtn::OnAmbientChanged(std::u16string_view name) {
  bDisplayAsDefault_ = frame_.Ambient().displayAsDefault;
  if (name == u"DisplayAsDefault") RedrawButton();
  if (name == u"BackColor") RedrawButton();
}

// While the cursor is over this window, each tick sets the hot state, overwriting any other,
// pressed included. Once the cursor is elsewhere, the button raises MouseLeave, returns to normal
// and stops the timer.
void ucXPBtn::OnTick() {
  auto& in = env_.ws.input();
  if (in.WindowFromPoint(in.GetCursorPos()) == frame_.hWnd()) {
    btnState_ = ButtonState::kHot;
  } else {
    bMouseIn_ = false;
    Raise(u"MouseLeave");
    btnState_ = ButtonState::kNormal;
    timer1_->SetEnabled(false);
  }
  RedrawButton();
}

// ---------------------------------------------------------------- drawing pipeline

void ucXPBtn::HostBackground() {
  // Fills the frame with the host's back colour; face painters reach this through FaceHost.
  frame_.SetBackColor(TranslateColor(frame_.Ambient().backColor));
  frame_.Cls();
}

// Order: clear, record the surface size, force the pressed state while Latched() holds, paint the
// face, then draw the picture and caption on top. Styles 0, 3 and 9 never take the forced pressed
// state.
void ucXPBtn::RedrawButton() {
  frame_.Cls();
  auto& s = surface();
  lHeight_ = s.Height();
  lWidth_ = s.Width();
  if (Latched() && buttonStyle_ != 0 && buttonStyle_ != 3 && buttonStyle_ != 9)
    btnState_ = ButtonState::kPressed;
  PaintFace();
  DrawPictureAndCaption();
}

// What the face painters may ask of the button while they paint.
class ucXPBtn::FaceHost final : public ButtonFaceHost {
 public:
  explicit FaceHost(ucXPBtn& b) : b_(b) {}
  platform::Surface& Surface() override { return b_.surface(); }
  void HostBackground() override { b_.HostBackground(); }
  void BuildRegion() override { b_.BuildButtonRegion(); }
  ColorRef Translate(ColorRef c) override { return b_.TranslateColor(c); }

 private:
  ucXPBtn& b_;
};

// A style without a painter gets no face, only the picture and caption on the cleared frame. A
// fore colour handed back by the painter replaces foreColor_, which DrawCaption uses.
void ucXPBtn::PaintFace() {
  FacePainter paint = PainterFor(buttonStyle_);
  if (paint == nullptr) return;
  ButtonFace face;
  face.width = lWidth_;
  face.height = lHeight_;
  face.style = buttonStyle_;
  face.state = btnState_;
  face.back = TranslateColor(backColor_);
  face.enabled = enabled_;
  face.latched = Latched();
  face.mouseIn = bMouseIn_;
  face.hasFocus = bHasFocus_;
  face.displayAsDefault = bDisplayAsDefault_;
  face.showFocusRect = showFocusRect_;
  FaceHost host(*this);
  FacePaint paintJob{face, host, std::nullopt};
  paint(paintJob);
  if (paintJob.foreColor) foreColor_ = *paintJob.foreColor;
}

// A style with a positive RegionCorner gets a rounded window one pixel larger each way than
// lWidth_ and lHeight_ from the last repaint; other styles get a rectangle of the current surface.
void ucXPBtn::BuildButtonRegion() {
  const int32_t corner = RegionCorner(buttonStyle_);
  if (corner > 0) {
    region_ = platform::Region::RoundRect(0, 0, lWidth_ + 1, lHeight_ + 1, corner, corner);
  } else {
    auto& s = surface();
    region_ = platform::Region::Rect(0, 0, s.Width(), s.Height());
  }
  frame_.SetWindowRgn(region_);
  frame_.Refresh();
}

// The caption's text extent and the settled picture size feed LayOutButton, whose picture
// rectangle then becomes the stored picture size.
void ucXPBtn::DrawPictureAndCaption() {
  auto& s = surface();
  lWidth_ = s.Width();
  lHeight_ = s.Height();
  const platform::SizeI text = s.TextExtent(caption_, font_);
  SizePicture();
  const ButtonLayout at = LayOutButton(LayoutInput(text));
  lPicW_ = at.picture.Width();
  lPicH_ = at.picture.Height();
  DrawPicture(at.picture);
  DrawCaption(at.caption);
}

void ucXPBtn::SizePicture() {
  platform::SizeI own;
  if (picture_) {
    // Both sides use the horizontal factor, as the picture's own size is read that way.
    const int dpi = env_.canvas.ScreenDpi();
    own = {platform::Picture::HimetricToPixels(picture_->HimetricWidth(), dpi),
           platform::Picture::HimetricToPixels(picture_->HimetricHeight(), dpi)};
  }
  const platform::SizeI size = PictureSizeFor(pictureSize_, picture_ != nullptr, own, {lPicW_, lPicH_});
  lPicW_ = size.cx;
  lPicH_ = size.cy;
}

ButtonLayoutInput ucXPBtn::LayoutInput(platform::SizeI text) const {
  ButtonLayoutInput in;
  in.width = lWidth_;
  in.height = lHeight_;
  in.textWidth = text.cx;
  in.textHeight = text.cy;
  in.picWidth = lPicW_;
  in.picHeight = lPicH_;
  in.hasPicture = picture_ != nullptr;
  in.pictureAlign = pictureAlign_;
  in.captionAlign = captionAlign_;
  in.hasAccessKey = accessKey_ != 0;
  in.buttonStyle = buttonStyle_;
  in.pressed = btnState_ == ButtonState::kPressed;
  return in;
}

const platform::Picture& ucXPBtn::HotPicture() const {
  // A hover picture of another kind than the picture is never shown.
  if (pictureHover_ && pictureHover_->kind() == picture_->kind()) return *pictureHover_;
  return *picture_;
}

// A disabled icon or bitmap is drawn greyed. Pictures that are neither icons nor bitmaps are never
// drawn.
void ucXPBtn::DrawPicture(const RectI& at) {
  if (!picture_) return;
  auto& s = surface();
  const int32_t x = at.left, y = at.top, w = at.Width(), h = at.Height();
  const auto kind = picture_->kind();
  if (!enabled_ && (kind == platform::PictureKind::kIcon || kind == platform::PictureKind::kBitmap)) {
    s.DrawGreyedPicture(*picture_, x, y, w, h);
  } else if (kind == platform::PictureKind::kIcon) {
    // An icon uses the plain picture only in the normal state and the hover one otherwise; a
    // latched button draws the hover icon once more on top.
    s.DrawPicture(btnState_ == ButtonState::kNormal ? *picture_ : HotPicture(), x, y, w, h);
    if (Latched()) s.DrawPicture(HotPicture(), x, y, w, h);
  } else if (kind == platform::PictureKind::kBitmap) {
    const platform::Picture& pic =
        (btnState_ == ButtonState::kNormal && !Latched()) ? *picture_ : HotPicture();
    if (useMaskColor_) {
      // Pixels of the mask colour are left out, so the face shows through.
      s.DrawBitmapKeyed(pic, x, y, w, h, 0, 0, maskColor_);
    } else {
      // Bitmaps are copied 1:1 from their top-left corner, never scaled.
      platform::Image img(std::max(0, w), std::max(0, h), 0xFF000000);
      const platform::Image& src = pic.pixels();
      for (int32_t row = 0; row < img.height && row < src.height; ++row)
        for (int32_t col = 0; col < img.width && col < src.width; ++col)
          img.At(col, row) = src.At(col, row) | 0xFF000000;
      if (!img.IsEmpty()) s.PutPixels(x, y, img);
    }
  }
}

// A disabled caption uses the system grey-text colour whatever ForeColor holds. The caption is
// drawn on one line in the rectangle LayOutButton gave.
void ucXPBtn::DrawCaption(const RectI& at) {
  const ColorRef textColor = enabled_ ? TranslateColor(foreColor_) : TranslateColor(kGrayText);
  surface().DrawText(caption_, at, font_, textColor, platform::kDtSingleLine);
}

}  // namespace tarnwick::controls

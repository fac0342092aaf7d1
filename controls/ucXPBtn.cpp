#include "controls/ucXPBtn.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "base/vbnum.h"
#include "controls/ButtonSkin.h"
#include "controls/DrawKit.h"

namespace tarnwick::controls {

using platform::ColorRef;
using platform::RectI;
using platform::Rgb;
namespace ui = platform::ui;

namespace {
constexpr ColorRef kBtnFace = platform::SystemColor(platform::kColorBtnFace);
constexpr ColorRef kBtnText = platform::SystemColor(platform::kColorBtnText);
constexpr ColorRef kGrayText = platform::SystemColor(platform::kColorGrayText);
constexpr ColorRef kAppWorkspace = platform::SystemColor(platform::kColorAppWorkspace);
constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kBlack = Rgb(0, 0, 0);
constexpr char16_t kDefaultCaption[] = u"Ferrowin";

int32_t Round(double v) { return static_cast<int32_t>(RoundHalfEven(v)); }
// Integer division that drops the fraction, as the layout rules write "\".
int32_t Div(int32_t a, int32_t b) { return a / b; }
}  // namespace

ucXPBtn::ucXPBtn(ui::UserControl& frame, ControlEnv env, bool captureTracking)
    : frame_(frame), env_(env), captureTracking_(captureTracking) {
  frame_.SetScaleMode(ui::ScaleMode::kPixels);
  frame_.SetAutoRedraw(true);
  frame_.SetBackColor(kWhite);
  // Every NT-family system draws Unicode captions.
  bUnicodeText_ = true;
  if (!captureTracking_) {
    timer1_ = &frame_.ParentForm().AddTimer(u"Timer1", &frame_);
    timer1_->OnTimer = [this] { OnTick(); };
    timer1_->SetInterval(40);
    timer1_->SetEnabled(true);
  }
  frame_.InitProperties = [this] { OnInit(); };
  frame_.ReadProperties = [this](const ui::PropertyBag& bag) { OnRead(bag); };
  frame_.WriteProperties = [this](ui::PropertyBag& bag) { OnWrite(bag); };
  frame_.AmbientChanged = [this](std::u16string_view name) { OnAmbientChanged(name); };
  frame_.AccessKeyPress = [this](int16_t key) { OnAccessKey(key); };
  auto& ev = frame_.events;
  ev.MouseDown = [this](int16_t b, int16_t s, float x, float y) { OnMouseDown(b, s, x, y); };
  ev.MouseUp = [this](int16_t b, int16_t s, float x, float y) { OnMouseUp(b, s, x, y); };
  ev.MouseMove = [this](int16_t b, int16_t s, float x, float y) { OnMouseMove(b, s, x, y); };
  ev.DblClick = [this] { OnDblClick(); };
  ev.KeyDown = [this](int16_t& k, int16_t& s) { OnKeyDown(k, s); };
  ev.KeyUp = [this](int16_t& k, int16_t& s) { OnKeyUp(k, s); };
  ev.GotFocus = [this] { OnGotFocus(); };
  ev.LostFocus = [this] { OnLostFocus(); };
  ev.Resize = [this] { ResizeHandling(); };
}

ucXPBtn::~ucXPBtn() {
  if (timer1_ != nullptr) {
    timer1_->SetEnabled(false);
    timer1_->OnTimer = nullptr;
  }
  frame_.InitProperties = nullptr;
  frame_.ReadProperties = nullptr;
  frame_.WriteProperties = nullptr;
  frame_.AmbientChanged = nullptr;
  frame_.AccessKeyPress = nullptr;
  frame_.events = {};
}

// ---------------------------------------------------------------- lifecycle

void ucXPBtn::OnInit() {
  showFocusRect_ = true;
  enabled_ = true;
  buttonStyle_ = 0;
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

void ucXPBtn::OnRead(const ui::PropertyBag& bag) {
  buttonStyle_ = bag.Read<int32_t>(u"ButtonStyle", 1);
  showFocusRect_ = bag.Read<bool>(u"ShowFocusRect", false);
  font_ = bag.Read<platform::Font>(u"Font", frame_.Ambient().font);
  backColor_ = bag.Read<int32_t>(u"BackColor", TranslateColor(kBtnFace));
  enabled_ = bag.Read<bool>(u"Enabled", true);
  caption_ = bag.Read<std::u16string>(u"Caption", kDefaultCaption);
  value_ = bag.Read<bool>(u"Value", false);
  mousePointer_ = bag.Read<int32_t>(u"MousePointer", 0);
  ResumeNext(
      [&] { frame_.SetMousePointer(static_cast<ui::MousePointer>(static_cast<int16_t>(mousePointer_))); });
  handPointer_ = bag.Read<bool>(u"HandPointer", false);
  mouseIcon_ = bag.Read<ui::PictureRef>(u"MouseIcon", nullptr);
  if (mouseIcon_) frame_.SetMouseIcon(ui::CursorImage{*mouseIcon_, {}});
  picture_ = bag.Read<ui::PictureRef>(u"Picture", nullptr);
  pictureHover_ = bag.Read<ui::PictureRef>(u"PictureHover", nullptr);
  pictureSize_ = bag.Read<int32_t>(u"PictureSize", 0);
  maskColor_ = bag.Read<int32_t>(u"MaskColor", Rgb(224, 224, 224));
  useMaskColor_ = bag.Read<bool>(u"UseMaskCOlor", false);
  checkBoxMode_ = bag.Read<bool>(u"CheckBoxMode", false);
  pictureAlign_ = bag.Read<int32_t>(u"PictureAlign", 1);
  captionAlign_ = bag.Read<int32_t>(u"CaptionAlign", 1);
  foreColor_ = bag.Read<int32_t>(u"ForeColor", TranslateColor(kBtnText));
  frame_.SetEnabled(enabled_);
  UpdateAccessKeys();
  ResizeHandling();
}

void ucXPBtn::OnWrite(ui::PropertyBag& bag) const {
  bag.WriteProperty(u"ButtonStyle", buttonStyle_, 1);
  bag.WriteProperty(u"ShowFocusRect", showFocusRect_, false);
  bag.WriteProperty(u"Enabled", enabled_, true);
  bag.WriteProperty(u"Font", font_, frame_.Ambient().font);
  bag.WriteProperty(u"BackColor", backColor_, TranslateColor(kBtnFace));
  bag.WriteProperty(u"Caption", caption_, std::u16string(kDefaultCaption));
  bag.WriteProperty(u"ForeColor", foreColor_, TranslateColor(kBtnText));
  bag.WriteProperty(u"CheckBoxMode", checkBoxMode_, false);
  bag.WriteProperty(u"Value", value_, false);
  bag.WriteProperty(u"MousePointer", mousePointer_, 0);
  bag.WriteProperty(u"HandPointer", handPointer_, false);
  bag.WriteProperty(u"MouseIcon", mouseIcon_, ui::PictureRef{});
  bag.WriteProperty(u"Picture", picture_, ui::PictureRef{});
  bag.WriteProperty(u"PictureHover", pictureHover_, ui::PictureRef{});
  bag.WriteProperty(u"PictureAlign", pictureAlign_, 1);
  bag.WriteProperty(u"pictureSize", pictureSize_, 0);
  bag.WriteProperty(u"UseMaskCOlor", useMaskColor_, false);
  bag.WriteProperty(u"MaskColor", maskColor_, Rgb(224, 224, 224));
  bag.WriteProperty(u"CaptionAlign", captionAlign_, 1);
}

void ucXPBtn::ResizeHandling() {
  // The host may have any scale; the floor is 100 twips either way.
  double minH = ToContainerUnits(frame_, env_.ws, 100, true);
  double minW = ToContainerUnits(frame_, env_.ws, 100, false);
  if (frame_.Height() < minH) frame_.SetHeight(minH);
  if (frame_.Width() < minW) frame_.SetWidth(minW);
  BuildButtonRegion();
  RedrawButton();
}

void ucXPBtn::ApplyStyleDefaults() {
  ColorRef back = -2, fore = kBtnText;
  bool focusRect = false;
  switch (buttonStyle_) {
    case 0:
    case 1:
      back = kBtnFace;
      focusRect = true;
      break;
    case 2:
      back = Rgb(236, 235, 231);
      break;
    case 3:
    case 9:
      back = kBtnFace;
      break;
    case 4:
      back = ShiftColor(Rgb(212, 212, 212), 0.06f);
      break;
    case 5:
      back = Rgb(0, 109, 170);
      fore = kWhite;
      focusRect = true;
      break;
    case 6:
      back = Rgb(213, 214, 225);
      focusRect = true;
      break;
    case 7:
    case 10:
      back = Rgb(173, 209, 255);
      fore = Rgb(21, 66, 139);
      break;
    case 8:
    case 11:
    case 12:
      back = kBtnFace;
      break;
    case 13:
      back = Rgb(202, 225, 252);
      break;
    case 14:
      back = Rgb(208, 208, 208);
      break;
    case 15:
      back = Rgb(167, 202, 230);
      focusRect = true;
      break;
    default:
      break;
  }
  if (back != -2) backColor_ = TranslateColor(back);
  foreColor_ = TranslateColor(fore);
  showFocusRect_ = focusRect;
}

void ucXPBtn::UpdateAccessKeys() {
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

void ucXPBtn::SetBackColor(ColorRef v) {
  backColor_ = v;
  RedrawButton();
  Report(u"BackColor");
}

void ucXPBtn::SetButtonStyle(int32_t v) {
  buttonStyle_ = v;
  ApplyStyleDefaults();
  BuildButtonRegion();
  RedrawButton();
  Report(u"ButtonStyle");
}

void ucXPBtn::SetCaption(std::u16string_view v) {
  caption_ = v;
  UpdateAccessKeys();
  RedrawButton();
  Report(u"Caption");
}

void ucXPBtn::SetCaptionAlign(int32_t v) {
  captionAlign_ = v;
  RedrawButton();
  Report(u"CaptionAlign");
}

void ucXPBtn::SetCheckBoxMode(bool v) {
  checkBoxMode_ = v;
  if (!v) btnState_ = 0;
  RedrawButton();
  Report(u"Value");
  Report(u"CheckBoxMode");
}

void ucXPBtn::SetEnabled(bool v) {
  enabled_ = v;
  frame_.SetEnabled(v);
  RedrawButton();
  Report(u"Enabled");
}

void ucXPBtn::SetFont(const platform::Font& f) {
  font_ = f;
  RedrawButton();
  Report(u"Font");
}

void ucXPBtn::SetForeColor(ColorRef v) {
  foreColor_ = v;
  ResizeHandling();
  Report(u"ForeColor");
}

void ucXPBtn::SetHandPointer(bool v) {
  handPointer_ = v;
  Report(u"HandPointer");
}

void ucXPBtn::SetMaskColor(ColorRef v) {
  maskColor_ = v;
  RedrawButton();
  Report(u"MaskColor");
}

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

void ucXPBtn::SetMousePointer(int32_t v) {
  mousePointer_ = static_cast<int16_t>(v);
  ResumeNext([&] { frame_.SetMousePointer(static_cast<ui::MousePointer>(static_cast<int16_t>(v))); });
  Report(u"MousePointer");
}

void ucXPBtn::SetPicture(ui::PictureRef v) {
  picture_ = std::move(v);
  if (picture_) {
    RedrawButton();
    Report(u"Picture");
  } else {
    ResizeHandling();
  }
}

void ucXPBtn::SetPictureAlign(int32_t v) {
  pictureAlign_ = v;
  if (picture_) RedrawButton();
  Report(u"PictureAlign");
}

void ucXPBtn::SetPictureSize(int32_t v) {
  pictureSize_ = v;
  RedrawButton();
  Report(u"PictureSize");
}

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

void ucXPBtn::SetShowFocusRect(bool v) {
  showFocusRect_ = v;
  Report(u"ShowFocusRect");
}

void ucXPBtn::SetUseMaskColor(bool v) {
  useMaskColor_ = v;
  if (picture_) RedrawButton();
  Report(u"UseMaskColor");
}

void ucXPBtn::SetValue(bool v) {
  if (checkBoxMode_) {
    value_ = v;
    if (!v) btnState_ = 0;
    RedrawButton();
    Report(u"Value");
  } else {
    btnState_ = 0;
    RedrawButton();
  }
}

// ---------------------------------------------------------------- input

void ucXPBtn::RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y) {
  std::vector<ui::PropValue> args{int32_t{button}, int32_t{shift}, double{x}, double{y}};
  frame_.RaiseEvent(name, args);
}

void ucXPBtn::SetHandCursor() {
  if (!handPointer_) return;
  ResumeNext([&] { frame_.SetMousePointer(ui::MousePointer::kHand); });
}

void ucXPBtn::OnMouseDown(int16_t button, int16_t shift, float x, float y) {
  lastButton_ = button;
  lastShift_ = shift;
  lastX_ = x;
  lastY_ = y;
  SetHandCursor();
  if (button != ui::kLeftButton) return;
  btnState_ = 2;
  RedrawButton();
  RaiseMouse(u"MouseDown", button, shift, x, y);
}

void ucXPBtn::OnMouseUp(int16_t button, int16_t shift, float x, float y) {
  SetHandCursor();
  if (button == ui::kLeftButton) {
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
  if (captureTracking_) {
    auto& in = env_.ws.input();
    in.SetCapture(frame_.hWnd());
    if (in.WindowFromPoint(in.GetCursorPos()) == frame_.hWnd()) {
      btnState_ = 1;
    } else {
      Raise(u"MouseLeave");
      in.ReleaseCapture();
      btnState_ = 0;
    }
    RedrawButton();
  } else if (!bMouseIn_) {
    bMouseIn_ = true;
    timer1_->SetEnabled(true);
  }
  RaiseMouse(u"MouseMove", button, shift, x, y);
}

void ucXPBtn::OnDblClick() {
  SetHandCursor();
  if (lastButton_ != ui::kLeftButton) return;
  env_.ws.input().SetCapture(frame_.hWnd());
  btnState_ = 2;
  RedrawButton();
  OnMouseDown(lastButton_, lastShift_, lastX_, lastY_);
  Raise(u"DblClick");
}

void ucXPBtn::OnKeyDown(int16_t& keyCode, int16_t& shift) {
  switch (keyCode) {
    case 13:
      Raise(u"Click");
      break;
    case 32: {
      if (shift == ui::kAltMask) return;
      if (checkBoxMode_) {
        value_ = !value_;
      } else if (btnState_ != 2) {
        btnState_ = 2;
        RedrawButton();
      }
      auto& in = env_.ws.input();
      if (in.GetCapture() != frame_.hWnd()) {
        in.ReleaseCapture();
        in.SetCapture(frame_.hWnd());
      }
      break;
    }
    case 37:
    case 38:
      env_.ws.input().SendKeys(u"+{TAB}");
      break;
    case 39:
    case 40:
      env_.ws.input().SendKeys(u"{TAB}");
      break;
    default:
      break;
  }
  std::vector<ui::PropValue> args{int32_t{keyCode}, int32_t{shift}};
  frame_.RaiseEvent(u"KeyDown", args);
}

void ucXPBtn::OnKeyUp(int16_t& keyCode, int16_t& shift) {
  if (keyCode != 32) return;
  btnState_ = bMouseIn_ ? 1 : 0;
  RedrawButton();
  Raise(u"Click");
  std::vector<ui::PropValue> args{int32_t{keyCode}, int32_t{shift}};
  frame_.RaiseEvent(u"KeyUp", args);
}

void ucXPBtn::OnAccessKey(int16_t key) {
  if (!enabled_) return;
  if (checkBoxMode_ && key != 13 && key != 27) {
    bool was = value_;
    value_ = !value_;
    if (was) btnState_ = 0;
    RedrawButton();
  }
  env_.ws.clock().DoEvents();
  Raise(u"Click");
}

void ucXPBtn::OnGotFocus() {
  bHasFocus_ = true;
  btnState_ = bMouseIn_ ? 1 : 0;
}

void ucXPBtn::OnLostFocus() {
  bHasFocus_ = false;
  btnState_ = 0;
  RedrawButton();
  if (bDisplayAsDefault_) RedrawButton();
}

void ucXPBtn::OnAmbientChanged(std::u16string_view name) {
  bDisplayAsDefault_ = frame_.Ambient().displayAsDefault;
  if (name == u"DisplayAsDefault") RedrawButton();
  if (name == u"BackColor") RedrawButton();
}

void ucXPBtn::OnTick() {
  auto& in = env_.ws.input();
  if (in.WindowFromPoint(in.GetCursorPos()) == frame_.hWnd()) {
    btnState_ = 1;
  } else {
    bMouseIn_ = false;
    Raise(u"MouseLeave");
    btnState_ = 0;
    timer1_->SetEnabled(false);
  }
  RedrawButton();
}

// ---------------------------------------------------------------- drawing pipeline

void ucXPBtn::HostBackground() {
  frame_.SetBackColor(TranslateColor(frame_.Ambient().backColor));
  frame_.Cls();
}

void ucXPBtn::RedrawButton() {
  frame_.Cls();
  auto& s = surface();
  lHeight_ = s.Height();
  lWidth_ = s.Width();
  if (Latched() && buttonStyle_ != 0 && buttonStyle_ != 3 && buttonStyle_ != 9) btnState_ = 2;
  switch (buttonStyle_) {
    case 0:
    case 1:
    case 11:
    case 12:
      DrawFaceClassic(btnState_);
      break;
    case 2:
      DrawFaceStyle2(btnState_);
      break;
    case 3:
      DrawFaceStyle3(btnState_);
      break;
    case 4:
      DrawFaceStyle4(btnState_);
      break;
    case 5:
      DrawFaceStyle5(btnState_);
      break;
    case 6:
      DrawFaceStyle6(btnState_);
      break;
    case 7:
      DrawFaceStyle7(btnState_);
      break;
    case 8:
      DrawFaceStyle8(btnState_);
      break;
    case 9:
      DrawFaceStyle9(btnState_);
      break;
    case 10:
      DrawFaceStyle10(btnState_);
      break;
    case 13:
      DrawFaceStyle13(btnState_);
      break;
    case 14:
      DrawFaceStyle14(btnState_);
      break;
    case 15:
      DrawFaceStyle15(btnState_);
      break;
    default:
      break;
  }
  DrawPictureAndCaption();
}

void ucXPBtn::BuildButtonRegion() {
  int32_t corner = 0;
  switch (buttonStyle_) {
    case 2:
    case 4:
    case 6:
    case 8:
      corner = 3;
      break;
    case 3:
    case 10:
      corner = 4;
      break;
    case 14:
      corner = 18;
      break;
    default:
      break;
  }
  if (corner > 0) {
    region_ = platform::Region::RoundRect(0, 0, lWidth_ + 1, lHeight_ + 1, corner, corner);
  } else {
    auto& s = surface();
    region_ = platform::Region::Rect(0, 0, s.Width(), s.Height());
  }
  frame_.SetWindowRgn(region_);
  frame_.Refresh();
}

void ucXPBtn::DrawPictureAndCaption() {
  auto& s = surface();
  const int32_t W = s.Width(), H = s.Height();
  lWidth_ = W;
  lHeight_ = H;
  platform::SizeI ext = s.TextExtent(caption_, font_);
  const int32_t tw = ext.cx, th = ext.cy;
  const int dpi = env_.canvas.ScreenDpi();

  switch (pictureSize_) {
    case 0:
      if (picture_) {
        // Both sides use the horizontal factor, as the picture's own size is read that way.
        lPicW_ = platform::Picture::HimetricToPixels(picture_->HimetricWidth(), dpi);
        lPicH_ = platform::Picture::HimetricToPixels(picture_->HimetricHeight(), dpi);
      } else {
        lPicW_ = lPicH_ = 0;
      }
      break;
    case 1:
      lPicW_ = lPicH_ = 16;
      break;
    case 2:
      lPicW_ = lPicH_ = 24;
      break;
    case 3:
      lPicW_ = lPicH_ = 32;
      break;
    default:
      break;
  }
  auto kindOf = [](const ui::PictureRef& p) { return p ? p->kind() : platform::PictureKind::kNone; };
  ui::PictureRef hover = kindOf(pictureHover_) != kindOf(picture_) ? picture_ : pictureHover_;

  int32_t pw = lPicW_, ph = lPicH_;
  int32_t px = 0, py = 0, cx = 0, cy = 0;
  switch (pictureAlign_) {
    case 0:
      px = 4;
      py = Div(H - ph, 2);
      cx = std::max(Div(W, 2) - Div(tw, 2) + Div(pw, 2), pw + 8);
      cy = Div(H, 2) - Div(th, 2);
      break;
    case 1:
      px = std::max(Div(W - (pw + tw), 2), 4);
      py = Div(H - ph, 2);
      cx = std::max(Div(W, 2) - Div(tw, 2) + Div(pw, 2) + 3, pw + 8);
      cy = Div(H, 2) - Div(th, 2);
      break;
    case 2:
      px = W - pw - 4;
      py = Div(H - ph, 2);
      cx = W - tw - 4 - pw;
      cy = Div(H, 2) - Div(th, 2);
      break;
    case 3:
      px = std::min(Div(W - (pw - tw), 2), W - pw - 4);
      py = Div(H - ph, 2);
      cx = Div(W, 2) - Div(tw, 2) - Div(pw, 2) - 3;
      if (cx < 0) cx = W - tw - 4 - pw;
      cy = Div(H, 2) - Div(th, 2);
      break;
    case 4:
      px = Div(W - pw, 2);
      py = Div(H - ph, 2);
      cx = Div(W, 2) - Div(tw, 2);
      cy = Div(H, 2) - Div(th, 2);
      break;
    case 5:
      px = Div(W - pw, 2);
      py = 4;
      cx = Div(W, 2) - Div(tw, 2);
      cy = Div(ph, 2) + Div(H, 2) - Div(th, 2) + 2;
      break;
    case 6:
      px = Div(W - pw, 2);
      py = std::max(Div(H - (th + ph), 2), 4);
      cx = Div(W, 2) - Div(tw, 2);
      cy = Div(ph, 2) + Div(H, 2) - Div(th, 2) + 2;
      break;
    case 7:
      px = Div(W - pw, 2);
      py = H - ph - 4;
      cx = Div(W, 2) - Div(tw, 2);
      cy = Div(H, 2) - Div(ph, 2) - Div(th, 2) - 2;
      break;
    case 8:
      px = Div(W - pw, 2);
      py = std::min(Div(H - (ph - th), 2), H - ph - 4);
      cx = Div(W, 2) - Div(tw, 2);
      cy = Div(H, 2) - Div(ph, 2) - Div(th, 2) - 2;
      break;
    default:
      break;
  }
  px = std::max(px, 1);
  py = std::max(py, 1);
  if (W < px + pw) lPicW_ = W - 8;
  if (H < py + ph) lPicH_ = H - 4;

  if (!picture_) {
    switch (captionAlign_) {
      case 0:
        cx = 4;
        break;
      case 1:
        cx = Div(W, 2) - Div(tw, 2);
        break;
      case 2:
        cx = W - tw - 4;
        break;
      default:
        break;
    }
    cy = Div(H, 2) - Div(th, 2);
    px = py = 0;
  } else if (captionAlign_ == 0) {
    switch (pictureAlign_) {
      case 0:
        cx = pw + 8;
        break;
      case 1:
        cx = pw + 8;
        px = 4;
        break;
      case 2:
        if (cx >= 4) cx = 4;
        break;
      case 3:
        cx = 4;
        px = tw + 4;
        break;
      default:
        cx = 4;
        break;
    }
  } else if (captionAlign_ == 1) {
    if (pictureAlign_ == 2 && cx >= 0) cx = Div(W, 2) - Div(tw, 2);
  } else if (captionAlign_ == 2) {
    switch (pictureAlign_) {
      case 0:
        cx = std::max(W - tw - 4, pw + 4);
        break;
      case 1:
        cx = W - tw - 4;
        px = cx - pw - 4;
        break;
      case 2:
        cx = W - tw - 4 - pw;
        break;
      case 3:
        cx = W - tw - 4 - pw;
        px = W - pw - 4;
        break;
      default:
        cx = W - tw - 4;
        break;
    }
  }
  if (accessKey_ != 0) cx += 3;

  const bool pressed = btnState_ == 2;
  RectI rc{cx, cy, cx + tw, cy + th};
  switch (buttonStyle_) {
    case 0:
    case 1:
    case 3:
    case 8:
      if (pressed) {
        px += 1;
        py += 1;
        rc = {cx + 1, cy + 1, cx + tw + 1, cy + th + 1};
      }
      break;
    case 5:
      if (pressed) {
        px += 2;
        py += 2;
        rc = {cx + 1, cy + 2, cx + tw + 1, cy + th + 1};
      } else {
        px -= 1;
        py -= 1;
        rc = {cx - 2, cy - 2, cx + tw - 2, cy + th - 2};
      }
      break;
    case 14:
      rc = {cx, cy - 1, cx + tw, cy + th - 1};
      break;
    default:
      break;
  }

  if (picture_) {
    auto kind = picture_->kind();
    if (!enabled_ && (kind == platform::PictureKind::kIcon || kind == platform::PictureKind::kBitmap)) {
      s.DrawGreyedPicture(*picture_, px, py, lPicW_, lPicH_);
    } else if (kind == platform::PictureKind::kIcon) {
      const platform::Picture& hot = pictureHover_ ? *hover : *picture_;
      s.DrawPicture(btnState_ == 0 ? *picture_ : hot, px, py, lPicW_, lPicH_);
      if (Latched()) s.DrawPicture(hot, px, py, lPicW_, lPicH_);
    } else if (kind == platform::PictureKind::kBitmap) {
      const platform::Picture& hot = pictureHover_ ? *hover : *picture_;
      const platform::Picture& pic = (btnState_ == 0 && !Latched()) ? *picture_ : hot;
      if (useMaskColor_) {
        s.DrawBitmapKeyed(pic, px, py, lPicW_, lPicH_, 0, 0, maskColor_);
      } else {
        // Bitmaps are copied 1:1 from their top-left corner, never scaled.
        platform::Image img(std::max(0, lPicW_), std::max(0, lPicH_), 0xFF000000);
        const platform::Image& src = pic.pixels();
        for (int32_t y = 0; y < img.height && y < src.height; ++y)
          for (int32_t x = 0; x < img.width && x < src.width; ++x) img.At(x, y) = src.At(x, y) | 0xFF000000;
        if (!img.IsEmpty()) s.PutPixels(px, py, img);
      }
    }
  }
  ColorRef textColor = enabled_ ? TranslateColor(foreColor_) : TranslateColor(kGrayText);
  s.DrawText(caption_, rc, font_, textColor, platform::kDtSingleLine);
}

// ---------------------------------------------------------------- face painters

void ucXPBtn::DrawFaceClassic(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_, st = buttonStyle_;
  const ColorRef B = TranslateColor(backColor_);
  const RectI all{0, 0, W, H};
  if (Latched()) {
    s.FillRect(all, ShiftColor(B, 0.02f));
    if (st == 12) return;
    s.DrawEdge(all, platform::kEdgeSunken, platform::kBfRect);
    if (st == 0 && showFocusRect_ && bHasFocus_)
      DrawFrameRect(s, 4, 4, W - 7, H - 7, TranslateColor(kAppWorkspace));
    return;
  }
  if (state == 0) {
    BuildButtonRegion();
    s.FillRect(all, B);
    if (st == 0) s.DrawEdge(all, platform::kEdgeRaised, platform::kBfRect);
    if (st == 1) s.DrawEdge(all, platform::kBdrRaisedInner, platform::kBfRect);
  } else if (state == 1) {
    s.FillRect(all, B);
    if (st == 1 || st == 12)
      s.DrawEdge(all, platform::kBdrRaisedInner, platform::kBfRect);
    else
      s.DrawEdge(all, platform::kEdgeRaised, platform::kBfRect);
  } else if (state == 2) {
    s.FillRect(all, B);
    if (st == 0) {
      DrawFrameRect(s, 1, 1, W - 2, H - 2, Rgb(172, 168, 153));
      DrawFrameRect(s, 0, 0, W, H, kBlack);
    } else if (st == 1 || st == 12) {
      DrawFrameRect(s, 0, 0, W, H, kWhite);
      DrawFrameRect(s, 0, 0, W + 1, H + 1, TranslateColor(kGrayText));
    } else {
      s.DrawEdge(all, platform::kEdgeSunken, platform::kBfRect);
    }
  }
  if (st == 0 && (bHasFocus_ || bDisplayAsDefault_) && state != 2) {
    s.DrawEdge({0, 0, W - 1, H - 1}, platform::kEdgeRaised, platform::kBfRect);
    DrawFrameRect(s, 0, 0, W - 1, H - 1, TranslateColor(kAppWorkspace));
    DrawFrameRect(s, 0, 0, W, H, kBlack);
  }
}

void ucXPBtn::DrawFaceStyle2(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_;
  const ColorRef B = TranslateColor(backColor_);
  if (!enabled_) {
    BuildButtonRegion();
    s.FillRect({0, 0, W, H}, ShiftColor(B, 0.03f));
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.1f));
    DrawCornerPixels(s, ShiftColor(B, 0.2f));
    return;
  }
  auto gradients = [&] {
    PaintGradient(s, 0, 0, W, H, ShiftColor(B, 0.07f), B, 1);
    PaintGradient(s, 0, 0, W, 5, ShiftColor(B, 0.2f), ShiftColor(B, 0.08f), 1);
  };
  if (state == 0) {
    BuildButtonRegion();
    gradients();
    s.Line(1, H - 2, W - 2, H - 2, ShiftColor(B, -0.09f));
    s.Line(1, H - 3, W - 2, H - 3, ShiftColor(B, -0.05f));
    s.Line(1, H - 4, W - 2, H - 4, ShiftColor(B, -0.01f));
    s.Line(W - 2, 2, W - 2, H - 2, ShiftColor(B, -0.08f));
    s.Line(1, 1, 1, H - 2, MixColors(kWhite, B));
  } else if (state == 1) {
    gradients();
    s.Line(1, 2, W - 2, 2, Rgb(253, 216, 137));
    s.Line(1, 1, W - 2, 1, Rgb(255, 240, 207));
    s.Line(1, 1, 1, H - 2, Rgb(249, 189, 73));
    s.Line(W - 2, 2, W - 2, H - 2, Rgb(249, 189, 73));
    s.Line(2, 2, 2, H - 3, Rgb(252, 210, 122));
    s.Line(W - 3, 3, W - 3, H - 3, Rgb(252, 210, 122));
    s.Line(2, H - 3, W - 2, H - 3, Rgb(248, 179, 48));
    s.Line(2, H - 2, W - 2, H - 2, Rgb(229, 151, 0));
  } else if (state == 2) {
    s.FillRect({0, 0, W, H}, ShiftColor(B, -0.05f));
    s.Line(1, 1, W - 2, 1, ShiftColor(B, -0.16f));
    s.Line(1, 2, W - 2, 2, ShiftColor(B, -0.1f));
    s.Line(1, H - 2, W - 2, H - 2, ShiftColor(B, 0.07f));
    s.Line(1, 1, 1, H - 2, ShiftColor(B, -0.16f));
    s.Line(2, 2, 2, H - 2, ShiftColor(B, -0.1f));
    s.Line(W - 2, 2, W - 2, H - 2, ShiftColor(B, 0.04f));
  }
  DrawFrameRect(s, 0, 0, W, H, Rgb(0, 60, 116));
  DrawCornerPixels(s, Rgb(77, 137, 193));
}

void ucXPBtn::DrawFaceStyle3(int32_t state) {
  HostBackground();
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_, Hh = Round(H / 2.0);
  const ColorRef B = TranslateColor(backColor_);
  if (Latched() && state != 2) {
    s.FillRect({0, 0, W, H}, Rgb(254, 254, 254));
    foreColor_ = TranslateColor(kBtnText);
    DrawFrameRect(s, 0, 0, W, H, Rgb(122, 152, 175));
    DrawCornerPixels(s, Rgb(109, 128, 142));
    if (state == 1) {
      s.Line(W - 2, 2, W - 2, H - 2, Rgb(242, 240, 237));
      s.Line(2, H - 2, W - 2, H - 2, Rgb(228, 222, 216));
      s.Line(1, H - 3, W - 1, H - 3, Rgb(239, 236, 232));
      s.Line(1, H - 4, W - 1, H - 4, Rgb(250, 249, 248));
    }
    return;
  }
  if (state == 0) {
    BuildButtonRegion();
    s.FillRect({0, 0, W, H}, B);
  } else if (state == 1) {
    PaintGradient(s, 0, 0, W, Hh, Rgb(254, 254, 253), Rgb(244, 244, 238), 1);
    PaintGradient(s, 0, Hh, W, Hh, Rgb(244, 244, 238), Rgb(241, 241, 234), 1);
    s.Line(W - 2, 2, W - 2, H - 2, Rgb(234, 231, 224));
    s.Line(W - 3, 2, W - 3, H - 2, Rgb(240, 240, 234));
    s.Line(0, H - 4, W, H - 4, Rgb(238, 237, 229));
    s.Line(0, H - 3, W, H - 3, Rgb(228, 225, 214));
    s.Line(0, H - 2, W, H - 2, Rgb(215, 210, 198));
    DrawFrameRect(s, 0, 0, W, H, Rgb(206, 206, 195));
    DrawCornerPixels(s, Rgb(199, 199, 188));
  } else if (state == 2) {
    s.FillRect({0, 0, W, H}, Rgb(229, 228, 221));
    s.Line(1, 1, W - 2, 1, Rgb(215, 213, 204));
    s.Line(1, 2, W - 2, 2, Rgb(222, 220, 213));
    s.Line(1, H - 3, W - 2, H - 3, Rgb(235, 234, 227));
    s.Line(1, H - 2, W - 2, H - 2, Rgb(240, 239, 234));
    DrawFrameRect(s, 0, 0, W, H, Rgb(157, 157, 146));
    DrawCornerPixels(s, Rgb(130, 129, 120));
  }
  foreColor_ = state == 2 ? kWhite : TranslateColor(kBtnText);
}

void ucXPBtn::DrawFaceStyle4(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_, Hh = Round(H / 2.0);
  const int32_t Hu = Round(H / 2.0 - 2), Hl = Round(H - H / 2.0 - 1);
  const ColorRef B = TranslateColor(backColor_);
  if (!enabled_) {
    BuildButtonRegion();
    s.FillRect({0, 0, W, H}, ShiftColor(B, 0.03f));
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.25f));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, ShiftColor(B, 0.25f));
    DrawCornerPixels(s, ShiftColor(B, -0.03f));
    return;
  }
  if (state == 0) {
    BuildButtonRegion();
    PaintGradient(s, 1, 1, W - 1, H, ShiftColor(B, 0.05f), B, 1);
    PaintGradient(s, 1, Hh, W - 2, H - 2, ShiftColor(B, -0.02f), ShiftColor(B, -0.15f), 1);
    DrawFrameRect(s, 0, 0, W, H, Rgb(112, 112, 112));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, kWhite);
  } else if (state == 1) {
    PaintGradient(s, 1, 1, W - 2, Hh, Rgb(228, 247, 255), Rgb(218, 243, 255), 1);
    PaintGradient(s, 1, Hh, W - 2, H - 2, Rgb(193, 233, 255), Rgb(174, 225, 253), 1);
    PaintGradient(s, 1, 3, 5, Hu, Rgb(205, 238, 255), Rgb(228, 247, 255), 0);
    PaintGradient(s, 1, Hh, 5, Hl, Rgb(143, 214, 250), Rgb(175, 228, 255), 0);
    PaintGradient(s, W - 6, 3, 5, Hu, Rgb(228, 247, 255), Rgb(205, 238, 255), 0);
    PaintGradient(s, W - 6, Hh, 5, Hl, Rgb(175, 228, 255), Rgb(143, 214, 250), 0);
    DrawFrameRect(s, 0, 0, W, H, Rgb(50, 117, 167));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, kWhite);
  } else if (state == 2) {
    PaintGradient(s, 1, 1, W - 1, H, Rgb(194, 228, 246), Rgb(194, 228, 246), 1);
    PaintGradient(s, 1, Hh, W - 2, H - 2, Rgb(154, 210, 240), Rgb(154, 210, 240), 1);
    DrawFrameRect(s, 0, 0, W, H, Rgb(29, 65, 92));
    s.Line(1, 1, W - 1, 1, Rgb(113, 156, 179));
    s.Line(1, 2, W - 1, 2, Rgb(169, 198, 214));
    s.Line(1, 3, W - 1, 3, Rgb(185, 217, 236));
    s.Line(1, 1, 1, Round(H / 2.0 - 1), Rgb(115, 176, 207));
    PaintGradient(s, 1, 3, 5, Hu, Rgb(150, 205, 235), Rgb(191, 225, 243), 0);
    PaintGradient(s, 1, Hh, 5, Hl, Rgb(83, 176, 225), Rgb(151, 207, 237), 0);
    PaintGradient(s, W - 6, 3, 5, Hu, Rgb(191, 225, 243), Rgb(150, 205, 235), 0);
    PaintGradient(s, W - 6, Hh, 5, Hl, Rgb(151, 207, 237), Rgb(83, 176, 225), 0);
  }
  DrawCornerPixels(s, Rgb(95, 150, 190));
}

void ucXPBtn::DrawFaceStyle5(int32_t state) {
  const int32_t W = lWidth_, H = lHeight_;
  const ColorRef B = TranslateColor(backColor_);
  const ColorRef F = enabled_ ? B : ShiftColor(B, 0.1f);
  if (state == 2) {
    HostBackground();
    auto& s = surface();
    s.FillRect({3, 3, W, H}, F);
    DrawFrameRect(s, 3, 3, W - 3, H - 3, ShiftColor(F, 0.3f));
    return;
  }
  if (state == 0) BuildButtonRegion();
  HostBackground();
  auto& s = surface();
  DrawFrameRect(s, 6, 6, W - 9, H - 9, Rgb(128, 128, 128));
  DrawFrameRect(s, 5, 5, W - 7, H - 7, Rgb(160, 160, 160));
  DrawFrameRect(s, 4, 4, W - 5, H - 5, Rgb(192, 192, 192));
  s.FillRect({0, 0, W - 5, H - 5}, F);
  DrawFrameRect(s, 0, 0, W - 4, H - 4, ShiftColor(F, 0.3f));
}

void ucXPBtn::DrawFaceStyle6(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_, Hh = Round(H / 2.0);
  const ColorRef B = TranslateColor(backColor_);
  if (!enabled_) state = 0;
  if (state == 2) {
    PaintGradient(s, 0, 0, W, Hh, kWhite, ShiftColor(B, -0.1f), 1);
    PaintGradient(s, 0, Hh, W, H, ShiftColor(B, -0.1f), ShiftColor(B, -0.05f), 1);
    DrawFrameRect(s, 1, 1, W - 2, H, kWhite);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.23f));
    s.Line(2, H - 1, W - 2, H - 1, ShiftColor(B, -0.4f));
  } else {
    if (state == 0) BuildButtonRegion();
    PaintGradient(s, 0, 0, W, Hh, kWhite, B, 1);
    PaintGradient(s, 0, Hh, W, H, B, B, 1);
    DrawFrameRect(s, 1, 1, W - 2, H, kWhite);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.2f));
    s.Line(2, H - 1, W - 2, H - 1, ShiftColor(B, -0.25f));
  }
  DrawCornerPixels(s, ShiftColor(B, 0.05f));
}

void ucXPBtn::DrawFaceStyle7(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_, Hs = Round(H / 2.7), Hr = Round(H - H / 2.7);
  const ColorRef B = TranslateColor(backColor_);
  const ColorRef frame = ShiftColor(B, -0.34f);
  auto pressedBands = [&] {
    PaintGradient(s, 0, 0, W, Hs, Rgb(255, 193, 88), Rgb(255, 175, 81), 1);
    PaintGradient(s, 0, Hs, W, Hr, Rgb(255, 143, 70), Rgb(255, 211, 95), 1);
    DrawFrameRect(s, 0, 0, W, H, frame);
  };
  if (Latched()) {
    PaintGradient(s, 0, 0, W, Hs, Rgb(255, 217, 169), Rgb(255, 192, 111), 1);
    PaintGradient(s, 0, Hs, W, Hr, Rgb(255, 171, 63), Rgb(255, 225, 117), 1);
    DrawFrameRect(s, 0, 0, W, H, frame);
    if (bMouseIn_) pressedBands();
    return;
  }
  if (state == 0) {
    s.FillRect({0, 0, W, H}, B);
    PaintGradient(s, 0, 0, W, Hs, MixColors(ShiftColor(B, 0.09f), kWhite), MixColors(ShiftColor(B, 0.07f), B),
                  1);
    PaintGradient(s, 0, Hs, W, Hr, B, ShiftColor(B, 0.03f), 1);
    DrawFrameRect(s, 0, 0, W, H, frame);
  } else if (state == 1) {
    PaintGradient(s, 0, 0, W, Hs, Rgb(255, 255, 225), Rgb(255, 234, 172), 1);
    PaintGradient(s, 0, Hs, W, Hr, Rgb(255, 215, 103), Rgb(255, 228, 153), 1);
    DrawFrameRect(s, 0, 0, W, H, frame);
  } else if (state == 2) {
    pressedBands();
  }
}

void ucXPBtn::DrawFaceStyle8(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_, Hb = Round(H / 1.7);
  const ColorRef B = TranslateColor(backColor_);
  if (!enabled_) {
    s.FillRect({0, 0, W, H}, B);
    DrawCornerPixels(s, B);
    return;
  }
  if (state == 0) {
    BuildButtonRegion();
    s.FillRect({0, 0, W, H}, B);
  } else if (state == 1) {
    PaintGradient(s, 1, 1, W - 2, H - 2, Rgb(241, 249, 253), Rgb(208, 236, 248), 1);
    PaintGradient(s, 1, Hb, W - 2, H - 2, Rgb(208, 236, 248), Rgb(208, 236, 248), 1);
    DrawFrameRect(s, 0, 0, W, H, Rgb(97, 158, 202));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, kWhite);
    DrawCornerPixels(s, Rgb(174, 235, 255));
  } else if (state == 2) {
    PaintGradient(s, 1, 1, W - 2, H - 2, Rgb(176, 222, 241), Rgb(219, 241, 249), 1);
    DrawFrameRect(s, 0, 0, W, H, Rgb(97, 158, 202));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, kWhite);
    DrawCornerPixels(s, Rgb(174, 235, 255));
  }
}

void ucXPBtn::DrawFaceStyle9(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_;
  const ColorRef B = TranslateColor(backColor_);
  if (Latched()) {
    if (state == 1) {
      s.FillRect({0, 0, W, H}, Rgb(152, 181, 226));
      DrawFrameRect(s, 0, 0, W, H, Rgb(49, 106, 197));
    } else {
      s.FillRect({0, 0, W, H}, Rgb(225, 230, 232));
      DrawFrameRect(s, 0, 0, W, H, Rgb(88, 88, 124));
    }
    return;
  }
  if (state == 0) {
    PaintGradient(s, 0, 0, W, H, MixColors(ShiftColor(B, 0.26f), kWhite), B, 1);
  } else if (state == 1) {
    s.FillRect({0, 0, W, H}, Rgb(193, 210, 238));
    DrawFrameRect(s, 0, 0, W, H, Rgb(49, 106, 197));
  } else if (state == 2) {
    s.FillRect({0, 0, W, H}, Rgb(152, 181, 226));
    DrawFrameRect(s, 0, 0, W, H, Rgb(75, 75, 111));
  }
}

void ucXPBtn::DrawFaceStyle10(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_;
  const ColorRef B = TranslateColor(backColor_);
  if (state == 0) {
    BuildButtonRegion();
    s.FillRect({0, 0, W, H}, B);
    PaintGradient(s, 0, 0, W, 5, ShiftColor(MixColors(B, kWhite), 0.1f), B, 1);
    PaintGradient(s, 0, 6, W, H - 1, ShiftColor(B, -0.05f), MixColors(kWhite, ShiftColor(B, 0.1f)), 1);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.33f));
  } else if (state == 1) {
    const ColorRef B5 = ShiftColor(B, 0.05f);
    s.FillRect({0, 0, W, H}, B5);
    PaintGradient(s, 0, 0, W, 5, ShiftColor(MixColors(B5, kWhite), 0.15f), B5, 1);
    PaintGradient(s, 0, 6, W, H - 1, B, MixColors(kWhite, ShiftColor(B, 0.15f)), 1);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.28f));
  } else if (state == 2) {
    s.FillRect({0, 0, W, H}, ShiftColor(B, -0.03f));
    PaintGradient(s, 0, 0, W, 5, ShiftColor(MixColors(B, kWhite), 0.1f), B, 1);
    PaintGradient(s, 0, 6, W, H - 1, ShiftColor(B, -0.08f), MixColors(kWhite, ShiftColor(B, 0.07f)), 1);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.36f));
  }
  DrawCornerPixels(s, ShiftColor(B, -0.5f));
}

void ucXPBtn::DrawFaceStyle13(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_, Hh = Round(H / 2.0);
  const ColorRef B = TranslateColor(backColor_);
  const ColorRef navy = Rgb(0, 0, 128);
  if (Latched()) {
    if (bMouseIn_)
      PaintGradient(s, 0, 0, W, H, Rgb(254, 145, 78), Rgb(255, 211, 142), 1);
    else
      PaintGradient(s, 0, 0, W, H, Rgb(255, 213, 140), Rgb(255, 173, 85), 1);
    DrawFrameRect(s, 0, 0, W, H, navy);
    return;
  }
  if (state == 0) {
    BuildButtonRegion();
    PaintGradient(s, 0, 0, W, Hh, ShiftColor(B, 0.05f), B, 1);
    PaintGradient(s, 0, Hh, W, Round(H / 2.0 + 1), ShiftColor(B, -0.01f), ShiftColor(B, -0.13f), 1);
  } else if (state == 1) {
    PaintGradient(s, 0, 0, W, H, Rgb(255, 244, 204), Rgb(255, 208, 145), 1);
    DrawFrameRect(s, 0, 0, W, H, navy);
  } else if (state == 2) {
    PaintGradient(s, 0, 0, W, H, Rgb(254, 145, 78), Rgb(255, 211, 142), 1);
    DrawFrameRect(s, 0, 0, W, H, navy);
  }
}

void ucXPBtn::DrawFaceStyle14(int32_t state) {
  if (Latched()) state = 2;
  HostBackground();
  auto& s = surface();
  if (state == 0) {
    BuildButtonRegion();
    ButtonSkin::Get(ButtonSkin::Kind::kNormal).Draw(s, lWidth_, lHeight_);
  } else if (state == 1) {
    ButtonSkin::Get(ButtonSkin::Kind::kHot).Draw(s, lWidth_, lHeight_);
  } else if (state == 2) {
    ButtonSkin::Get(ButtonSkin::Kind::kPressed).Draw(s, lWidth_, lHeight_);
  }
}

void ucXPBtn::DrawFaceStyle15(int32_t state) {
  auto& s = surface();
  const int32_t W = lWidth_, H = lHeight_;
  const ColorRef B = TranslateColor(backColor_);
  if (state == 2 || Latched()) {
    PaintGradient(s, 0, 0, W, H, ShiftColor(B, -0.05f), ShiftColor(B, 0.03f), 0);
  } else {
    if (state == 0) BuildButtonRegion();
    PaintGradient(s, 0, 0, W, H, B, ShiftColor(B, 0.08f), 0);
  }
  DrawFrameRect(s, 0, 0, W, H, Rgb(126, 128, 125));
}

}  // namespace tarnwick::controls

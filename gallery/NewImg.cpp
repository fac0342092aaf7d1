/*
 * Builds one gallery slot on a host user control: a white picture box inset inside it, holding an
 * auto-sized caption label, with the frame's own surface painted as a border that lights up. Mouse
 * events of the frame, the box and the label all reach the host as OnMouseDown, OnMouseUp and
 * OnMouseMove in the frame's twips, and a move over the box also drives the hover state through
 * CapThis. SetPicPath loads a file into source_, and DrawSource fits it into the box. ResizeCtrl
 * lays out the box and label from the frame's size and must run again after each resize.
 */
#include "gallery/NewImg.h"

#include <algorithm>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::gallery {

namespace ui = platform::ui;

namespace {
// Used on both sides, so the box is the frame less 160 twips each way: a 1335-twip slot gives a
// 1175-twip box.
constexpr double kInset = 80;  // twips from the slot's edge to the inner box
using platform::kWhite;
constexpr platform::ColorRef kBlue = 0xFF0000;  // RGB(0, 0, 255) as the runtime stores it
}  // namespace

// All four sizes are rounded half to even, then divided by k, the larger overflow ratio or 1, so a
// picture only ever shrinks. Example: box 1175 x 1175, picture 3000 x 1500, 15 twips per pixel: k
// ≈ 2.553, drawn at 1175 x 587.5 twips, giving left 0, top round(19.58 + 0.6) = 20, width 78,
// height 39 pixels. An empty or negative box gives an all-zero rect.
FitRect DrawPictureFit(double bw, double bh, double pw, double ph, double twipsPerPixel) {
  const double BW = RoundHalfEven(bw), BH = RoundHalfEven(bh), PW = RoundHalfEven(pw), PH = RoundHalfEven(ph);
  if (BW <= 0 || BH <= 0) return {0, 0, 0, 0};
  const double k = std::max({PW / BW, PH / BH, 1.0});
  const float w = static_cast<float>(PW / k), h = static_cast<float>(PH / k);
  const double t = twipsPerPixel;
  return {static_cast<int32_t>(RoundHalfEven((BW - w) / (2 * t))),
          static_cast<int32_t>(RoundHalfEven((BH - h) / (2 * t) + 0.6)),
          static_cast<int32_t>(RoundHalfEven(w / t)), static_cast<int32_t>(RoundHalfEven(h / t))};
}

// Drops the last four characters, whatever they are, and appends "s.jpg": "H2.jpg" gives
// "H2s.jpg". A path shorter than four characters comes back unchanged.
std::u16string ThumbnailCandidate(std::u16string_view path) {
  if (path.size() < 4) return std::u16string(path);
  return std::u16string(path.substr(0, path.size() - 4)) + u"s.jpg";
}

NewImg::NewImg(ui::UserControl& frame, controls::ControlEnv env, platform::FileSystem& files)
    : frame_(frame), env_(env), files_(files) {
  ui::Form& form = frame_.ParentForm();
  frame_.SetAutoRedraw(true);
  frame_.SetBackColor(0xC0E0FF);  // RGB(255, 224, 192), under the frame picture
  frame_.SetMousePointer(ui::MousePointer::kHand);
  picture1_ = &form.AddPictureBox(u"Picture1", &frame_);
  picture1_->SetBorderStyle(ui::BorderStyle::kNone);
  picture1_->SetBackColor(kWhite);
  picture1_->SetAutoRedraw(true);
  picture1_->SetMousePointer(ui::MousePointer::kHand);
  picture1_->SetVisible(false);
  label1_ = &form.AddLabel(u"Label1", picture1_);
  label1_->SetAutoSize(true);
  label1_->SetWordWrap(false);
  label1_->SetAlignment(2);
  label1_->SetForeColor(kBlue);
  label1_->SetCaption(u"蒸馏烧瓶");
  label1_->SetVisible(false);

  subs_ += frame_.events.Resize.Subscribe([this] { ResizeCtrl(); });
  subs_ += frame_.events.Click.Subscribe([this] { frame_.RaiseEvent(u"Click"); });
  subs_ += frame_.events.MouseDown.Subscribe(
      [this](int16_t b, int16_t s, float x, float y) { Raise(u"OnMouseDown", b, s, x, y); });
  subs_ += frame_.events.MouseUp.Subscribe(
      [this](int16_t b, int16_t s, float x, float y) { Raise(u"OnMouseUp", b, s, x, y); });
  subs_ += frame_.events.MouseMove.Subscribe(
      [this](int16_t b, int16_t s, float x, float y) { Raise(u"OnMouseMove", b, s, x, y); });
  subs_ += picture1_->events.MouseDown.Subscribe(
      [this](int16_t b, int16_t s, float x, float y) { RaiseFromInner(u"OnMouseDown", b, s, x, y); });
  subs_ += picture1_->events.MouseUp.Subscribe(
      [this](int16_t b, int16_t s, float x, float y) { RaiseFromInner(u"OnMouseUp", b, s, x, y); });
  subs_ += picture1_->events.MouseMove.Subscribe(
      [this](int16_t b, int16_t s, float x, float y) { RaiseFromInner(u"OnMouseMove", b, s, x, y); });
  // Label coordinates are relative to the label, so its offset inside the box is added first;
  // RaiseFromInner then adds the box's offset.
  subs_ += label1_->events.MouseDown.Subscribe([this](int16_t b, int16_t s, float x, float y) {
    RaiseFromInner(u"OnMouseDown", b, s, x + label1_->Left(), y + label1_->Top());
  });
  subs_ += label1_->events.MouseUp.Subscribe([this](int16_t b, int16_t s, float x, float y) {
    RaiseFromInner(u"OnMouseUp", b, s, x + label1_->Left(), y + label1_->Top());
  });
  subs_ += label1_->events.MouseMove.Subscribe([this](int16_t b, int16_t s, float x, float y) {
    RaiseFromInner(u"OnMouseMove", b, s, x + label1_->Left(), y + label1_->Top());
  });
  ResizeCtrl();
}

void NewImg::RaiseFromInner(std::u16string_view event, int16_t button, int16_t shift, double x, double y) {
  // The hover follows the inner box's twips, so it stays on while the pointer is over the
  // caption; the host hears the slot's own, so its menu opens where the pointer is.
  if (event == u"OnMouseMove") CapThis(static_cast<float>(x), static_cast<float>(y));
  // Box twips become frame twips by adding the box's position, which is (80, 80) after ResizeCtrl.
  Raise(event, button, shift, static_cast<float>(x + picture1_->Left()),
        static_cast<float>(y + picture1_->Top()));
}

void NewImg::Raise(std::u16string_view event, int16_t button, int16_t shift, float x, float y) {
  // Button and shift go as int32 and X and Y as double; frmImgCont's HostEvent handler reads
  // exactly these types at these positions.
  std::vector<ui::PropValue> args{int32_t{button}, int32_t{shift}, double{x}, double{y}};
  frame_.RaiseEvent(event, args);
}

void NewImg::SetCaption(std::u16string_view c) {
  label1_->SetCaption(c);
  frame_.PropertyChanged(u"Caption");
}

void NewImg::SetImgTag(std::u16string_view t) {
  picture1_->SetTag(t);
  frame_.PropertyChanged(u"ImgTag");
}

void NewImg::SetSelected(bool v) {
  selected_ = v;
  // A selected slot stays lit after the pointer leaves; an unselected one is lit only while hot.
  PaintFrame(v || hot_);
  frame_.PropertyChanged(u"selected");
}

// Draws in pixels on the frame's surface, and a zero-sized surface paints nothing. Each border
// line stops short of the corners, and one pixel at (5, 5) and its mirrors bevels them: for an
// 89-pixel square the top line runs from x 6 to 83 at y 4.
void NewImg::PaintFrame(bool highlight) {
  platform::Surface& s = frame_.surface();
  const int32_t w = s.Width(), h = s.Height();
  if (w <= 0 || h <= 0) return;
  // Near-white square, a rounded one-pixel border four pixels in, a soft band outside it.
  s.FillRect({0, 0, w, h}, highlight ? 0xFFFEFE : 0xFEFEFE);
  const platform::ColorRef glow = highlight ? 0xFFF6ED : 0xF4F4F4;
  const platform::ColorRef border = highlight ? 0xFF9A35 : 0xCACACA;
  s.FrameRect({2, 2, w - 2, h - 2}, glow);
  s.FrameRect({3, 3, w - 3, h - 3}, glow);
  s.Line(6, 4, w - 6, 4, border);
  s.Line(6, h - 5, w - 6, h - 5, border);
  s.Line(4, 6, 4, h - 6, border);
  s.Line(w - 5, 6, w - 5, h - 6, border);
  s.SetPixel(5, 5, border);
  s.SetPixel(w - 6, 5, border);
  s.SetPixel(5, h - 6, border);
  s.SetPixel(w - 6, h - 6, border);
  frame_.Refresh();
}

// The box is clamped to zero size for a frame under 160 twips. The label top, H − label height −
// 160, equals the box height minus the label height, the same bottom edge CapThis uses. Resizing
// also drops the hover state.
void NewImg::ResizeCtrl() {
  const double W = frame_.Width(), H = frame_.Height();
  ResumeNext(
      [&] { picture1_->Move(kInset, kInset, std::max(0.0, W - 2 * kInset), std::max(0.0, H - 2 * kInset)); });
  ResumeNext([&] {
    label1_->Move((picture1_->Width() - label1_->Width()) / 2, H - label1_->Height() - 2 * kInset);
  });
  hot_ = false;
  PaintFrame(false);
}

// Takes box twips. The test is strict, so (0, 0) counts as outside, which frmImgCont's StartDrag
// uses to switch the hover off.
void NewImg::CapThis(float x, float y) {
  auto& input = env_.ws.input();
  const bool inside = x > 0 && y > 0 && x < picture1_->Width() && y < picture1_->Height();
  if (inside) {
    // While the box holds the mouse capture, moves keep arriving after the pointer leaves it, so
    // the move that lands outside reaches the else branch and unlights the slot.
    ResumeNext([&] { input.SetCapture(picture1_->hWnd()); });
    ResumeNext([&] {
      label1_->Move((picture1_->Width() - label1_->Width()) / 2, picture1_->Height() - label1_->Height());
    });
    label1_->SetVisible(true);
    hot_ = true;
    PaintFrame(true);
  } else {
    ResumeNext([&] {
      // Releases only a capture this box holds.
      if (input.GetCapture() == picture1_->hWnd()) input.ReleaseCapture();
    });
    label1_->SetVisible(false);
    hot_ = false;
    PaintFrame(selected_);
  }
}

void NewImg::DrawSource() {
  platform::Surface& s = picture1_->surface();
  // Cleared first: a picture that fails to load must not leave the previous one showing.
  s.FillRect({0, 0, s.Width(), s.Height()}, kWhite);
  if (source_.IsEmpty()) {
    picture1_->Refresh();
    return;
  }
  // The picture's pixels count as a 96-dpi screen's, as the slot's twips do: on a larger scale it
  // grows with the slot.
  const platform::SizeI px = source_.PixelSize(96);
  // Multiplying 96-dpi pixels by 15 gives twips (1440 / 96).
  const FitRect r = DrawPictureFit(picture1_->Width(), picture1_->Height(), px.cx * 15.0, px.cy * 15.0,
                                   env_.ws.TwipsPerPixelX());
  ResumeNext([&] { s.DrawPicture(source_, r.left, r.top, r.width, r.height); });
  picture1_->Refresh();
}

void NewImg::SetPicPath(std::u16string_view path, bool smallBeside) {
  // Reset before loading, so a missing or unreadable file, like an empty path, leaves source_
  // empty and DrawSource paints a white box.
  source_ = {};
  if (!path.empty()) {
    const std::u16string candidate = ThumbnailCandidate(path);
    const std::u16string file =
        smallBeside && files_.FileExists(candidate) ? candidate : std::u16string(path);
    ResumeNext([&] { source_ = env_.canvas.LoadPicture(files_.ReadBytes(file)); });
  }
  DrawSource();
  picture1_->SetVisible(true);
  // The requested path is recorded even when loading failed, and picPath() being non-empty is what
  // marks a slot as occupied.
  picPath_ = path;
  frame_.PropertyChanged(u"PicPath");
}

}  // namespace tarnwick::gallery

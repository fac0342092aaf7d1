/*
 * Keeps a picture box's loaded picture and, beside it, a KeptImage that holds whatever is drawn on
 * the control. surface() creates that image on first use, sized to the client area and seeded with
 * the picture. Cls, SetBackColor and SetPicture clear it back to the background and the picture,
 * and OnResized resizes it. Paint shows the kept image when one exists and the bare picture
 * otherwise. AutoSize fits the window to the picture.
 */
#include "platform/forms/FormsPictureBox.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

void FormsPictureBox::SetAutoSize(bool v) {
  autoSize_ = v;
  // The window takes the picture's pixel size at the engine's DPI plus the border, keeping its
  // top-left corner; a 32x16 picture with the 2-pixel border gives a 36x20 rectangle.
  if (v && !picture_.IsEmpty()) {
    platform::SizeI s = picture_.PixelSize(engine_.Dpi());
    PixelRect nc = NonClient();
    SetPixelRect(
        {rect.left, rect.top, rect.left + s.cx + nc.left + nc.right, rect.top + s.cy + nc.top + nc.bottom});
  }
}

void FormsPictureBox::SetPicture(const platform::Picture& p) {
  picture_ = p;
  if (autoSize_) SetAutoSize(true);
  // The kept image is touched only when it already exists or the new picture has content, and
  // never without a canvas.
  if (image_.exists() || !p.IsEmpty()) {
    if (engine_.canvas() == nullptr) return;
    PixelRect c = ClientSize();
    // Get makes sure the image exists at the client size before Cls repaints it with the
    // background and the new picture.
    image_.Get(c.Width(), c.Height(), FacePaint::Color(*this, backColor_));
    image_.Cls(FacePaint::Color(*this, backColor_), picture_);
  }
}

platform::Surface& FormsPictureBox::surface() {
  PixelRect c = ClientSize();
  // The picture is drawn only into a newly made image, so earlier drawing is not painted over.
  bool fresh = !image_.exists();
  platform::Surface& s = image_.Get(c.Width(), c.Height(), FacePaint::Color(*this, backColor_));
  if (fresh && !picture_.IsEmpty()) s.DrawPicture(picture_, 0, 0);
  return s;
}

platform::Picture FormsPictureBox::Image() {
  // Called first so that a snapshot taken before any drawing still holds the picture.
  surface();
  PixelRect c = ClientSize();
  return image_.Snapshot(c.Width(), c.Height(), FacePaint::Color(*this, backColor_));
}

void FormsPictureBox::Cls() { image_.Cls(FacePaint::Color(*this, backColor_), picture_); }

void FormsPictureBox::SetBackColor(platform::ColorRef c) {
  FormsWindow::SetBackColor(c);
  // As in the forms engine, a new background colour clears the drawing.
  image_.Cls(FacePaint::Color(*this, c), picture_);
}

void FormsPictureBox::OnResized() {
  PixelRect c = ClientSize();
  image_.Resize(c.Width(), c.Height());
}

PixelRect FormsPictureBox::NonClient() const {
  // A 2-pixel frame on every side, which SunkenEdge fills, unless the border style is none.
  return border_ == BorderStyle::kNone ? PixelRect{} : PixelRect{2, 2, 2, 2};
}

void FormsPictureBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, FacePaint::Color(*this, backColor_));
  PixelRect nc = NonClient();
  // The kept image replaces the picture; the border is drawn last so it lies over both.
  if (const platform::Surface* kept = image_.kept()) {
    PixelRect c = ClientSize();
    s.BitBlt(x + nc.left, y + nc.top, c.Width(), c.Height(), *kept, 0, 0);
  } else if (!picture_.IsEmpty()) {
    s.DrawPicture(picture_, x + nc.left, y + nc.top);
  }
  if (border_ != BorderStyle::kNone) FacePaint::SunkenEdge(s, r);
}

}  // namespace tarnwick::forms

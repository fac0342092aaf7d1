/*
 * Builds a skinned vertical scroll bar from four borderless auto-redraw picture boxes on the
 * frame: a track, two 240-twip arrows and a thumb, all painted from one surface copied from the
 * skin bitmap. LayoutScrollBar works out the twip geometry, thumbHeight_ and lowestTop_, that
 * PlaceThumb and the drag handler rely on, so it runs before painting after a resize or Ratio
 * change. PaintScrollBar records the three looks, stretches skin cells onto each part and
 * positions the thumb from the value. Arrow clicks, thumb drags and SetValue change value_ and
 * report Value; only the first two raise ScrollChange.
 */
#include "controls/VScroll.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/error.h"
#include "base/vbnum.h"
#include "controls/ControlBitmaps.h"

namespace tarnwick::controls {

namespace ui = platform::ui;

VScroll::VScroll(ui::UserControl& frame, ControlEnv env) : frame_(frame), env_(env) {
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  const platform::Image& skin = ControlBitmaps::Get().ScrollSkin();
  skin_ = env_.canvas.CreateSurface(skin.width, skin.height);
  skin_->PutPixels(0, 0, skin);
  ui::Form& form = frame_.ParentForm();
  auto part = [&](std::u16string_view name) {
    ui::PictureBox& p = form.AddPictureBox(name, &frame_);
    p.SetBorderStyle(ui::BorderStyle::kNone);
    p.SetAutoRedraw(true);
    p.SetTabStop(false);
    return &p;
  };
  picBack_ = part(u"PicBack");
  picTop_ = part(u"PicTop");
  picBottom_ = part(u"PicBottom");
  picSlide_ = part(u"PicSlide");

  subs_ += picTop_->events.MouseMove.Subscribe(
      [this](int16_t, int16_t, float x, float y) { ArrowMove(*picTop_, true, x, y); });
  subs_ += picBottom_->events.MouseMove.Subscribe(
      [this](int16_t, int16_t, float x, float y) { ArrowMove(*picBottom_, false, x, y); });
  subs_ += picTop_->events.MouseDown.Subscribe(
      [this](int16_t, int16_t, float, float) { PaintScrollBar(kPressed, kNormal, kNormal, value_); });
  subs_ += picBottom_->events.MouseDown.Subscribe(
      [this](int16_t, int16_t, float, float) { PaintScrollBar(kNormal, kNormal, kPressed, value_); });
  auto arrowUp = [this](int16_t, int16_t, float, float) {
    PaintScrollBar(kNormal, kNormal, kNormal, value_);
  };
  subs_ += picTop_->events.MouseUp.Subscribe(arrowUp);
  subs_ += picBottom_->events.MouseUp.Subscribe(arrowUp);
  // Click does the stepping; MouseDown and MouseUp only change the arrow's look.
  subs_ += picTop_->events.Click.Subscribe([this] { Step(true); });
  subs_ += picBottom_->events.Click.Subscribe([this] { Step(false); });

  subs_ += picSlide_->events.MouseMove.Subscribe([this](int16_t button, int16_t, float x, float y) {
    // Hover highlighting is only for a pointer with no left button down and no drag running.
    if (button == ui::kLeftButton || dragging_) return;
    auto& in = env_.ws.input();
    in.SetCapture(picSlide_->hWnd());
    if (x >= 0 && x <= picSlide_->ScaleWidth() && y >= 0 && y <= picSlide_->ScaleHeight()) {
      PaintScrollBar(kNormal, kHot, kNormal, value_);
    } else {
      PaintScrollBar(kNormal, kNormal, kNormal, value_);
      in.ReleaseCapture();
    }
  });
  subs_ += picSlide_->events.MouseDown.Subscribe([this](int16_t, int16_t, float, float y) {
    dragging_ = true;
    // grabOffset_ is where in the thumb it was caught. Capturing the frame routes the drag's moves
    // to the frame's MouseMove handler below.
    grabOffset_ = static_cast<int32_t>(RoundHalfEven(y));
    PaintScrollBar(kNormal, kPressed, kNormal, value_);
    env_.ws.input().SetCapture(frame_.hWnd());
  });
  subs_ += frame_.events.MouseMove.Subscribe([this](int16_t button, int16_t, float, float y) {
    if (!dragging_ || button != ui::kLeftButton) return;
    const int32_t travel = lowestTop_ - 240;
    // y is in the frame's twips, so top keeps the grab point under the pointer; tops outside 240
    // to lowestTop_ are ignored rather than clamped.
    int32_t top = static_cast<int32_t>(RoundHalfEven(y)) - grabOffset_;
    if (top < 240 || top > lowestTop_ || travel <= 0) return;
    picSlide_->SetTop(top);
    // Clamped, so a range wider than the travel neither overshoots Max nor skips Min.
    int64_t v =
        min_ + static_cast<int64_t>(std::floor((top - 239.0) / travel * (static_cast<double>(max_) - min_)));
    // Worked example: H = 1000 and Ratio 0.5 give a 260 thumb and lowestTop_ 480, so travel is
    // 240. Top 360 then gives floor(121 / 240 * 100) = 50, and top 480 gives 100 after the clamp.
    // The top position is pinned to Min because, when Max is below Min, the floor lands one short
    // of it.
    if (top == 240) v = min_;
    value_ = static_cast<int32_t>(std::clamp<int64_t>(v, std::min(min_, max_), std::max(min_, max_)));
    frame_.PropertyChanged(u"Value");
    frame_.RaiseEvent(u"ScrollChange");
  });
  subs_ += frame_.events.MouseUp.Subscribe([this](int16_t, int16_t, float, float) {
    if (!dragging_) return;
    PaintScrollBar(kNormal, kNormal, kNormal, value_);
    dragging_ = false;
    env_.ws.input().ReleaseCapture();
  });
  subs_ += picSlide_->events.MouseUp.Subscribe([this](int16_t b, int16_t s, float x, float y) {
    // A release over the thumb is handed to the frame's MouseUp handler, when one is attached, so
    // the drag still ends.
    if (frame_.events.MouseUp) frame_.events.MouseUp(b, s, x, y);
  });

  // New instances start 1000 twips tall, converted to the container's units.
  subs_ += frame_.InitProperties.Subscribe([this] { frame_.SetHeight(ToUnits(1000, true)); });
  subs_ +=
      frame_.ReadProperties.Subscribe([this](const ui::PropertyBag& bag) { Properties().Read(*this, bag); });
  subs_ += frame_.WriteProperties.Subscribe([this](ui::PropertyBag& bag) { Properties().Write(*this, bag); });
  subs_ += frame_.events.Resize.Subscribe([this] {
    LayoutScrollBar();
    PaintScrollBar(kNormal, kNormal, kNormal, value_);
  });
  LayoutScrollBar();
  PaintScrollBar(kNormal, kNormal, kNormal, value_);
}

double VScroll::ToTwips(double units, bool vertical) const {
  return FromContainerUnits(frame_, env_.ws, units, vertical);
}
double VScroll::ToUnits(double twips, bool vertical) const {
  return ToContainerUnits(frame_, env_.ws, twips, vertical);
}
int32_t VScroll::Px(double twips) const {
  return static_cast<int32_t>(RoundHalfEven(twips / env_.ws.TwipsPerPixelY()));
}

void VScroll::LayoutScrollBar() {
  // Guards against re-entry through the Resize handler, which calls this method.
  if (layingOut_) return;
  layingOut_ = true;
  frame_.SetWidth(ToUnits(240, false));
  const double W = 240, H = ToTwips(frame_.Height(), true);
  picBack_->Move(0, 0, W, H);
  picTop_->Move(0, 0, 240, 240);
  ResumeNext([&] { picBottom_->Move(0, H - 240, 240, 240); });
  // The thumb gets Ratio of the track between the two arrows; below 480 twips of height the
  // product is negative, and the thumb's height is held at 0.
  thumbHeight_ = (H - 480) * ratio_;
  ResumeNext([&] { picSlide_->SetHeight(std::max(0.0, thumbHeight_)); });
  picSlide_->SetWidth(W);
  // Rounded to whole twips because the drag compares integer tops against it.
  lowestTop_ = static_cast<int32_t>(RoundHalfEven(H - 260 - thumbHeight_));
  layingOut_ = false;
}

void VScroll::PlaceThumb(int32_t value) {
  // Returns when Max equals Min, which would divide by zero, and leaves the thumb where it is. For
  // example, travel 240, range 0 to 100 and value 50 put the thumb's top at 360.
  if (max_ == min_) return;
  const double travel = lowestTop_ - 240;
  picSlide_->Move(0, 240 + travel * (static_cast<double>(value) - min_) / (static_cast<double>(max_) - min_));
}

void VScroll::PaintScrollBar(Look up, Look thumb, Look down, int32_t value) {
  looks_[0] = up;
  looks_[1] = thumb;
  looks_[2] = down;
  auto blit = [&](ui::PictureBox& part, int sx, int sy, int sw, int sh, platform::RectI dest) {
    ResumeNext([&] { part.surface().StretchBlt(dest, *skin_, {sx, sy, sx + sw, sy + sh}); });
  };
  // Skin cells are 16 pixels wide and picked per look at x = 16 * look, so kHot takes x 16 and
  // kPressed x 32; destinations are in pixels of each part's surface.
  const int32_t w = Px(240), trackH = picBack_->surface().Height();
  blit(*picBack_, 68, 0, 16, 10, {0, 0, w, trackH});
  blit(*picTop_, 16 * up, 0, 16, 16, {0, 0, w, Px(240)});
  blit(*picBottom_, 16 * down, 46, 16, 16, {0, 0, w, Px(240)});
  PlaceThumb(value);
  const int32_t th = picSlide_->surface().Height();
  // The thumb gets a middle fill over its whole height, end caps over its first and last 60 twips,
  // and a 240-twip grip centred on it.
  blit(*picSlide_, 16 * thumb, 20, 16, 4, {0, 0, w, th});
  blit(*picSlide_, 16 * thumb, 16, 16, 4, {0, 0, w, Px(60)});
  blit(*picSlide_, 16 * thumb, 42, 16, 4, {0, th - Px(60), w, th});
  blit(*picSlide_, 16 * thumb, 22, 16, 16, {0, th / 2 - Px(120), w, th / 2 - Px(120) + Px(240)});
}

void VScroll::ArrowMove(ui::PictureBox& arrow, bool up, float x, float y) {
  auto& in = env_.ws.input();
  in.SetCapture(arrow.hWnd());
  if (x >= 0 && x <= arrow.ScaleWidth() && y >= 0 && y <= arrow.ScaleHeight()) {
    PaintScrollBar(up ? kHot : kNormal, kNormal, up ? kNormal : kHot, value_);
  } else {
    PaintScrollBar(kNormal, kNormal, kNormal, value_);
    in.ReleaseCapture();
  }
}

void VScroll::Step(bool up) {
  // Moves one SmallChange only while value_ is strictly inside the range toward that end; up
  // lowers the value.
  if (up && value_ > min_)
    value_ -= smallChange_;
  else if (!up && value_ < max_)
    value_ += smallChange_;
  else
    return;
  PlaceThumb(value_);
  frame_.PropertyChanged(u"Value");
  frame_.RaiseEvent(u"ScrollChange");
}

// Read and written in this order.
const PropertyTable<VScroll>& VScroll::Properties() {
  using V = VScroll;
  static const PropertyTable<V> table =
      PropertyTable<V>()
          .Add<double>(
              u"Ratio", 0.5, [](const V& v) { return static_cast<double>(v.ratio_); },
              [](V& v, double r) { v.ratio_ = static_cast<float>(r); })
          .Then([](V& v) {
            v.LayoutScrollBar();
            v.PaintScrollBar(kNormal, kNormal, kNormal, v.value_);
          })
          .ReportFirst()
          .Add<int32_t>(
              u"Min", 0, [](const V& v) { return v.min_; }, [](V& v, int32_t m) { v.min_ = m; })
          .Add<int32_t>(
              u"Max", 100, [](const V& v) { return v.max_; }, [](V& v, int32_t m) { v.max_ = m; })
          .Add<int32_t>(
              u"Value", 0, [](const V& v) { return v.value_; }, [](V& v, int32_t x) { v.value_ = x; })
          .Add<int32_t>(
              u"SmallChange", 1, [](const V& v) { return v.smallChange_; },
              [](V& v, int32_t x) { v.smallChange_ = x; });
  return table;
}

// Only Ratio also re-lays out and repaints, and it reports before doing so.
void VScroll::SetRatio(float v) { Properties().Set(*this, frame_, u"Ratio", static_cast<double>(v)); }
void VScroll::SetMin(int32_t v) { Properties().Set(*this, frame_, u"Min", v); }
void VScroll::SetMax(int32_t v) { Properties().Set(*this, frame_, u"Max", v); }
void VScroll::SetSmallChange(int32_t v) { Properties().Set(*this, frame_, u"SmallChange", v); }

void VScroll::SetValue(int32_t v) {
  // Out-of-range values are clamped to Max or Min. Unlike dragging or the arrows, this raises no
  // ScrollChange.
  if (v > max_)
    value_ = max_;
  else if (v < min_)
    value_ = min_;
  else
    value_ = v;
  PlaceThumb(value_);
  frame_.PropertyChanged(u"Value");
}

}  // namespace tarnwick::controls

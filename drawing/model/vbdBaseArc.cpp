#include "drawing/model/vbdBaseArc.h"

#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/model/mGdip.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::drawing {

namespace {

float Whole(double v) { return static_cast<float>(ToInt32(v)); }

}  // namespace

void vbdBaseArc::DrawThis(platform::Graphics& g, const platform::Pen& pen, float gX, float gY) const {
  const platform::RectF box{Whole(static_cast<double>(gX) + mStartX),
                            Whole(static_cast<double>(gY) + mStartY), Whole(mWidth), Whole(mHeight)};
  g.DrawArc(pen, box, start_, sweep_);
  if (bFill) g.FillEllipse(platform::SolidBrush{0xFF000000}, box);
}

void vbdBaseArc::set_AngleSweep(float newAngle) {
  sweep_ = newAngle;
  CreatePos();
}

void vbdBaseArc::set_AngleStart(float newAngle) {
  start_ = newAngle;
  CreatePos();
}

void vbdBaseArc::CreatePos() {
  if (sweep_ == 0) return;
  if (picMeasure == nullptr) throw PlatformError(kErrObjectNotSet, "The arc has no measuring surface");
  auto g = picMeasure->CreateGraphics();
  const platform::RectI b = g->MeasureArcBounds({0, 0, Whole(mWidth), Whole(mHeight)}, start_, sweep_);
  realStartX = mStartX + static_cast<float>(b.left);
  realStartY = mStartY + static_cast<float>(b.top);
  realWidth = static_cast<float>(b.Width());
  realHeight = static_cast<float>(b.Height());
}

void vbdBaseArc::drawOn(platform::Canvas& canvas, platform::Surface& picDrawOn, float gX, float gY) const {
  DrawOffscreen(canvas, picDrawOn, [&](platform::Graphics& g) {
    DrawThis(g, platform::Pen{0xFF000000, 0.2f}, gX, gY);
  });
}

}  // namespace tarnwick::drawing

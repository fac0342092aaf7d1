/*
 * Draws an arc in its box and works out the bounds the arc itself covers by measuring it on a
 * surface, caching each measurement per thread by box size and angles. Each angle setter stores
 * its value and then remeasures through CreatePos, which moves the measured bounds, taken for a
 * box at the origin, to the arc's start.
 */
#include "drawing/model/vbdBaseArc.h"

#include <unordered_map>

#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/model/mGdip.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::drawing {

namespace {

float Whole(double v) { return static_cast<float>(ToInt32(v)); }

// The bounds depend on the box's size and the angles alone, and a drawing's arcs (electron dots,
// shells, rings) repeat a few of them: each is measured once.
platform::RectI MeasuredBounds(platform::Surface& surface, float width, float height, float start,
                               float sweep) {
  struct Key {
    float w, h, start, sweep;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      size_t h = 0;
      for (float v : {k.w, k.h, k.start, k.sweep}) h = h * 1000003 ^ std::hash<float>{}(v);
      return h;
    }
  };
  thread_local std::unordered_map<Key, platform::RectI, KeyHash> cache;
  const Key key{width, height, start, sweep};
  // Keys compare exact floats, so only equal sizes and angles share an entry.
  if (const auto hit = cache.find(key); hit != cache.end()) return hit->second;
  const platform::RectI b = surface.CreateGraphics()->MeasureArcBounds({0, 0, width, height}, start, sweep);
  // A full cache is emptied whole rather than trimmed.
  if (cache.size() >= 4096) cache.clear();
  cache.emplace(key, b);
  return b;
}

}  // namespace

void vbdBaseArc::DrawThis(platform::Graphics& g, const platform::Pen& pen, float gX, float gY) const {
  const platform::RectF box{Whole(static_cast<double>(gX) + mStartX),
                            Whole(static_cast<double>(gY) + mStartY), Whole(mWidth), Whole(mHeight)};
  g.DrawArc(pen, box, start_, sweep_);
  // The fill covers the whole ellipse of the box, not only the swept part.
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
  // A zero sweep returns before the surface check, so setting the start angle while the sweep is 0
  // neither measures nor throws.
  if (sweep_ == 0) return;
  if (picMeasure == nullptr) throw PlatformError(kErrObjectNotSet, "The arc has no measuring surface");
  // Width and height are made whole first, as DrawThis draws them.
  const platform::RectI b = MeasuredBounds(*picMeasure, Whole(mWidth), Whole(mHeight), start_, sweep_);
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

#include "drawing/model/HitTest.h"

#include <cmath>
#include <optional>

#include "base/error.h"
#include "base/vbnum.h"

namespace tarnwick::drawing {

namespace {

// A canvas point relative to an origin in whole pixels; nothing for a point beyond 32 bits,
// which no region holds.
std::optional<platform::PointI> Relative(float X, float Y, float gX, float gY) {
  const double dx = static_cast<float>(X - gX), dy = static_cast<float>(Y - gY);
  if (!(std::fabs(dx) < 2e9 && std::fabs(dy) < 2e9)) return std::nullopt;
  return platform::PointI{static_cast<int32_t>(RoundHalfEven(dx)), static_cast<int32_t>(RoundHalfEven(dy))};
}

// Whether the point, relative to the origin, may lie in a region of those bounds: a cheap test
// that passes over most objects before the point is rounded and the region asked.
bool MayHold(const platform::RectI& b, float X, float Y, float gX, float gY) {
  const float dx = X - gX, dy = Y - gY;
  return dx >= static_cast<float>(b.left) - 1 && dx <= static_cast<float>(b.right) &&
         dy >= static_cast<float>(b.top) - 1 && dy <= static_cast<float>(b.bottom);
}

}  // namespace

std::shared_ptr<vbdObject> ObjectAt(ObjectSpan objects, float X, float Y, std::u16string_view notInObjName) {
  for (size_t i = objects.size(); i-- > 0;) {
    const vbdObject& o = *objects[i];
    if (!MayHold(o.hRng.Bounds(), X, Y, o.gX, o.gY) || o.mName == notInObjName) continue;
    const auto p = Relative(X, Y, o.gX, o.gY);
    if (p && o.hRng.Contains(p->x, p->y)) return objects[i];
  }
  return nullptr;
}

std::vector<std::shared_ptr<vbdObject>> ObjectsInRect(ObjectSpan objects, float x1, float y1, float x2,
                                                      float y2) {
  std::vector<std::shared_ptr<vbdObject>> found;
  for (const auto& o : objects) {
    const auto a = Relative(x1, y1, o->gX, o->gY);
    const auto b = Relative(x2, y2, o->gX, o->gY);
    if (a && b && o->hRng.Intersects(platform::RectI{a->x, a->y, b->x, b->y})) found.push_back(o);
  }
  return found;
}

std::u16string MemberAt(ObjectSpan objects, float X, float Y, std::u16string_view notInObjName) {
  const auto hit = ObjectAt(objects, X, Y, notInObjName);
  if (!hit) return {};
  const vbdObject& o = *hit;
  const auto p = Relative(X, Y, o.gX, o.gY);
  if (!p) return {};
  // A member missing from the dictionary is no member under the point.
  const auto test = [&](auto&& get, int32_t count) -> std::u16string {
    for (int32_t i = count; i >= 1; --i) {
      std::u16string found;
      ResumeNext([&] {
        const auto shape = get(i);
        if (shape->hRng.Contains(p->x, p->y)) found = shape->mName;
      });
      if (!found.empty()) return found;
    }
    return {};
  };
  std::u16string name = test([&](int32_t i) { return o.LineObjFromIndex(i); }, o.LineCount());
  if (name.empty()) name = test([&](int32_t i) { return o.TextObjFromIndex(i); }, o.TextCount());
  if (name.empty()) name = test([&](int32_t i) { return o.ArcObjFromIndex(i); }, o.ArcCount());
  return name;
}

std::u16string LabelAt(ObjectSpan objects, float X, float Y, std::u16string_view notInObjName) {
  for (size_t i = objects.size(); i-- > 0;) {
    const vbdObject& o = *objects[i];
    if (o.TextCount() == 0 || o.mName == notInObjName || !MayHold(o.hRng.Bounds(), X, Y, o.gX, o.gY))
      continue;
    const auto p = Relative(X, Y, o.gX, o.gY);
    if (!p || !o.hRng.Contains(p->x, p->y)) continue;
    for (int32_t k = o.TextCount(); k >= 1; --k) {
      std::u16string found;
      ResumeNext([&] {
        const auto t = o.TextObjFromIndex(k);
        if (t->hRng.Contains(p->x, p->y)) found = t->mName;
      });
      if (!found.empty()) return found;
    }
  }
  return {};
}

}  // namespace tarnwick::drawing

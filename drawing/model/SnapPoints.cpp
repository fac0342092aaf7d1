/*
 * Collects the key points of drawn objects, shifted by each object's gX and gY, into an x and a y
 * cache whose element 0 is unused. One Gather fills both caches; TakeX and TakeY each copy out
 * their cache and reset it to that one element, so a TakeX followed by a TakeY shares one gather.
 */
#include "drawing/model/SnapPoints.h"

namespace tarnwick::drawing {

void SnapPoints::Gather(std::span<const std::shared_ptr<vbdObject>> objects,
                        const std::vector<std::shared_ptr<vbdObject>>& leftOut, bool all) {
  // With all, the list is a single null element, so both flag loops, which start at 1, pass over
  // it.
  const std::vector<std::shared_ptr<vbdObject>> left_out =
      all ? std::vector<std::shared_ptr<vbdObject>>(1) : leftOut;
  for (size_t i = 1; i < left_out.size(); ++i) {
    if (left_out[i]) left_out[i]->bNotDraw = true;
  }
  for (const auto& o : objects) {
    if (o->bNotDraw) continue;
    for (const platform::PointF& k : o->KeyPoints()) {
      x_.push_back(o->gX + k.x);
      y_.push_back(o->gY + k.y);
    }
  }
  for (size_t i = 1; i < left_out.size(); ++i) {
    if (left_out[i]) left_out[i]->bNotDraw = false;
  }
}

std::vector<float> SnapPoints::TakeX(std::span<const std::shared_ptr<vbdObject>> objects,
                                     const std::vector<std::shared_ptr<vbdObject>>& leftOut, bool all) {
  if (x_.size() <= 1) Gather(objects, leftOut, all);
  std::vector<float> result = x_;
  x_.assign(1, 0);
  return result;
}

std::vector<float> SnapPoints::TakeY(std::span<const std::shared_ptr<vbdObject>> objects,
                                     const std::vector<std::shared_ptr<vbdObject>>& leftOut, bool all) {
  if (y_.size() <= 1) Gather(objects, leftOut, all);
  std::vector<float> result = y_;
  y_.assign(1, 0);
  return result;
}

}  // namespace tarnwick::drawing

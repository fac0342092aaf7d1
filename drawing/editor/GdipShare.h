#pragma once
// The process's one graphics start, shared by every live canvas: the first canvas starts it and
// the last one to go stops it, so closing one dialog never stops the drawing of another.
#include <cstdint>
#include <utility>

#include "drawing/model/mGdip.h"

namespace tarnwick::drawing {

class GdipShare {
 public:
  explicit GdipShare(mGdip::StartupFn startup = {}) : gdip_(std::move(startup)) {}
  GdipShare(const GdipShare&) = delete;
  GdipShare& operator=(const GdipShare&) = delete;

  // Counts a canvas in; false when the graphics did not start (the canvas is not counted).
  bool Acquire();
  // Counts a canvas out; the last one stops the graphics.
  void Release();
  int32_t Users() const { return users_; }
  const mGdip& gdip() const { return gdip_; }

 private:
  mGdip gdip_;
  int32_t users_ = 0;
};

}  // namespace tarnwick::drawing

#pragma once
// Points, sizes and rectangles of the drawing surfaces. Whole-pixel types follow GDI (a
// rectangle's right and bottom edges are outside it); float types follow GDI+ (x, y, width,
// height, with integer coordinates at pixel centres).
#include <algorithm>
#include <cstdint>

namespace tarnwick::platform {

struct PointI {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const PointI&, const PointI&) = default;
};

struct PointF {
  float x = 0;
  float y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct SizeI {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const SizeI&, const SizeI&) = default;
};

// Left and top inside, right and bottom outside.
struct RectI {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(PointI p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // Corners given in any order, as GDI accepts them.
  RectI Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  }
  friend bool operator==(const RectI&, const RectI&) = default;
};

// GDI+ layout: origin and extent.
struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace tarnwick::platform

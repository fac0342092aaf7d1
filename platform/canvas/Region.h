#pragma once
// The hit and window regions of the add-in, held by value. Each region is the shape GDI would
// make from the same call (polygon of four points with alternate fill, ellipse, rectangle,
// rounded rectangle) and answers the same questions GDI answers for it. A pixel belongs to the
// region when its centre does: a rectangle holds its left and top edges and not its right and
// bottom ones. Ellipses and rounded rectangles, as GDI makes them, are one pixel smaller than the
// box they are given: they cover the pixels from left to right - 2 and top to bottom - 2 (which is
// why callers that want W pixels pass W + 1). The shape is kept as its defining numbers, so memory
// stays constant whatever the coordinates.
#include <array>
#include <cstdint>

#include "platform/canvas/Geometry.h"

namespace tarnwick::platform {

class Region {
 public:
  enum class Kind { kEmpty, kRect, kPolygon, kEllipse, kRoundRect };

  // An empty region: holds nothing, as a region GDI could not create.
  Region() = default;

  // CreateRectRgn: corners in any order.
  static Region Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // CreatePolygonRgn with four points and ALTERNATE fill.
  static Region Polygon(const std::array<PointI, 4>& points);
  // CreateEllipticRgn: the ellipse inscribed in the box; corners in any order.
  static Region Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // CreateRoundRectRgn: corners are quarter ellipses corner_width by corner_height.
  static Region RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t corner_width,
                          int32_t corner_height);

  Kind kind() const { return kind_; }
  // PtInRegion.
  bool Contains(int32_t x, int32_t y) const;
  // Whether CombineRgn(RGN_AND) of this region with the rectangle (corners in any order) is
  // neither empty nor an error.
  bool Intersects(const RectI& rect) const;
  // The smallest rectangle that holds every pixel of the region (GetRgnBox); empty for none.
  RectI Bounds() const;
  bool IsEmpty() const { return Bounds().IsEmpty(); }
  // OffsetRgn.
  void Offset(int32_t dx, int32_t dy);

  friend bool operator==(const Region&, const Region&) = default;

 private:
  // The pixels of row y (centre y + 0.5) whose centres lie inside, as at most two runs
  // [x0, x1); returns how many runs there are.
  int RowRuns(int64_t y, std::array<int64_t, 4>& runs) const;

  Kind kind_ = Kind::kEmpty;
  RectI box_;                       // kRect, kEllipse, kRoundRect: normalized box
  std::array<PointI, 4> points_{};  // kPolygon
  int32_t corner_w_ = 0;            // kRoundRect
  int32_t corner_h_ = 0;
};

}  // namespace tarnwick::platform

#include "platform/canvas/Region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarnwick::platform {
namespace {

int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Elliptic tests keep a hair of tolerance so that pixels lying exactly on the curve stay in
// whatever rounding the square root does.
constexpr double kEps = 1e-9;

}  // namespace

Region Region::Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Region r;
  r.kind_ = Kind::kRect;
  r.box_ = RectI{x1, y1, x2, y2}.Normalized();
  return r;
}

Region Region::Polygon(const std::array<PointI, 4>& points) {
  Region r;
  r.kind_ = Kind::kPolygon;
  r.points_ = points;
  return r;
}

Region Region::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Region r;
  r.kind_ = Kind::kEllipse;
  r.box_ = RectI{left, top, right, bottom}.Normalized();
  return r;
}

Region Region::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t corner_width,
                         int32_t corner_height) {
  Region r;
  r.kind_ = Kind::kRoundRect;
  r.box_ = RectI{left, top, right, bottom}.Normalized();
  r.corner_w_ = std::max(0, corner_width);
  r.corner_h_ = std::max(0, corner_height);
  return r;
}

int Region::RowRuns(int64_t y, std::array<int64_t, 4>& runs) const {
  switch (kind_) {
    case Kind::kEmpty:
      return 0;
    case Kind::kRect:
      if (y < box_.top || y >= box_.bottom || box_.left >= box_.right) return 0;
      runs[0] = box_.left;
      runs[1] = box_.right;
      return 1;
    case Kind::kEllipse: {
      // Pixels left .. right - 2: centre and radii in pixel-index space.
      const int64_t n_x = int64_t{box_.right} - box_.left - 1;
      const int64_t n_y = int64_t{box_.bottom} - box_.top - 1;
      if (n_x <= 0 || n_y <= 0) return 0;
      const double cx = (static_cast<double>(box_.left) + static_cast<double>(box_.right - 2LL)) / 2;
      const double cy = (static_cast<double>(box_.top) + static_cast<double>(box_.bottom - 2LL)) / 2;
      const double rx = static_cast<double>(n_x) / 2;
      const double ry = static_cast<double>(n_y) / 2;
      const double dy = (static_cast<double>(y) - cy) / ry;
      const double q = 1 - dy * dy;
      if (q < -kEps) return 0;
      const double half = rx * std::sqrt(std::max(0.0, q));
      const int64_t x0 = static_cast<int64_t>(std::ceil(cx - half - kEps));
      const int64_t x1 = static_cast<int64_t>(std::floor(cx + half + kEps)) + 1;
      if (x1 <= x0) return 0;
      runs[0] = x0;
      runs[1] = x1;
      return 1;
    }
    case Kind::kRoundRect: {
      const int64_t first_x = box_.left, last_x = int64_t{box_.right} - 2;
      const int64_t first_y = box_.top, last_y = int64_t{box_.bottom} - 2;
      if (last_x < first_x || last_y < first_y || y < first_y || y > last_y) return 0;
      // Corner quarter ellipses of (corner - 1) pixels' span, as the shape is one pixel smaller.
      const double rx = std::min(static_cast<double>(std::max(0, corner_w_ - 1)) / 2,
                                 static_cast<double>(last_x - first_x) / 2);
      const double ry = std::min(static_cast<double>(std::max(0, corner_h_ - 1)) / 2,
                                 static_cast<double>(last_y - first_y) / 2);
      double inset = 0;
      if (rx > 0 && ry > 0) {
        const double top_c = static_cast<double>(first_y) + ry;
        const double bottom_c = static_cast<double>(last_y) - ry;
        double dy = 0;
        if (static_cast<double>(y) < top_c) dy = (top_c - static_cast<double>(y)) / ry;
        if (static_cast<double>(y) > bottom_c) dy = (static_cast<double>(y) - bottom_c) / ry;
        if (dy > 0) {
          const double q = 1 - dy * dy;
          if (q < -kEps) return 0;
          inset = rx - rx * std::sqrt(std::max(0.0, q));
        }
      }
      const int64_t x0 = first_x + static_cast<int64_t>(std::ceil(inset - kEps));
      const int64_t x1 = last_x - static_cast<int64_t>(std::ceil(inset - kEps)) + 1;
      if (x1 <= x0) return 0;
      runs[0] = x0;
      runs[1] = x1;
      return 1;
    }
    case Kind::kPolygon: {
      // Even-odd over the row through the pixel centres; an edge holds its upper end and not its
      // lower one, and a run holds the pixel whose centre lies on its left edge, not its right.
      const double yc = static_cast<double>(y) + 0.5;
      std::array<double, 4> xs{};
      int n = 0;
      for (size_t i = 0; i < 4; ++i) {
        const PointI& a = points_[i];
        const PointI& b = points_[(i + 1) % 4];
        if (a.y == b.y) continue;
        const double ya = a.y, yb = b.y;
        if (yc < std::min(ya, yb) || yc >= std::max(ya, yb)) continue;
        xs[static_cast<size_t>(n++)] =
            static_cast<double>(a.x) + (yc - ya) * (static_cast<double>(b.x) - a.x) / (yb - ya);
      }
      // At most four crossings: an insertion sort (std::sort here trips a false array-bounds
      // warning in GCC 12 at -O2).
      for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && xs[static_cast<size_t>(j)] < xs[static_cast<size_t>(j - 1)]; --j) {
          std::swap(xs[static_cast<size_t>(j)], xs[static_cast<size_t>(j - 1)]);
        }
      }
      int count = 0;
      for (int k = 0; k + 1 < n; k += 2) {
        const int64_t x0 = static_cast<int64_t>(std::ceil(xs[static_cast<size_t>(k)] - 0.5));
        const int64_t x1 = static_cast<int64_t>(std::ceil(xs[static_cast<size_t>(k + 1)] - 0.5));
        if (x1 <= x0) continue;
        runs[static_cast<size_t>(2 * count)] = x0;
        runs[static_cast<size_t>(2 * count + 1)] = x1;
        ++count;
      }
      return count;
    }
  }
  return 0;
}

bool Region::Contains(int32_t x, int32_t y) const {
  std::array<int64_t, 4> runs{};
  const int n = RowRuns(y, runs);
  for (int k = 0; k < n; ++k) {
    if (x >= runs[static_cast<size_t>(2 * k)] && x < runs[static_cast<size_t>(2 * k + 1)]) return true;
  }
  return false;
}

RectI Region::Bounds() const {
  switch (kind_) {
    case Kind::kEmpty:
      return {};
    case Kind::kRect:
      return box_.IsEmpty() ? RectI{} : box_;
    case Kind::kEllipse:
    case Kind::kRoundRect: {
      if (int64_t{box_.right} - box_.left < 2 || int64_t{box_.bottom} - box_.top < 2) return {};
      return {box_.left, box_.top, box_.right - 1, box_.bottom - 1};
    }
    case Kind::kPolygon: {
      int64_t min_y = points_[0].y, max_y = points_[0].y, min_x = points_[0].x, max_x = points_[0].x;
      for (const PointI& p : points_) {
        min_y = std::min<int64_t>(min_y, p.y);
        max_y = std::max<int64_t>(max_y, p.y);
        min_x = std::min<int64_t>(min_x, p.x);
        max_x = std::max<int64_t>(max_x, p.x);
      }
      // Rows and columns whose centres the vertices' box reaches. A sliver thinner than a pixel
      // may leave some of them empty; the box is then larger than the pixels, never smaller.
      const int64_t top = min_y, bottom = max_y;
      if (top >= bottom || min_x >= max_x) return {};
      return {Clamp32(min_x), Clamp32(top), Clamp32(max_x), Clamp32(bottom)};
    }
  }
  return {};
}

bool Region::Intersects(const RectI& rect_in) const {
  const RectI rect = rect_in.Normalized();
  if (rect.IsEmpty()) return false;
  switch (kind_) {
    case Kind::kEmpty:
      return false;
    case Kind::kRect:
      return !box_.IsEmpty() && rect.left < box_.right && box_.left < rect.right && rect.top < box_.bottom &&
             box_.top < rect.bottom;
    case Kind::kEllipse:
    case Kind::kRoundRect: {
      // Rows of these shapes are centred on one column and widest in the middle, so each row's run
      // holds the runs of the rows farther out: the rectangle's row nearest the middle decides.
      const RectI b = Bounds();
      if (b.IsEmpty()) return false;
      const int64_t y0 = std::max(rect.top, b.top), y1 = std::min(rect.bottom, b.bottom);
      if (y0 >= y1) return false;
      const double mid = (static_cast<double>(b.top) + static_cast<double>(b.bottom - 1LL)) / 2;
      for (const double c : {std::floor(mid), std::ceil(mid)}) {
        const int64_t y = std::clamp(static_cast<int64_t>(c), y0, y1 - 1);
        std::array<int64_t, 4> runs{};
        if (RowRuns(y, runs) == 1 && runs[0] < rect.right && rect.left < runs[1]) return true;
      }
      return false;
    }
    case Kind::kPolygon: {
      const RectI b = Bounds();
      if (b.IsEmpty()) return false;
      const int64_t y0 = std::max(rect.top, b.top), y1 = std::min(rect.bottom, b.bottom);
      if (rect.left >= b.right || b.left >= rect.right) return false;
      std::array<int64_t, 4> runs{};
      for (int64_t y = y0; y < y1; ++y) {
        const int n = RowRuns(y, runs);
        for (int k = 0; k < n; ++k) {
          if (runs[static_cast<size_t>(2 * k)] < rect.right &&
              rect.left < runs[static_cast<size_t>(2 * k + 1)])
            return true;
        }
      }
      return false;
    }
  }
  return false;
}

void Region::Offset(int32_t dx, int32_t dy) {
  auto shift = [](int32_t& v, int32_t d) { v = Clamp32(int64_t{v} + d); };
  shift(box_.left, dx);
  shift(box_.right, dx);
  shift(box_.top, dy);
  shift(box_.bottom, dy);
  for (PointI& p : points_) {
    shift(p.x, dx);
    shift(p.y, dy);
  }
}

}  // namespace tarnwick::platform

/*
 * Tests Region's point and rectangle queries for rectangles, polygons, ellipses and rounded
 * rectangles against independent references. Polygons are checked with a ray-casting test on pixel
 * centres, and Intersects with a pixel-by-pixel scan. Rectangles and polygons follow the rule that
 * a pixel belongs to the shape when its centre does, so left and top edges are in and right and
 * bottom edges out. Further cases pin ellipse and rounded-corner shapes, coordinates near the
 * int32 limit, and Offset on each kind.
 */
#include "platform/canvas/Region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tarnwick::platform {
namespace {

// Independent reference: the pixel's centre against the shape, by ray casting.
bool CentreInPolygon(const std::array<PointI, 4>& p, int x, int y) {
  // Casts a ray from the pixel's centre towards +x and flips on each crossed edge. The result is
  // even-odd, so the bow tie's two lobes are in. The first edge is the closing one, from vertex 3
  // to vertex 0.
  const double cx = x + 0.5, cy = y + 0.5;
  bool inside = false;
  for (size_t i = 0, j = 3; i < 4; j = i++) {
    const double xi = p[i].x, yi = p[i].y, xj = p[j].x, yj = p[j].y;
    // The two ends must lie on opposite sides of cy, strictly above versus not. This skips
    // horizontal edges and keeps yj - yi from being zero in the division.
    if ((yi > cy) != (yj > cy) && cx < (xj - xi) * (cy - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool AnyPixel(const Region& region, RectI r) {
  // Normalised first, so swapped corners scan the same pixels; an empty rectangle returns false.
  r = r.Normalized();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (region.Contains(x, y)) return true;
  return false;
}

TEST(RegionTest, RectangleHoldsLeftAndTopEdgesOnly) {
  // Corners given the other way round make the same region.
  for (const Region& r : {Region::Rect(2, 3, 10, 8), Region::Rect(10, 8, 2, 3)}) {
    // (9, 7) is the last pixel in; column 10 and row 8 are out.
    EXPECT_TRUE(r.Contains(2, 3));
    EXPECT_TRUE(r.Contains(9, 7));
    EXPECT_FALSE(r.Contains(10, 5));
    EXPECT_FALSE(r.Contains(5, 8));
    EXPECT_FALSE(r.Contains(1, 5));
    EXPECT_EQ(r.Bounds(), (RectI{2, 3, 10, 8}));
  }
  // Zero width holds nothing.
  EXPECT_FALSE(Region::Rect(4, 4, 4, 9).Contains(4, 5));
  EXPECT_FALSE(Region().Contains(0, 0));
}

TEST(RegionTest, PolygonRectangleFollowsGdiEdgeRule) {
  // A line's hit band from the drawing model: (-6, -5) to (66, 5).
  const Region band = Region::Polygon({{{-6, -5}, {66, -5}, {66, 5}, {-6, 5}}});
  // Pixel (65, 4) has its centre at (65.5, 4.5), inside; (66, 4) has its centre at 66.5, past the
  // right edge.
  EXPECT_TRUE(band.Contains(-6, -5));
  EXPECT_TRUE(band.Contains(65, 4));
  EXPECT_FALSE(band.Contains(66, 4));
  EXPECT_FALSE(band.Contains(65, 5));
  EXPECT_FALSE(band.Contains(-7, 0));
  // The object's band of the same line is narrower: a click at (65, 4) misses it.
  const Region object = Region::Polygon({{{-2, -6}, {62, -6}, {62, 6}, {-2, 6}}});
  EXPECT_FALSE(object.Contains(65, 4));
  EXPECT_TRUE(object.Contains(61, 5));
}

TEST(RegionTest, PolygonsMatchPixelCentresIncludingSlantedAndCrossed) {
  const std::vector<std::array<PointI, 4>> shapes = {
      {{{0, 0}, {10, 0}, {10, 6}, {0, 6}}},    {{{5, 0}, {10, 5}, {5, 10}, {0, 5}}},  // diamond
      {{{-3, 2}, {17, 9}, {15, 14}, {-5, 7}}},                                        // slanted bond band
      {{{0, 0}, {12, 12}, {12, 0}, {0, 12}}},  // bow tie: crosses itself
      {{{2, 2}, {2, 2}, {9, 9}, {9, 9}}},      // degenerate: a line holds nothing
  };
  for (const auto& shape : shapes) {
    // The degenerate shape has no area, so Region and the reference must both hold nothing there.
    const Region r = Region::Polygon(shape);
    // The grid from -8 to 19 surrounds every shape with margin; ASSERT stops at the first
    // mismatch.
    for (int y = -8; y < 20; ++y)
      for (int x = -8; x < 20; ++x) {
        // Pixel centres never land exactly on these edges except on vertical/horizontal ones,
        // where the reference's half-open rule agrees with GDI's.
        ASSERT_EQ(r.Contains(x, y), CentreInPolygon(shape, x, y)) << x << "," << y;
      }
  }
}

TEST(RegionTest, IntersectsAgreesWithPixelsForEveryKind) {
  const std::vector<Region> regions = {
      Region::Polygon({{{-3, 2}, {17, 9}, {15, 14}, {-5, 7}}}),
      Region::Polygon({{{0, 0}, {12, 12}, {12, 0}, {0, 12}}}),
      Region::Ellipse(1, 2, 15, 11),
      Region::Ellipse(3, 3, 5, 9),
      Region::RoundRect(0, 0, 14, 10, 7, 7),
      Region::Rect(2, 2, 9, 4),
  };
  // A fixed seed repeats the same 3000 rectangles per region on every run. Corners are drawn
  // independently, so many come reversed or empty, and Intersects must agree with AnyPixel's
  // normalised scan on those too.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-6, 20);
  for (const Region& region : regions) {
    for (int i = 0; i < 3000; ++i) {
      const RectI rect{coord(rng), coord(rng), coord(rng), coord(rng)};
      ASSERT_EQ(region.Intersects(rect), AnyPixel(region, rect))
          << static_cast<int>(region.kind()) << " " << rect.left << "," << rect.top << "," << rect.right
          << "," << rect.bottom;
    }
  }
}

TEST(RegionTest, EllipseIsInscribedAndOnePixelSmallerThanItsBox) {
  const Region e = Region::Ellipse(0, 0, 11, 7);  // pixels 0..9 by 0..5
  // A box of 11 by 7 gives pixels 0 to 9 by 0 to 5, one short of the box each way.
  EXPECT_EQ(e.Bounds(), (RectI{0, 0, 10, 6}));
  EXPECT_TRUE(e.Contains(5, 3));
  EXPECT_TRUE(e.Contains(0, 3));
  EXPECT_TRUE(e.Contains(9, 2));
  EXPECT_FALSE(e.Contains(10, 3));
  EXPECT_FALSE(e.Contains(0, 0));
  EXPECT_FALSE(e.Contains(9, 5));
  // Left-right and top-bottom symmetric.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(e.Contains(x, y), e.Contains(9 - x, 5 - y)) << x << "," << y;
}

TEST(RegionTest, RoundedRectangleCutsItsCorners) {
  // A button 20 by 10 asks for (0, 0, 21, 11): the corner pixel goes with corner 3.
  const Region r3 = Region::RoundRect(0, 0, 21, 11, 3, 3);
  EXPECT_EQ(r3.Bounds(), (RectI{0, 0, 20, 10}));
  for (const PointI p : {PointI{0, 0}, PointI{19, 0}, PointI{0, 9}, PointI{19, 9}})
    EXPECT_FALSE(r3.Contains(p.x, p.y));
  for (const PointI p : {PointI{1, 0}, PointI{0, 1}, PointI{18, 9}, PointI{19, 8}, PointI{10, 5}})
    EXPECT_TRUE(r3.Contains(p.x, p.y));
  // Corner 18 takes several pixels off each corner, and corner 0 none.
  const Region r18 = Region::RoundRect(0, 0, 61, 25, 18, 18);
  EXPECT_FALSE(r18.Contains(2, 2));
  EXPECT_TRUE(r18.Contains(30, 0));
  // Corner 0 keeps the corner pixel.
  EXPECT_TRUE(Region::RoundRect(0, 0, 21, 11, 0, 0).Contains(0, 0));
}

TEST(RegionTest, HugeCoordinatesStayCheapAndCorrect) {
  // Spans of 4 billion exceed int32, so these queries must be answered without overflowing and
  // without walking pixels.
  const int32_t big = 2'000'000'000;
  EXPECT_TRUE(Region::Ellipse(-big, -big, big, big).Intersects({0, 0, 1, 1}));
  EXPECT_FALSE(Region::Ellipse(-big, -big, big, big).Intersects({-big, -big, -big + 1000, -big + 1000}));
  EXPECT_TRUE(Region::RoundRect(-big, -big, big, big, 100, 100).Contains(0, 0));
  EXPECT_TRUE(Region::Rect(-big, -big, big, big).Intersects({big - 1, big - 1, big, big}));
  // A band 8 tall along y = x. At x 0.5 it covers y 0.5 to 8.5, so (0, 3) is in. Over columns 100
  // to 109 it lies at y 100 or more, away from rows -5 to 4.
  const Region band = Region::Polygon({{{-big, -big}, {big, big}, {big, big + 8}, {-big, -big + 8}}});
  EXPECT_TRUE(band.Contains(0, 3));
  EXPECT_TRUE(band.Intersects({-5, -5, 5, 5}));
  EXPECT_FALSE(band.Intersects({100, -5, 110, 5}));
}

TEST(RegionTest, OffsetMovesEveryKind) {
  for (Region r : {Region::Rect(0, 0, 4, 4), Region::Ellipse(0, 0, 5, 5), Region::RoundRect(0, 0, 5, 5, 2, 2),
                   Region::Polygon({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}})}) {
    EXPECT_TRUE(r.Contains(2, 2));
    // r is a copy taken from the list, so Offset moves only it: (2, 2) goes to (102, -48).
    r.Offset(100, -50);
    EXPECT_FALSE(r.Contains(2, 2));
    EXPECT_TRUE(r.Contains(102, -48));
  }
}

}  // namespace
}  // namespace tarnwick::platform

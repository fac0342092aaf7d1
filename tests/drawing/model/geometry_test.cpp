// Graphics procedures: segment bands, angle snapping, extremes, the drawn-pixel box, GDI+ session.
#include <gtest/gtest.h>

#include "base/error.h"
#include "drawing/model/mDraw.h"
#include "drawing/model/mGdip.h"
#include "platform/sim/canvas/SimCanvas.h"

namespace tarnwick::drawing {
namespace {

// Segment endpoints, the two distances, and the eight expected quad values, in the order
// `SegmentQuad` indexes them.
struct QuadCase {
  float x1, y1, x2, y2, d1, d2;
  SegmentQuad expected;
};

TEST(GetSegmentQuad, SideDistanceGoesAboveLevelSegmentsAndRightOfOthers) {
  // For the level segment 0,0→10,0 with d1 3 and d2 2, x runs 2 to 8 and y runs -3 to 3. So d1 is
  // the half-width across the segment and d2 trims each end. A zero-length segment at 5,5 still
  // gives a quad: x is 5±3 and y is 5∓2.
  const QuadCase cases[] = {
      {0, 0, 10, 0, 3, 2, {2, 8, 2, 8, -3, -3, 3, 3}},
      {10, 0, 0, 0, 3, 2, {8, 2, 8, 2, -3, -3, 3, 3}},
      {0, 0, 0, 10, 3, 2, {3, 3, -3, -3, 2, 8, 2, 8}},
      {0, 10, 10, 0, 3, 2, {3.536f, 10.707f, -0.707f, 6.464f, 10.707f, 3.536f, 6.464f, -0.707f}},
      {0, 0, 10, 10, 3, 2, {3.536f, 10.707f, -0.707f, 6.464f, -0.707f, 6.464f, 3.536f, 10.707f}},
      {5, 5, 5, 5, 3, 2, {8, 8, 2, 2, 3, 7, 3, 7}},
  };
  for (const QuadCase& c : cases) {
    const SegmentQuad q = GetSegmentQuad(c.x1, c.y1, c.x2, c.y2, c.d1, c.d2);
    for (int i = 0; i < 8; ++i) {
      // The diagonal expectations are rounded to three decimals, which is why the check uses a
      // 1e-3 tolerance. The message names the segment and the index that failed.
      EXPECT_NEAR(q[i], c.expected[i], 1e-3)
          << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2 << " [" << i << "]";
    }
  }
}

TEST(SnapAngle15, DirectionsAreZeroThirtyFortyFiveSixtyNinety) {
  struct Case {
    float x2, y2;
    platform::PointI expected;
  };
  // x is kept and y is recomputed for the snapped angle. 100,-40 (about 22°) snaps to 30°, giving
  // y = -100·tan30° ≈ -58. 100,-150 snaps to 60°, giving -173. At 90° it is x that becomes 0. The
  // result is truncated to integers, so 2.5 becomes 2.
  const Case cases[] = {
      {100, -20, {100, 0}},     {100, -40, {100, -58}}, {100, -70, {100, -100}},
      {100, -150, {100, -173}}, {100, -200, {0, -200}}, {100, 0, {100, 0}},
      {0, -50, {0, -50}},       {-100, 40, {-100, 58}}, {2.5f, 0, {2, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(SnapAngle15(0, 0, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
}

TEST(SnapAngle15, ExactFortyFiveDegreeDragSnapsToSixty) {
  // A drag at exactly 45° lands on the 60° direction, not 45°.
  EXPECT_EQ(SnapAngle15(0, 0, 100, -100), (platform::PointI{100, -173}));
}

TEST(ArrayExtremes, StartAtTheGivenIndexAndRefuseOneOutside) {
  // The scan starts at index 1, so the -50 at index 0 is skipped: the max is 7 and the min is -2.
  // A start index equal to the size throws.
  const std::vector<float> v{-50, 3, -2, 7};
  EXPECT_EQ(ArrayMax(v, 1), 7);
  EXPECT_EQ(ArrayMin(v, 1), -2);
  EXPECT_THROW(ArrayMax(v, 4), PlatformError);
  EXPECT_THROW(ArrayMin(std::vector<float>{0}, 1), PlatformError);
}

TEST(TanOf, IsSineOverCosine) { EXPECT_NEAR(TanOf(0.5f), 0.5463025f, 1e-6); }

// An empty startup function makes startup succeed. A second start does not call startup again, and
// stopping before any start leaves the session unstarted.
TEST(mGdip, StartsOnceAndStopsOnlyWhenStarted) {
  int messages = 0;
  mGdip gdip({}, [&](std::u16string_view, int32_t, std::u16string_view) { ++messages; });
  gdip.StopGdiplus();
  EXPECT_FALSE(gdip.Started());
  EXPECT_EQ(gdip.StartGdiplus(true, false, u"p", 16, u"t"), 0);
  EXPECT_EQ(gdip.StartGdiplus(true, false, u"p", 16, u"t"), 0);
  EXPECT_EQ(gdip.StartupCalls(), 1);
  gdip.StopGdiplus();
  EXPECT_FALSE(gdip.Started());
  EXPECT_EQ(messages, 0);
}

TEST(mGdip, FailedStartShowsTheCallersMessageOnlyWhenAsked) {
  std::u16string shown;
  // A startup status of 2 is returned unchanged and the session stays unstarted. The message
  // callback gets the prompt and title only when the first argument is true.
  mGdip gdip([] { return 2; },
             [&](std::u16string_view p, int32_t, std::u16string_view t) {
               shown = std::u16string(p) + u"|" + std::u16string(t);
             });
  EXPECT_EQ(gdip.StartGdiplus(false, false, u"a", 16, u"b"), 2);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(gdip.StartGdiplus(true, false, u"GDI+ 初始化错误。程序即将关闭。", 16, u"初始化错误"), 2);
  EXPECT_EQ(shown, u"GDI+ 初始化错误。程序即将关闭。|初始化错误");
  EXPECT_FALSE(gdip.Started());
}

TEST(GetDrawnBounds, MarginIsOneAboveThreeBelowAndTwoAside) {
  sim::SimCanvas canvas;
  auto s = canvas.CreateSurface(40, 30);
  // A blank white 40×30 surface gives left 38 and right 2, so left exceeds right. One dark pixel
  // at 10,20 gives 8, 19, 12, 23: that is 2 to each side, 1 above and 3 below.
  EXPECT_EQ(GetDrawnBounds(*s, 40, 30, 0xFFFFFF), (platform::RectI{38, 28, 2, 2}));
  s->SetPixel(10, 20, 0);
  EXPECT_EQ(GetDrawnBounds(*s, 40, 30, 0xFFFFFF), (platform::RectI{8, 19, 12, 23}));
}

TEST(GetDrawnBounds, ColumnZeroAndTheBottomRowAreNotExamined) {
  sim::SimCanvas canvas;
  auto s = canvas.CreateSurface(40, 30);
  // These pixels lie on column 0 and on row 29, the last row of 30. Neither is scanned, so the
  // result matches a blank surface.
  s->SetPixel(0, 5, 0);
  s->SetPixel(5, 29, 0);
  EXPECT_EQ(GetDrawnBounds(*s, 40, 30, 0xFFFFFF), (platform::RectI{38, 28, 2, 2}));
}

}  // namespace
}  // namespace tarnwick::drawing

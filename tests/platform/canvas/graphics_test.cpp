/*
 * Checks where the simulated canvas's Graphics puts its pixels for lines, rectangles, polygons,
 * arcs, ellipses, text and stretched images. Each test makes surfaces from the fixture's
 * SimCanvas, draws through a Graphics from CreateGraphics, then reads pixels back with GetPixel or
 * bounds them with InkBox, so undrawn pixels compare equal to kWhite. Arc angles are degrees
 * clockwise from the x axis with y growing down, and ink boxes are left, top, right, bottom with
 * right and bottom exclusive.
 */
#include "platform/canvas/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/sim/canvas/SimCanvas.h"
#include "tests/platform/canvas/OtherPlatform.h"

namespace tarnwick::platform {
namespace {

constexpr Pen kBlackPen{0xFF000000, 1};

// Red below 128 counts as dark: the drawings here are black on white, so red stands for
// brightness.
bool Dark(const Surface& s, int x, int y) { return RedOf(s.GetPixel(x, y)) < 128; }

class GraphicsTest : public ::testing::Test {
 protected:
  sim::SimCanvas canvas;
};

TEST_F(GraphicsTest, WholeCoordinatesArePixelCentres) {
  for (const SmoothingMode mode : {SmoothingMode::kNone, SmoothingMode::kAntiAlias}) {
    auto s = canvas.CreateSurface(12, 12);
    auto g = s->CreateGraphics();
    g->SetSmoothingMode(mode);
    g->DrawLineI(kBlackPen, 3, 5, 3, 5);  // nothing: zero length
    g->DrawLineI(kBlackPen, 2, 5, 9, 5);
    // A one-pixel line on a whole coordinate fills exactly that row, antialiased or not.
    EXPECT_EQ(s->GetPixel(5, 5), 0);
    EXPECT_EQ(s->GetPixel(5, 4), kWhite);
    EXPECT_EQ(s->GetPixel(5, 6), kWhite);
  }
  auto s = canvas.CreateSurface(6, 6);
  s->CreateGraphics()->FillRectangle({0xFF0000FF}, {1, 1, 2, 2});
  // {1, 1, 2, 2} is x, y, width and height, so the ink box {1, 1, 3, 3} is exactly the 2 by 2
  // pixels from (1, 1), with no partly covered neighbours.
  EXPECT_EQ(InkBox(*s), (RectI{1, 1, 3, 3}));
  // The fill is given as ARGB 0xFF0000FF; GetPixel returns it as the ColorRef Rgb(0, 0, 255).
  EXPECT_EQ(s->GetPixel(1, 1), Rgb(0, 0, 255));
}

TEST_F(GraphicsTest, FractionalPensAreFainterWhenAntialiased) {
  auto s = canvas.CreateSurface(20, 10);
  auto g = s->CreateGraphics();
  g->SetSmoothingMode(SmoothingMode::kAntiAlias);
  g->DrawLine({0xFF000000, 0.6f}, 1, 3, 18, 3);
  const int grey = RedOf(s->GetPixel(10, 3));
  EXPECT_GT(grey, 60);
  EXPECT_LT(grey, 160);
  // Without antialiasing the thin pen still shows one solid pixel row.
  g->SetSmoothingMode(SmoothingMode::kNone);
  g->DrawLine({0xFF000000, 0.6f}, 1, 7, 18, 7);
  EXPECT_EQ(s->GetPixel(10, 7), 0);
}

TEST_F(GraphicsTest, PolygonsFillEvenOdd) {
  auto s = canvas.CreateSurface(40, 40);
  auto g = s->CreateGraphics();
  // A five-pointed star drawn in one stroke: its centre is crossed twice and stays empty.
  std::vector<PointF> star;
  for (int k = 0; k < 5; ++k) {
    // Each vertex is 144 degrees past the last, starting at the top (-90 with y down), so joining
    // them in order draws a pentagram round (20, 20) of radius 18.
    const double a = (-90 + k * 144) * 3.14159265358979 / 180;
    star.push_back({static_cast<float>(20 + 18 * std::cos(a)), static_cast<float>(20 + 18 * std::sin(a))});
  }
  g->FillPolygon({0xFF000000}, star);
  EXPECT_EQ(s->GetPixel(20, 21), kWhite);
  EXPECT_EQ(s->GetPixel(20, 6), 0);  // inside the top point
  g->DrawPolygon(kBlackPen, {{2, 2}, {10, 2}, {10, 10}});
  EXPECT_EQ(s->GetPixel(6, 2), 0);
  EXPECT_EQ(s->GetPixel(10, 6), 0);
  // (3, 8) lies outside the triangle, beyond its closing edge from (10, 10) to (2, 2).
  EXPECT_EQ(s->GetPixel(3, 8), kWhite);
}

TEST_F(GraphicsTest, ArcsRunClockwiseFromTheXAxis) {
  struct Case {
    float start, sweep;
    bool upper_left, upper_right, lower_left, lower_right;
  };
  // With y down, clockwise from 0 reaches 90 at the bottom, so (0, 90) inks only the lower right
  // and (0, -90) only the upper right; sweeps of 360 or past -360 ink all four.
  for (const Case c : {Case{0, 90, false, false, false, true}, Case{0, -90, false, true, false, false},
                       Case{180, 90, true, false, false, false}, Case{90, 180, true, false, true, false},
                       Case{30, 360, true, true, true, true}, Case{0, -400, true, true, true, true}}) {
    auto s = canvas.CreateSurface(50, 30);
    auto g = s->CreateGraphics();
    g->DrawArc(kBlackPen, {5, 5, 40, 20}, c.start, c.sweep);
    // True if any pixel in the half-open block [x0, x1) by [y0, y1) is dark; columns 24 to 26 and
    // rows 14 to 16 are never scanned, so an arc ending on an axis does not reach the next
    // quadrant.
    auto quadrant = [&](int x0, int y0, int x1, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if (Dark(*s, x, y)) return true;
      return false;
    };
    // Quadrants around the centre (25, 15), one pixel clear of the axes.
    EXPECT_EQ(quadrant(0, 0, 24, 14), c.upper_left) << c.start << " " << c.sweep;
    EXPECT_EQ(quadrant(27, 0, 50, 14), c.upper_right) << c.start << " " << c.sweep;
    EXPECT_EQ(quadrant(0, 17, 24, 30), c.lower_left) << c.start << " " << c.sweep;
    EXPECT_EQ(quadrant(27, 17, 50, 30), c.lower_right) << c.start << " " << c.sweep;
  }
}

TEST_F(GraphicsTest, ArcAnglesArePolarOnAnEllipse) {
  auto s = canvas.CreateSurface(4, 4);
  auto g = s->CreateGraphics();
  // On an ellipse 80 by 20, 45 degrees lies where x = y from the centre: about 9.7 px right of
  // it (the parametric angle would give 28.3).
  const RectI bounds = g->MeasureArcBounds({0, 0, 80, 20}, 0, 45);
  EXPECT_GE(bounds.left, 49);
  EXPECT_LE(bounds.left, 51);
  EXPECT_EQ(bounds.right, 80);
  // A quarter arc covers only the lower-right quarter of its box.
  EXPECT_EQ(g->MeasureArcBounds({0, 0, 40, 40}, 0, 90), (RectI{20, 20, 40, 40}));
  EXPECT_EQ(g->MeasureArcBounds({0, 0, 40, 40}, 0, 360), (RectI{0, 0, 40, 40}));
  EXPECT_EQ(g->MeasureArcBounds({0, 0, 0, 40}, 0, 90), (RectI{}));
}

TEST_F(GraphicsTest, EllipsesAndRectanglesSitOnPixelCentres) {
  auto s = canvas.CreateSurface(30, 30);
  auto g = s->CreateGraphics();
  g->DrawRectangle(kBlackPen, {2, 3, 10, 5});
  // A 1-pixel pen on whole coordinates covers columns 2 to 12 and rows 3 to 8: the width or height
  // plus one.
  EXPECT_EQ(InkBox(*s), (RectI{2, 3, 13, 9}));
  s->Cls();
  g->FillEllipse({0xFFFF0000}, {10, 10, 6, 6});
  EXPECT_EQ(s->GetPixel(13, 13), Rgb(255, 0, 0));
  const RectI r = InkBox(*s);
  // The 6 by 6 ellipse at (10, 10) centres on (13, 13); ink may reach column 16, as the
  // rectangle's width plus one does.
  EXPECT_GE(r.left, 10);
  EXPECT_LE(r.right, 17);
}

TEST_F(GraphicsTest, InkBoundsMeasureOutlinesOnly) {
  auto s = canvas.CreateSurface(4, 4);
  auto g = s->CreateGraphics();
  const Font font{u"宋体", 16, FontUnit::kPixel};
  EXPECT_TRUE(g->MeasureInkBounds(u"", font, {3, 4}).IsEmpty());
  EXPECT_TRUE(g->MeasureInkBounds(u"   ", font, {3, 4}).IsEmpty());
  const RectI one = g->MeasureInkBounds(u"C", font, {0, 0});
  const RectI two = g->MeasureInkBounds(u"CC", font, {0, 0});
  const RectI spaced = g->MeasureInkBounds(u"C  ", font, {0, 0});
  EXPECT_GT(one.Width(), 0);
  EXPECT_GT(two.Width(), one.Width());
  EXPECT_EQ(spaced, one);  // trailing spaces add no ink
  EXPECT_LE(one.Height(), 17);
  const RectI moved = g->MeasureInkBounds(u"C", font, {10, 20});
  // A whole-pixel move of the origin moves the ink by exactly as much.
  EXPECT_EQ(moved.left - one.left, 10);
  EXPECT_EQ(moved.top - one.top, 20);
  // The canvas measures as a graphics does, with no surface of the caller's.
  EXPECT_EQ(canvas.MeasureInkBounds(u"CC", font), two);
  EXPECT_TRUE(canvas.MeasureInkBounds(u"  ", font).IsEmpty());
}

TEST_F(GraphicsTest, StringsStayInTheirLayoutBox) {
  auto s = canvas.CreateSurface(60, 40);
  auto g = s->CreateGraphics();
  g->DrawString(u"CH3CH3CH3", {u"宋体", 16, FontUnit::kPixel}, {10, 10, 20, 100}, {}, {0xFF000000});
  const RectI r = InkBox(*s);
  EXPECT_GE(r.left, 10);
  // The box is 20 pixels wide, far narrower than the string, so ink right of x 30 would mean the
  // text ran past it; the bottom is left unchecked.
  EXPECT_LE(r.right, 30);
  EXPECT_GE(r.top, 10);
}

TEST_F(GraphicsTest, ImagesScaleIntoTheirRectangle) {
  Image red(2, 2, 0xFFFF0000);
  auto s = canvas.CreateSurface(30, 30);
  s->CreateGraphics()->DrawImage(Picture::FromBitmap(red), {10, 10, 10, 10});
  // The 2 by 2 red image stretched onto {10, 10, 10, 10} must cover exactly pixels 10 to 19 both
  // ways: both corners red, their outer diagonal neighbours white.
  EXPECT_EQ(s->GetPixel(15, 15), Rgb(255, 0, 0));
  EXPECT_EQ(s->GetPixel(10, 10), Rgb(255, 0, 0));
  EXPECT_EQ(s->GetPixel(19, 19), Rgb(255, 0, 0));
  EXPECT_EQ(s->GetPixel(9, 9), kWhite);
  EXPECT_EQ(s->GetPixel(20, 20), kWhite);
}

}  // namespace
}  // namespace tarnwick::platform

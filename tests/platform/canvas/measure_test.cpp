// Text and arcs measured to fixed numbers. Labels, and the drawings built around them, are sized
// by these measures, and a drawing made on one platform is opened on the other: both must give
// exactly these numbers, so a drift on either shows here.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "tests/platform/canvas/OtherPlatform.h"

namespace tarnwick::platform {
namespace {

// Points at the screen's 96 pixels per inch, as the drawing model sizes its labels.
Font Label(std::u16string family, float points) {
  return {std::move(family), points * 96 / 72, FontUnit::kPixel};
}

std::string Box(const RectI& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

TEST(TextMeasure, InkAndExtentAreTheSameNumbersOnEveryPlatform) {
  struct Case {
    std::u16string family;
    float points;
    std::u16string text;
    RectI ink;
    SizeI extent;
  };
  const Case cases[] = {
      // Whole pixel sizes (10.5 and 12 points).
      {u"宋体", 10.5f, u"H2SO4", {0, 2, 35, 12}, {35, 15}},
      {u"宋体", 10.5f, u"化学", {0, 0, 28, 14}, {28, 15}},
      {u"宋体", 12, u"+11", {0, 3, 23, 14}, {24, 17}},
      // Sizes between pixels are not rounded to a whole em: 14 points is 18⅔ pixels, and each
      // advance is rounded on its own.
      {u"宋体", 14, u"+11", {1, 4, 26, 16}, {27, 20}},
      {u"宋体", 14, u"OH", {0, 3, 18, 16}, {18, 20}},
      {u"宋体", 14, u"化学", {0, 0, 37, 19}, {38, 20}},
      {u"Times New Roman", 7.5f, u"W", {0, 2, 10, 10}, {9, 11}},
      {u"Times New Roman", 16, u"Na", {0, 5, 25, 20}, {24, 24}},
      // Kerned pairs ("11") stand closer.
      {u"Times New Roman", 10.5f, u"+11", {0, 3, 21, 13}, {21, 16}},
      // Characters the face lacks come from the fallback face, whose line is shorter.
      {u"Times New Roman", 16, u"化学", {0, 1, 42, 21}, {42, 22}},
      {u"Times New Roman", 10.5f, u"H2O 化学", {0, 0, 59, 14}, {59, 16}},
      // No ink, but the line's height.
      {u"Times New Roman", 10.5f, u"  ", {0, 0, 0, 0}, {8, 16}},
      {u"宋体", 10.5f, u"", {0, 0, 0, 0}, {0, 15}},
  };
  sim::SimCanvas canvas;
  for (const Case& c : cases) {
    const Font font = Label(c.family, c.points);
    const std::string what =
        ToUtf8(c.family) + " " + std::to_string(c.points) + " \"" + ToUtf8(c.text) + "\"";
    const RectI ink = canvas.MeasureInkBounds(c.text, font);
    EXPECT_EQ(ink, c.ink) << what << ": ink at " << Box(ink);
    const SizeI extent = canvas.TextExtent(c.text, font);
    EXPECT_EQ(extent.cx, c.extent.cx) << what;
    EXPECT_EQ(extent.cy, c.extent.cy) << what;
  }
  // A graphics measures the same, moved to its origin's pixel.
  auto s = canvas.CreateSurface(1, 1);
  EXPECT_EQ(s->CreateGraphics()->MeasureInkBounds(u"+11", Label(u"宋体", 14), {10.5f, 20.25f}),
            (RectI{11, 24, 36, 36}));
}

// A label's drawn ink decides the size of the picture a drawing is sent to Word as, so it covers
// the same pixels on both platforms too: the same sizes and fractional places as above.
TEST(TextMeasure, DrawnLabelsInkTheSamePixelsOnEveryPlatform) {
  struct Case {
    std::u16string family;
    float pixels;
    std::u16string text;
    PointF at;
    RectI ink;
  };
  const Case cases[] = {
      {u"宋体", 14, u"H3C", {5.5f, 4.9f}, {6, 7, 27, 17}},
      {u"宋体", 40.0f / 3, u"CH2", {5.5f, 5.5f}, {6, 8, 26, 17}},
      {u"宋体", 32.0f / 3, u"COOH", {5.5f, 5.75f}, {6, 7, 27, 15}},
      {u"宋体", 56.0f / 3, u"OH", {5.5f, 5}, {6, 9, 24, 21}},
      {u"Times New Roman", 40.0f / 3, u"+11", {5.5f, 5}, {6, 8, 26, 17}},
      {u"Times New Roman", 64.0f / 3, u"Na+", {5.5f, 5.5f}, {6, 11, 41, 26}},
      {u"Times New Roman", 28.0f / 3, u"化", {5.5f, 5.75f}, {6, 6, 15, 15}},
  };
  sim::SimCanvas canvas;
  for (const Case& c : cases) {
    auto s = canvas.CreateSurface(80, 50);
    {
      auto g = s->CreateGraphics();
      // As the drawing model draws its labels.
      g->SetTextRenderingHint(TextRenderingHint::kClearTypeGridFit);
      g->DrawString(c.text, {c.family, c.pixels, FontUnit::kPixel}, {c.at.x, c.at.y, 70, 100}, {},
                    {0xFF000000});
    }
    const RectI ink = InkBox(*s);
    EXPECT_EQ(ink, c.ink) << ToUtf8(c.family) << " " << c.pixels << " \"" << ToUtf8(c.text) << "\": ink at "
                          << Box(ink);
  }
}

TEST(TextMeasure, ArcsAreBoundedByTheCurveItself) {
  struct Case {
    RectF box;
    float start, sweep;
    RectI bounds;
  };
  // An atom diagram's shells: arcs of 100 degrees about the x axis on either side.
  const Case cases[] = {
      {{0, 0, 28, 28}, -50, 100, {23, 4, 28, 25}}, {{0, 0, 80, 80}, -50, 100, {66, 10, 80, 71}},
      {{0, 0, 40, 40}, 130, 100, {0, 5, 8, 36}},   {{0, 0, 140, 140}, 45, 100, {13, 111, 120, 140}},
      {{0, 0, 80, 40}, -50, -100, {14, 0, 56, 5}}, {{10, 10, 60, 60}, 0, 360, {10, 10, 70, 70}},
  };
  sim::SimCanvas canvas;
  auto s = canvas.CreateSurface(1, 1);
  auto g = s->CreateGraphics();
  for (const Case& c : cases) {
    const RectI bounds = g->MeasureArcBounds(c.box, c.start, c.sweep);
    EXPECT_EQ(bounds, c.bounds) << c.box.width << "x" << c.box.height << " from " << c.start << " through "
                                << c.sweep << ": " << Box(bounds);
  }
}

}  // namespace
}  // namespace tarnwick::platform

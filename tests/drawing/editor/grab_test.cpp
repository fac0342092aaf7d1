// Grabbing with the pointer: the pointer the hover shows, the line-end drag (Shift for angles)
// and the corner resize, each kept as an undo state at the release.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/editor/ShapeBuilders.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

using testing::EditorMachine;
namespace pui = platform::ui;
using MP = pui::MousePointer;

struct GrabTest : ::testing::Test, EditorMachine {
  GrabTest() { Open(); }
  MP Hover(float x, float y) {
    Move(x, y);
    return Canvas().picDest().GetMousePointer();
  }
  void DragWith(float x1, float y1, float x2, float y2, int16_t shift) {
    Move(x1, y1);
    Pointer().Press(x1, y1, pui::kLeftButton, shift);
    Pointer().MoveTo(x2, y2, shift);
    Pointer().Release(x2, y2, pui::kLeftButton, shift);
  }
};

TEST_F(GrabTest, HoverShowsLineEndsAndTheCornersOfTheOneSelectedObject) {
  Draw(kShpRect, 100, 100, 140, 140);
  Draw(kShpLine, 200, 100, 260, 100);
  Click(400, 300);  // nothing selected
  struct Case {
    float x, y;
    MP want;
  };
  for (const Case c : {Case{100, 100, MP::kCross}, Case{141, 139, MP::kCross}, Case{120, 100, MP::kDefault},
                       Case{200, 100, MP::kCross}, Case{230, 100, MP::kDefault}, Case{104, 100, MP::kDefault},
                       Case{400, 300, MP::kDefault}}) {
    EXPECT_EQ(Hover(c.x, c.y), c.want) << c.x << "," << c.y;
  }
  Click(120, 100);  // the rectangle alone is selected: its corners win over the line ends
  for (const Case c :
       {Case{100, 100, MP::kSizeNWSE}, Case{140, 100, MP::kSizeNESW}, Case{100, 140, MP::kSizeNESW},
        Case{139, 141, MP::kSizeNWSE}, Case{200, 100, MP::kCross}}) {
    EXPECT_EQ(Hover(c.x, c.y), c.want) << c.x << "," << c.y;
  }
  EXPECT_EQ(Canvas().HoverCorner(), 3);
  Click(230, 100);  // a selected line has no corners
  EXPECT_EQ(Hover(260, 100), MP::kCross);
}

TEST_F(GrabTest, LineEndDragFollowsThePointerAndShiftStepsTheAngle) {
  struct Case {
    float toX, toY;
    int16_t shift;
    double angle;  // degrees above the horizontal from the fixed start
  };
  for (const Case c : {Case{187, 51, pui::kShiftMask, 30}, Case{171, 31, pui::kShiftMask, 45},
                       Case{151, 15, pui::kShiftMask, 60}, Case{180, 40, 0, -1}}) {
    EditorMachine m;
    m.Open();
    m.Draw(kShpLine, 100, 100, 200, 100);
    m.Click(400, 300);
    m.Move(200, 100);
    ASSERT_EQ(m.Canvas().picDest().GetMousePointer(), MP::kCross);
    m.On(m.Canvas()).Press(200, 100, pui::kLeftButton, c.shift);
    EXPECT_EQ(m.Canvas().msMode(), EditMode::kDraggingEnd);
    m.On(m.Canvas()).MoveTo(c.toX, c.toY, c.shift);
    m.On(m.Canvas()).Release(c.toX, c.toY, pui::kLeftButton, c.shift);
    EXPECT_EQ(m.Canvas().msMode(), EditMode::kIdle);
    const auto o = m.Canvas().objCol().GetObjByIndex(0);
    const auto l = o->LineObjFromIndex(1);
    const double sx = o->gX + l->mStartX(), sy = o->gY + l->mStartY();
    const double ex = o->gX + l->mEndx(), ey = o->gY + l->mEndY();
    EXPECT_EQ(sx, 100);
    EXPECT_EQ(sy, 100);
    if (c.angle < 0) {
      EXPECT_EQ(ex, c.toX);
      EXPECT_EQ(ey, c.toY);
    } else {
      EXPECT_NEAR(std::atan2(sy - ey, ex - sx) * 180 / M_PI, c.angle, 1.0) << c.toX << "," << c.toY;
    }
    // The release kept a state: one undo gives the line back as drawn.
    m.Canvas().rec2Last();
    EXPECT_EQ(m.Data(), "100,100Line:0,0,100,0,10,0,0,,Text:Arc:");
  }
}

TEST_F(GrabTest, ACornerOfTheSelectedRectangleResizesItAndUndoes) {
  Draw(kShpRect, 100, 100, 140, 140);  // stays selected
  const std::string drawn = Data();
  DragWith(140, 140, 180, 160, 0);
  EXPECT_EQ(
      Data(),
      "100,100Line:0,0,0,60,10,0,0,,|0,0,80,0,10,0,0,,|80,0,80,60,10,0,0,,|0,60,80,60,10,0,0,,Text:Arc:");
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
  // The top-left corner: the box now runs from the new corner to the far one.
  DragWith(100, 100, 90, 80, 0);
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(0)->gX, 90);
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(0)->gY, 80);
  Canvas().rec2Last();
  Canvas().rec2Last();
  EXPECT_EQ(Data(), drawn);
}

TEST_F(GrabTest, ACornerDragTakesTheRightPolymerBracketsCountAlongWhateverTheButtonsReport) {
  Draw(kShpPolymerRight, 200, 100, 230, 160);  // stays selected
  const auto o = Canvas().objCol().GetObjByIndex(0);
  ASSERT_EQ(Hover(o->gX + o->mWidth, o->gY + o->mHeight), MP::kSizeNWSE);
  const float x = o->gX + o->mWidth, y = o->gY + o->mHeight;
  Pointer().Press(x, y);
  // The drag ends at the release, not before.
  Pointer().MoveTo(x + 20, y + 40);
  Pointer().Release(x + 20, y + 40);
  const auto n = o->TextObjFromIndex(1);
  const auto serif = o->LineObjFromIndex(3);
  EXPECT_NEAR(o->gY + o->mHeight, y + 40, 1.01);
  EXPECT_NEAR(n->mStartX(), serif->mEndx() + 2, 0.01);
  EXPECT_NEAR(n->mStartY() + n->mHeight, serif->mEndY(), 0.01);
}

}  // namespace
}  // namespace tarnwick::drawing

// Flow branches: drawing them with tools 14 and 15, the count, direction and arrow commands
// that rebuild or mark the selected ones, and sliding one of their lines with the pointer.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/error.h"
#include "drawing/editor/FlowBranch.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

using testing::EditorMachine;

struct BranchTest : ::testing::Test, EditorMachine {
  BranchTest() { Open(); }
  std::shared_ptr<vbdObject> Branch() { return Canvas().objCol().GetObjByIndex(0); }
};

TEST_F(BranchTest, ToolsDrawBothFormsStretchedFromTheirSmallBox) {
  Draw(kShpBranchLR, 100, 100, 200, 160);
  // The fork at four fifths of the 6-pixel press box, stretched in single precision.
  EXPECT_EQ(Data(),
            "100,100Line:0,30,80.00005,30,10,0,0,,|80.00005,0,80.00005,60,10,0,0,,|80.00005,0,100,0,10,0,0,,|"
            "80.00005,60,100,60,10,0,0,,|80.00005,30,100,30,10,0,0,,Text:Arc:");
  EXPECT_EQ(Branch()->shpType, kShpBranchLR);
  Canvas().objCol().DelAll();
  Draw(kShpBranchTB, 100, 100, 200, 200);
  EXPECT_EQ(Branch()->shpType, kShpBranchTB);
  EXPECT_EQ(Branch()->LineCount(), 5);
  const auto trunk = Branch()->LineObjFromIndex(1);
  EXPECT_EQ(trunk->mStartX(), 50);
  EXPECT_EQ(trunk->mEndY(), 80);
}

TEST_F(BranchTest, ShiftDrawsBothFormsSquare) {
  for (const int32_t shape : {kShpBranchLR, kShpBranchTB}) {
    Canvas().objCol().DelAll();
    Draw(shape, 100, 100, 200, 160, platform::ui::kShiftMask);
    EXPECT_NEAR(Branch()->mWidth, Branch()->mHeight, 0.01) << shape;
    EXPECT_NEAR(Branch()->mWidth, 60, 0.01) << shape;
  }
}

TEST_F(BranchTest, CountDirectionAndArrowsActOnTheSelectedBranch) {
  Draw(kShpBranchLR, 100, 100, 200, 160);  // stays selected
  Canvas().SetShpArrowType(2);
  const auto o = Branch();
  EXPECT_FALSE(o->LineObjFromIndex(1)->arrowStart);
  EXPECT_FALSE(o->LineObjFromIndex(2)->arrowEnd);
  for (int32_t j = 3; j <= 5; ++j) EXPECT_TRUE(o->LineObjFromIndex(j)->arrowEnd) << j;

  EXPECT_TRUE(Canvas().SetFenZhiNum(5));
  EXPECT_EQ(o->LineCount(), 7);
  EXPECT_EQ(o->gX, 100);
  EXPECT_EQ(o->mWidth, 100);
  EXPECT_EQ(o->mHeight, 60);
  for (int32_t j = 1; j <= 7; ++j) EXPECT_FALSE(o->LineObjFromIndex(j)->arrowEnd) << j;

  const std::string five = Data();
  EXPECT_FALSE(Canvas().SetFenZhiNum(1));  // refused: no branch loses its lines
  EXPECT_EQ(Data(), five);
  EXPECT_EQ(Canvas().lFenzhiNum, 5);

  Canvas().SetFenZhiDirect(u"TB");
  EXPECT_EQ(o->shpType, kShpBranchTB);
  EXPECT_EQ(o->LineCount(), 7);
  EXPECT_EQ(o->mWidth, 100);
  EXPECT_EQ(o->mHeight, 60);
  Canvas().rec2Last();
  EXPECT_EQ(Data(), five);

  vbdObject loose;
  EXPECT_THROW(CreateFenZhiShp(loose, 0, 0, 6, 6, 1, u"LR"), PlatformError);
  EXPECT_EQ(loose.LineCount(), 0);
}

// Each line of a drawn branch as (start x, start y, end x, end y) relative to its origin.
using Lines = std::vector<std::array<float, 4>>;

TEST(BranchLineDrag, TheGrabbedLineSlidesInsideTheBox) {
  namespace pui = platform::ui;
  // Left-right branch from (100, 100) to (200, 160): trunk, bar, top, bottom and middle branch.
  const float f = 80.00005f;  // the fork, stretched from the small press box
  const Lines lr{{0, 30, f, 30}, {f, 0, f, 60}, {f, 0, 100, 0}, {f, 60, 100, 60}, {f, 30, 100, 30}};
  // Top-bottom branch from (100, 100) to (200, 200).
  const Lines tb{{50, 0, 50, 80}, {0, 80, 100, 80}, {0, 80, 0, 100}, {100, 80, 100, 100}, {50, 80, 50, 100}};
  struct Case {
    const char* what;
    int32_t shape;
    float grabX, grabY;
    std::vector<std::array<float, 2>> moves;
    Lines want;
  };
  const std::vector<Case> cases{
      {"LR bar carries the trunk's end and the branches' starts",
       kShpBranchLR,
       180,
       115,
       {{150, 140}},
       {{0, 30, 50, 30}, {50, 0, 50, 60}, {50, 0, 100, 0}, {50, 60, 100, 60}, {50, 30, 100, 30}}},
      {"LR bar past the right edge stays at its last place inside",
       kShpBranchLR,
       180,
       115,
       {{190, 115}, {230, 115}},
       {{0, 30, 90, 30}, {90, 0, 90, 60}, {90, 0, 100, 0}, {90, 60, 100, 60}, {90, 30, 100, 30}}},
      {"LR branch slides down and stays level",
       kShpBranchLR,
       190,
       100,
       {{150, 120}},
       {lr[0], lr[1], {f, 20, 100, 20}, lr[3], lr[4]}},
      {"LR trunk slides up",
       kShpBranchLR,
       130,
       130,
       {{130, 110}},
       {{0, 10, f, 10}, lr[1], lr[2], lr[3], lr[4]}},
      {"LR branch below the box does not move", kShpBranchLR, 190, 100, {{190, 170}}, lr},
      {"TB bar carries the trunk's end and the branches' starts",
       kShpBranchTB,
       120,
       180,
       {{150, 150}},
       {{50, 0, 50, 50}, {0, 50, 100, 50}, {0, 50, 0, 100}, {100, 50, 100, 100}, {50, 50, 50, 100}}},
      {"TB branch slides right and stays upright",
       kShpBranchTB,
       100,
       190,
       {{130, 195}},
       {tb[0], tb[1], {30, 80, 30, 100}, tb[3], tb[4]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorMachine m;
    m.Open();
    m.Draw(c.shape, 100, 100, 200, c.shape == kShpBranchLR ? 160 : 200);  // stays selected
    chemDraw& d = m.Canvas();
    m.Move(c.grabX, c.grabY);
    ASSERT_EQ(d.picDest().GetMousePointer(), pui::MousePointer::kSizeAll);
    m.Pointer().Press(c.grabX, c.grabY);
    ASSERT_EQ(d.msMode(), EditMode::kDraggingBranch);
    for (const auto& p : c.moves) m.Pointer().MoveTo(p[0], p[1]);
    m.Pointer().Release(c.moves.back()[0], c.moves.back()[1]);
    EXPECT_EQ(d.msMode(), EditMode::kIdle);
    ASSERT_EQ(d.selOBJS().size(), 2u);  // the branch stays selected
    const auto o = d.objCol().GetObjByIndex(0);
    ASSERT_EQ(o->LineCount(), static_cast<int32_t>(c.want.size()));
    for (int32_t j = 1; j <= o->LineCount(); ++j) {
      const auto l = o->LineObjFromIndex(j);
      const std::array<float, 4> got{l->mStartX(), l->mStartY(), l->mEndx(), l->mEndY()};
      for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], c.want[j - 1][k], 1e-3) << "line " << j << " [" << k << "]";
    }
    // The slide keeps no undo state of its own: one undo goes back to before the branch.
    d.rec2Last();
    EXPECT_EQ(d.objCol().objCount(), 0);
  }
}

TEST_F(BranchTest, APressBetweenTheBranchesSelectsAndAnEndStillGrabsTheEnd) {
  namespace pui = platform::ui;
  Draw(kShpBranchLR, 100, 100, 200, 160);
  const std::string drawn = Data();
  // Inside the box but on no line: the arrow shows and a press grabs no line.
  Move(190, 115);
  EXPECT_EQ(Canvas().picDest().GetMousePointer(), pui::MousePointer::kDefault);
  Pointer().Press(190, 115);
  EXPECT_NE(Canvas().msMode(), EditMode::kDraggingBranch);
  Pointer().Release(190, 115);
  EXPECT_EQ(Data(), drawn);
  // A branch's free end shows the crosshair, not the four-way pointer, and drags that end alone.
  Move(200, 130);
  EXPECT_EQ(Canvas().picDest().GetMousePointer(), pui::MousePointer::kCross);
  Pointer().Press(200, 130);
  EXPECT_EQ(Canvas().msMode(), EditMode::kDraggingEnd);
  Pointer().MoveTo(210, 140);
  Pointer().Release(210, 140);
  const auto middle = Branch()->LineObjFromIndex(5);
  EXPECT_EQ(Branch()->gX + middle->mEndx(), 210);
  EXPECT_EQ(Branch()->gY + middle->mEndY(), 140);
}

}  // namespace
}  // namespace tarnwick::drawing

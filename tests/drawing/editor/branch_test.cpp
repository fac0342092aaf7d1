// Flow branches: drawing them with tools 14 and 15, and the count, direction and arrow commands
// that rebuild or mark the selected ones.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tarnwick::drawing

// A tool works on the editing object it was made with and nothing else: the mode its action moves
// on to is what it returns, and a finished shape is committed to the undo ring.
#include <gtest/gtest.h>

#include "drawing/editor/LineTool.h"
#include "drawing/editor/chemDraw.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

using testing::EditorMachine;
namespace pui = platform::ui;

struct ToolsTest : ::testing::Test, EditorMachine {
  ToolsTest() { Open(); }
  PressResult PressAt(Tool& tool, float x, float y, EditMode mode) {
    Canvas().edit().SetPress({x, y, x, y});
    return tool.Press({pui::kLeftButton, 0, x, y, mode});
  }
};

TEST_F(ToolsTest, ALineToolReturnsItsModesLeavesTheCanvasModeAloneAndCommitsItsShape) {
  LineTool line(Canvas().edit(), kShpLine);
  PressResult r = PressAt(line, 10, 10, EditMode::kArmed);
  EXPECT_EQ(r.mode, EditMode::kCreating);
  line.Move({pui::kLeftButton, 0, 60, 10, r.mode});
  r = PressAt(line, 60, 10, r.mode);
  EXPECT_EQ(r.mode, EditMode::kIdle);
  EXPECT_TRUE(r.done);
  // The canvas routed none of it: its mode is still its own.
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
  ASSERT_EQ(Canvas().objCol().objCount(), 1);
  const auto l = Canvas().objCol().GetObjByIndex(0)->LineObjFromIndex(1);
  EXPECT_FLOAT_EQ(l->mEndx() - l->mStartX(), 50);

  // A line of no length is removed: the press stops short and keeps no state.
  r = PressAt(line, 100, 100, EditMode::kArmed);
  r = PressAt(line, 100, 100, r.mode);
  EXPECT_EQ(r.mode, EditMode::kIdle);
  EXPECT_FALSE(r.done);
  EXPECT_EQ(Canvas().objCol().objCount(), 1);

  // The finished line was one undo state over the empty canvas.
  Canvas().rec2Last();
  EXPECT_EQ(Canvas().objCol().objCount(), 0);
}

}  // namespace
}  // namespace tarnwick::drawing

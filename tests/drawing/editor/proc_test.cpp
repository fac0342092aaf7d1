// The process-flow dialog: opened once, its tools and edit strip, its menu, and a
// damaged picture's data refused without losing the drawing.
#include <gtest/gtest.h>

#include "base/text.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "platform/ui/RichTextBox.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

namespace pui = platform::ui;

struct ProcTest : ::testing::Test, testing::EditorMachine {
  // The ribbon's and the bar's drawDiagram reach the dialog through this link (e2e scripts).
  ProcTest() { editor.Dialog(u"frmProc")->Show(); }
  frmProc& Proc() { return *editor.Proc(); }
  chemDraw& Draw() { return Proc().myDraw(); }
  void ClickControl(std::u16string_view name, int32_t index = -1) {
    ui.Click(ui.CentreOf(*Proc().form().FindControl(name, index)));
  }
};

TEST_F(ProcTest, DrawDiagramOpensOneDialogWithItsToolsAndMenu) {
  ASSERT_NE(editor.Proc(), nullptr);
  frmProc* first = editor.Proc();
  EXPECT_EQ(Proc().form().Caption(), u"工艺流程图绘制");
  editor.Dialog(u"frmProc")->Show();
  EXPECT_EQ(editor.Proc(), first);
  // Each canvas keeps its own drawing: the organic dialog is not touched.
  EXPECT_EQ(editor.ChemDrawer(), nullptr);

  ClickControl(u"btnShp", 19);
  EXPECT_EQ(Draw().drawShp(), kShpBranchTB);
  EXPECT_EQ(Draw().msMode(), EditMode::kArmed);
  ClickControl(u"btnShp", 2);
  EXPECT_EQ(Draw().drawShp(), kShpLine);
  EXPECT_EQ(Proc().Highlighted(), 2);
  EXPECT_EQ(Proc().form().FindControl(u"btnShp", 5), nullptr);  // no rings here

  ClickControl(u"btnShp", 0);
  On(Draw()).Click(10, 20, pui::kRightButton);
  ASSERT_FALSE(ui.Popups().empty());
  EXPECT_EQ(ui.Popups().back().menu, u"myMenu");
  const pui::PixelPoint client = ui.input().ScreenToClient(Proc().form().hWnd(), ui.Popups().back().screen);
  EXPECT_EQ(client.x, 15);
  EXPECT_EQ(client.y, 72);
}

TEST_F(ProcTest, EditStripUndoesAndADamagedPictureKeepsTheDrawing) {
  for (const float x : {10.f, 60.f}) {
    Draw().ArmTool(kShpLine);
    On(Draw()).Click(x, 10);
    On(Draw()).MoveTo(x + 30, 10);
    On(Draw()).Click(x + 30, 10);
  }
  const std::u16string drawn = Draw().GetDataString();
  ClickControl(u"btnOper", 2);
  EXPECT_EQ(Draw().objCol().objCount(), 1);
  ClickControl(u"btnOper", 3);
  EXPECT_EQ(Draw().GetDataString(), drawn);

  // The size list applies on a pick or Enter, not on the keys typed before it.
  pui::ComboBox* sizes = nullptr;
  for (pui::Window* w : Proc().form().FindControl(u"Frame1")->Children()) {
    if (w->Name() == u"cbFontSize") sizes = dynamic_cast<pui::ComboBox*>(w);
  }
  ASSERT_TRUE(sizes);
  sizes->SetListIndex(1);
  EXPECT_FLOAT_EQ(Draw().grbFontSize, 12);
  const int32_t pos = Draw().UndoPos();
  int16_t key = '1', shift = 0;
  sizes->events.KeyDown(key, shift);
  EXPECT_FLOAT_EQ(Draw().grbFontSize, 12);
  EXPECT_EQ(Draw().UndoPos(), pos);
  key = pui::vk::kReturn;
  sizes->events.KeyDown(key, shift);
  EXPECT_FLOAT_EQ(Draw().grbFontSize, 12);

  editor.Dialog(u"frmProc")->CreateObjByString(u"VLMR:PC:no drawing here");
  EXPECT_EQ(Draw().GetDataString(), drawn);
  EXPECT_EQ(LastMessage(), "图片中的绘图数据已损坏，无法重新打开。");
}

// A box of a flow diagram: a label of the text tool with "带边框" ticked. The border goes with the
// label into the picture's data and comes back when the picture is reopened.
TEST_F(ProcTest, TheTextToolMakesLabelsThatTheBorderBoxTurnsIntoBoxes) {
  ClickControl(u"btnShp", 1);
  EXPECT_EQ(Draw().drawShp(), kShpText);
  EXPECT_EQ(Draw().msMode(), EditMode::kArmed);
  On(Draw()).Click(40, 60);
  ASSERT_TRUE(Draw().picFontSize().Visible());
  Draw().rShow()->SetSelText(u"海水");
  On(Draw()).PressKey(pui::vk::kReturn);
  On(Draw()).Click(300, 300);  // finishes the label
  EXPECT_EQ(Draw().msMode(), EditMode::kIdle);
  EXPECT_EQ(Proc().Highlighted(), 0);
  ASSERT_EQ(Draw().objCol().objCount(), 1);
  const auto label = Draw().objCol().GetObjByIndex(0)->TextObjFromIndex(1);
  EXPECT_EQ(ToUtf8(label->Text), "海水");

  // The new label is still the selection: one click on the box ticks it and borders the label,
  // the next unticks it and takes the border off.
  ClickControl(u"Check1");
  EXPECT_TRUE(label->bBorder);
  const std::u16string boxed = Draw().GetDataString();
  ui.Advance(1000);  // not a double-click
  ClickControl(u"Check1");
  EXPECT_FALSE(label->bBorder);

  Draw().CreateObjByString(MakeEnvelope(u"", boxed));
  EXPECT_TRUE(Draw().objCol().GetObjByIndex(0)->TextObjFromIndex(1)->bBorder);
  EXPECT_EQ(Draw().GetDataString(), boxed);
}

}  // namespace
}  // namespace tarnwick::drawing

// The organic-structure dialog: opened by its command, its tool strip arming the canvas and
// showing the current tool, and its answers to the canvas's events.
#include <gtest/gtest.h>

#include "commands/clsFunc.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

namespace pui = platform::ui;

struct Dialog : ::testing::Test, testing::EditorMachine {
  Dialog() {
    ctx.windows.drawingDialog = [this](std::u16string_view name) { return editor.Dialog(name); };
    EXPECT_TRUE(clsFunc::Run(ctx, u"drawOrg"));
  }
  pui::Form& Form() { return *ui.FindForm(u"frmChemDrawer"); }
  void ClickControl(std::u16string_view name, int32_t index = -1) {
    ui.Click(ui.CentreOf(*Form().FindControl(name, index)));
    ui.DoEvents();
  }
};

TEST_F(Dialog, DrawOrgShowsTheDialogOnceWithItsCanvas) {
  ASSERT_NE(editor.ChemDrawer(), nullptr);
  EXPECT_TRUE(Form().Visible());
  EXPECT_EQ(Form().Caption(), u"有机绘图");
  EXPECT_EQ(Canvas().frame().Name(), u"myDraw");
  drawing::frmChemDrawer* first = editor.ChemDrawer();
  clsFunc::Run(ctx, u"drawOrg");
  EXPECT_EQ(editor.ChemDrawer(), first);
  EXPECT_EQ(editor.Dialog(u"frmProc"), nullptr);
}

TEST_F(Dialog, ToolButtonsArmTheCanvasAndDrawOverBringsBackSelect) {
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 0);
  ClickControl(u"btnShp", 22);
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 22);
  EXPECT_EQ(Canvas().msMode, 4);
  EXPECT_EQ(Canvas().drawShp, kShpRect);
  Click(100, 100);
  Move(150, 150);
  Click(150, 150);
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 0);
  EXPECT_EQ(Canvas().msMode, 0);

  // A tool of a later issue is there and does nothing yet; "选择" puts the canvas at rest.
  ClickControl(u"btnShp", 2);
  ClickControl(u"btnShp", 18);
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 2);
  EXPECT_EQ(Canvas().drawShp, kShpLine);
  // A group button arms the group tool with its label.
  ClickControl(u"btnShp", 6);
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 6);
  EXPECT_EQ(Canvas().drawShp, kShpGroup);
  EXPECT_EQ(Canvas().AddStr(), u"CH3");
  ClickControl(u"btnShp", 0);
  EXPECT_EQ(Canvas().msMode, 0);
  Click(300, 300);
  EXPECT_EQ(Canvas().objCol().objCount(), 1);
}

TEST_F(Dialog, RightClickMenuAndGripFollowTheCanvas) {
  Canvas().picDest_MouseDown(pui::kRightButton, 0, 10, 20);
  ASSERT_FALSE(ui.Popups().empty());
  const pui::PixelPoint client = ui.input().ScreenToClient(Form().hWnd(), ui.Popups().back().screen);
  EXPECT_EQ(client.x, 15);
  EXPECT_EQ(client.y, 72);

  pui::Window& panel = *Form().FindControl(u"picCont");
  const pui::PixelPoint grip = ui.input().ClientToScreen(Canvas().imgResize().hWnd(), {8, 8});
  ui.MoveMouse(grip);
  ui.PressButton(pui::kLeftButton);
  ui.MoveMouse({grip.x + 60, grip.y});
  // While dragging: the panel keeps 4 pixels from the canvas and the dialog one pixel beyond it.
  EXPECT_EQ(panel.Left(), Canvas().frame().Left() + Canvas().frame().Width() + 4);
  EXPECT_EQ(Form().ScaleWidth(), panel.Left() + panel.Width() + 1);
  ui.ReleaseButton(pui::kLeftButton);
  EXPECT_EQ(Canvas().frame().Width(), 641 + 60);
}

TEST_F(Dialog, QuitUnloadsWithTheDrawingAndTheNextOpeningStartsEmpty) {
  Draw(kShpLine, 10, 10, 60, 10);
  ClickControl(u"btnQuit");
  EXPECT_FALSE(Form().IsLoaded());
  EXPECT_EQ(editor.gdip().Users(), 0);
  clsFunc::Run(ctx, u"drawOrg");
  EXPECT_EQ(Canvas().objCol().objCount(), 0);
}

}  // namespace
}  // namespace tarnwick::drawing

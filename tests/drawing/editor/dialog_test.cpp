// The organic-structure dialog: opened by its command, its tool strip arming the canvas and
// showing the current tool, and its answers to the canvas's events.
#include <gtest/gtest.h>

#include "commands/clsFunc.h"
#include "drawing/editor/ChemFigures.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/PresetStore.h"
#include "tests/drawing/editor/EditorFixture.h"
#include "tests/support/ClickControl.h"

namespace tarnwick::drawing {
namespace {

namespace pui = platform::ui;

struct Dialog : ::testing::Test, testing::EditorMachine {
  // Routes dialog lookups to the editor and opens the organic dialog through its command, which
  // must report success.
  Dialog() {
    ctx.windows.drawingDialog = [this](std::u16string_view name) { return editor.Dialog(name); };
    EXPECT_TRUE(clsFunc::Run(ctx, u"drawOrg"));
  }
  pui::Form& Form() { return *ui.FindForm(u"frmChemDrawer"); }
  // Clicks the centre of the named control, then lets queued events run.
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
  // Running the command again keeps the same dialog object.
  clsFunc::Run(ctx, u"drawOrg");
  EXPECT_EQ(editor.ChemDrawer(), first);
}

TEST_F(Dialog, ToolButtonsArmTheCanvasAndDrawOverBringsBackSelect) {
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 0);
  // Button 22 arms the rectangle tool and highlights itself. Finishing the shape moves the
  // highlight back to 0 and leaves the canvas idle.
  ClickControl(u"btnShp", 22);
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 22);
  EXPECT_EQ(Canvas().msMode(), EditMode::kArmed);
  EXPECT_EQ(Canvas().drawShp(), kShpRect);
  Click(100, 100);
  Move(150, 150);
  Click(150, 150);
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 0);
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);

  // The flow-branch buttons arm their tools; "选择" puts the canvas at rest.
  ClickControl(u"btnShp", 2);
  ClickControl(u"btnShp", 18);
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 18);
  EXPECT_EQ(Canvas().drawShp(), kShpBranchLR);
  // A group button arms the group tool with its label.
  ClickControl(u"btnShp", 6);
  EXPECT_EQ(editor.ChemDrawer()->Highlighted(), 6);
  EXPECT_EQ(Canvas().drawShp(), kShpGroup);
  EXPECT_EQ(Canvas().AddStr(), u"CH3");
  ClickControl(u"btnShp", 0);
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
  // With the canvas at rest, a press on an empty point adds nothing, so the one rectangle remains.
  Click(300, 300);
  EXPECT_EQ(Canvas().objCol().objCount(), 1);
}

TEST_F(Dialog, RightClickMenuAndGripFollowTheCanvas) {
  // Canvas point (10, 20) puts the popup at form client (15, 72).
  Pointer().Click(10, 20, pui::kRightButton);
  ASSERT_FALSE(ui.Popups().empty());
  const pui::PixelPoint client = ui.input().ScreenToClient(Form().hWnd(), ui.Popups().back().screen);
  EXPECT_EQ(client.x, 15);
  EXPECT_EQ(client.y, 72);

  pui::Window& panel = *Form().FindControl(u"picCont");
  pui::Window& save = *Form().FindControl(u"btnSaveYJ");
  const double saveLeft = save.Left(), panelLeft = panel.Left();
  const pui::PixelPoint grip = ui.input().ClientToScreen(Canvas().imgResize().hWnd(), {8, 8});
  ui.MoveMouse(grip);
  ui.PressButton(pui::kLeftButton);
  // A 60-pixel grip drag moves the panel, the form's scale width and the save button together
  // while the button is still held.
  ui.MoveMouse({grip.x + 60, grip.y});
  // While dragging: the panel keeps 4 pixels from the canvas and the dialog one pixel beyond it.
  EXPECT_EQ(panel.Left(), Canvas().frame().Left() + Canvas().frame().Width() + 4);
  EXPECT_EQ(Form().ScaleWidth(), panel.Left() + panel.Width() + 1);
  EXPECT_EQ(save.Left() - saveLeft, panel.Left() - panelLeft);
  EXPECT_GT(save.Left(), saveLeft);
  ui.ReleaseButton(pui::kLeftButton);
  // The canvas starts 641 pixels wide, so the release leaves it 701.
  EXPECT_EQ(Canvas().frame().Width(), 641 + 60);
}

TEST_F(Dialog, BorderBoxBordersTheSelectedLabelsAsItIsTicked) {
  // A label object at (50, 50) is set to the text shape and redrawn, so the band drag from (40,
  // 40) to (120, 90) selects it alone.
  auto label = AddLabelObject(Canvas(), u"CH3", u"-1", 10, 50, 50);
  label->shpType = kShpText;
  Canvas().RedrawAll();
  Drag(40, 40, 120, 90);
  ASSERT_EQ(Canvas().selOBJS().size(), 2u);
  ClickControl(u"Check1");
  EXPECT_TRUE(label->TextObjFromIndex(1)->bBorder);
  // The 600 ms pause keeps the second click on Check1 from being a double-click.
  ui.Advance(600);  // no double-click
  ClickControl(u"Check1");
  EXPECT_FALSE(label->TextObjFromIndex(1)->bBorder);
}

TEST_F(Dialog, BorderBoxFollowsTheLabelSelectedSoOneClickTurnsEach) {
  auto a = AddLabelObject(Canvas(), u"CH3", u"-1", 10, 50, 50);
  auto b = AddLabelObject(Canvas(), u"OH", u"-1", 10, 200, 50);
  a->shpType = b->shpType = kShpText;
  Canvas().RedrawAll();
  // Clicks 5 pixels inside the object's origin on the canvas, then waits 600 ms so the next click
  // is separate.
  const auto select = [&](const std::shared_ptr<vbdObject>& o) {
    ui.Click(ui.input().ClientToScreen(Canvas().picDest().hWnd(),
                                       {static_cast<int32_t>(o->gX + 5), static_cast<int32_t>(o->gY + 5)}));
    ui.DoEvents();
    ui.Advance(600);
  };
  select(a);
  ClickControl(u"Check1");
  ui.Advance(600);
  EXPECT_TRUE(a->TextObjFromIndex(1)->bBorder);
  select(b);
  // Selecting the other label resets Check1 to that label's state, so one click borders b without
  // touching a.
  ClickControl(u"Check1");
  ui.Advance(600);
  EXPECT_TRUE(b->TextObjFromIndex(1)->bBorder);
  select(a);
  ClickControl(u"Check1");
  EXPECT_FALSE(a->TextObjFromIndex(1)->bBorder);
}

TEST_F(Dialog, QuitUnloadsWithTheDrawingAndTheNextOpeningStartsEmpty) {
  Draw(kShpLine, 10, 10, 60, 10);
  // Quit unloads the dialog and releases every graphics user, and the next command opens an empty
  // canvas.
  ClickControl(u"btnQuit");
  EXPECT_FALSE(Form().IsLoaded());
  EXPECT_EQ(editor.gdip().Users(), 0);
  clsFunc::Run(ctx, u"drawOrg");
  EXPECT_EQ(Canvas().objCol().objCount(), 0);
}

TEST_F(Dialog, OrganicAndFigureDialogsOpenOverWordsWindowAndTheFlowDialogMidScreen) {
  // The screen is 1920 x 1080; Word's window starts at (0, 0, 1280, 900).
  const auto centre = [](const pui::PixelRect& r) {
    return pui::PixelPoint{r.left + r.Width() / 2, r.top + r.Height() / 2};
  };
  // Centres may differ by one pixel from integer halving.
  const auto near = [](pui::PixelPoint a, pui::PixelPoint b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
  };
  // Centred on the host window (0, 0, 1280, 900), whose centre is (640, 450).
  EXPECT_PRED2(near, centre(Form().ScreenRect()), (pui::PixelPoint{640, 450}));

  // Word moved down and right, partly off the screen: the dialog stays wholly on it.
  ui.windows().MoveWindow(wordHwnd, 1200, 500, 1000, 800, true);
  Form().UnloadForm();
  clsFunc::Run(ctx, u"drawOrg");
  const pui::PixelRect organic = Form().ScreenRect();
  EXPECT_EQ(organic.right, 1920);
  EXPECT_EQ(organic.bottom, 1080);

  ui.windows().MoveWindow(wordHwnd, 100, 100, 800, 600, true);
  clsFunc::Run(ctx, u"drawAtomic");
  // The figure dialog centres on the window (100, 100, 800, 600) at (500, 400), and the flow
  // dialog centres on the 1920 x 1080 screen.
  EXPECT_PRED2(near, centre(ui.FindForm(u"frmDrawSymbol")->ScreenRect()), (pui::PixelPoint{500, 400}));
  clsFunc::Run(ctx, u"drawDiagram");
  EXPECT_PRED2(near, centre(ui.FindForm(u"frmProc")->ScreenRect()), (pui::PixelPoint{960, 540}));
}

}  // namespace
}  // namespace tarnwick::drawing

namespace tarnwick::drawing {
namespace {

struct OrganicPresets : ::testing::Test, testing::EditorMachine {
  // Routes dialog lookups but does not open the dialog, so each test writes the preset file first
  // and then calls Reopen.
  OrganicPresets() {
    ctx.windows.drawingDialog = [this](std::u16string_view name) { return editor.Dialog(name); };
  }
  static constexpr const char16_t* kPath = u"C:\\Tarnwick\\adData.txt";
  // The file is stored in the ANSI code page and read back through it.
  void WritePresets(std::u16string_view text) { files.WriteBytes(kPath, codePage.ToAnsi(text)); }
  std::u16string File() { return codePage.FromAnsi(files.ReadBytes(kPath)); }
  // Unloads a loaded dialog before running the command, so the preset list is read again from the
  // file.
  frmChemDrawer& Reopen() {
    if (auto* form = ui.FindForm(u"frmChemDrawer"); form && form->IsLoaded()) form->UnloadForm();
    EXPECT_TRUE(clsFunc::Run(ctx, u"drawOrg"));
    return *editor.ChemDrawer();
  }
  std::vector<std::u16string> Items() {
    std::vector<std::u16string> out;
    auto* cb = editor.ChemDrawer()->presetList();
    for (int32_t i = 0; i < cb->ListCount(); ++i) out.push_back(cb->GetItem(i));
    return out;
  }
};

TEST_F(OrganicPresets, ListOffersOrganicEntriesLoadsAPickAndSavesBeforeTheSeparator) {
  // Two organic entries come before the separator line and one comes after it.
  WritePresets(
      u"//Start@苯\r\n10,10Line:0,0,40,0,10,0,0,,Text:Arc:\r\n//End\r\n"
      u"//Start@乙烯\r\n20,20Line:0,0,18,0,10,0,0,,Text:Arc:\r\n//End\r\n预置电子式\r\n"
      u"//Start@H2O\r\n5,5Line:0,0,20,0,10,0,0,,Text:Arc:\r\n//End\r\n");
  frmChemDrawer& d = Reopen();
  // The list holds the placeholder first, then only the entries before the separator, in file
  // order.
  EXPECT_EQ(Items(), (std::vector<std::u16string>{u"请选择", u"苯", u"乙烯"}));
  d.presetList()->SetListIndex(2);
  EXPECT_EQ(Data(), "20,20Line:0,0,18,0,10,0,0,,Text:Arc:");
  d.presetList()->SetListIndex(0);  // "请选择" keeps the drawing
  EXPECT_EQ(Data(), "20,20Line:0,0,18,0,10,0,0,,Text:Arc:");

  // Cancelled, empty and unholdable names save nothing; a good one lands before the separator
  // and is listed from the next opening on.
  const std::u16string before = File();
  // A cancelled answer, an empty name and a name containing "//Start" all leave the file
  // unchanged. The last one shows a message naming that marker.
  ui.QueueInputBoxAnswer(std::nullopt);
  testing::ClickControl(ui, d.form(), u"btnSaveYJ");
  ui.QueueInputBoxAnswer(u"");
  testing::ClickControl(ui, d.form(), u"btnSaveYJ");
  ui.QueueInputBoxAnswer(u"坏//Start名");
  testing::ClickControl(ui, d.form(), u"btnSaveYJ");
  EXPECT_NE(LastMessage().find("//Start"), std::string::npos);
  EXPECT_EQ(File(), before);
  ui.QueueInputBoxAnswer(u"我的乙烯");
  testing::ClickControl(ui, d.form(), u"btnSaveYJ");
  // The open dialog's list keeps three items; the new entry appears only from the next opening.
  EXPECT_EQ(Items().size(), 3u);
  Reopen();
  EXPECT_EQ(Items(), (std::vector<std::u16string>{u"请选择", u"苯", u"乙烯", u"我的乙烯"}));
  EXPECT_LT(File().find(u"我的乙烯"), File().find(u"预置电子式"));
  // The saved entry holds the drawing loaded earlier.
  editor.ChemDrawer()->presetList()->SetListIndex(3);
  EXPECT_EQ(Data(), "20,20Line:0,0,18,0,10,0,0,,Text:Arc:");
}

// The preset list is the flat combo box: its text shows the choice, and a click in the text
// drops the list (a click there types nothing).
TEST_F(OrganicPresets, TheListIsTheFlatComboBoxWhoseTextDropsTheList) {
  WritePresets(u"//Start@苯\r\n10,10Line:0,0,40,0,10,0,0,,Text:Arc:\r\n//End\r\n预置电子式\r\n");
  // The first item shows as text, and InputMode reads 1.
  controls::Combo& cb = *Reopen().presetList();
  EXPECT_EQ(cb.Text(), u"请选择");
  EXPECT_EQ(cb.InputMode(), 1);
  const auto dropped = [&] {
    // Asks the inner combo box whether its list is dropped, through the combo box's dropped-state
    // message.
    return ui.windows().SendMessage(cb.JCombo().hWnd(), platform::ui::msg::kCbGetDroppedState, 0, 0) != 0;
  };
  EXPECT_FALSE(dropped());
  ui.Click(ui.CentreOf(cb.JTexto()));
  EXPECT_TRUE(dropped());
  // Choosing item 1 shows its name as text and loads its drawing.
  cb.SetListIndex(1);
  EXPECT_EQ(cb.Text(), u"苯");
  EXPECT_EQ(Data(), "10,10Line:0,0,40,0,10,0,0,,Text:Arc:");
}

TEST_F(OrganicPresets, MissingFileListsNothingAndTheFirstSaveMakesAListedEntry) {
  frmChemDrawer& d = Reopen();
  // With no file the list is empty, without even the placeholder item.
  EXPECT_TRUE(Items().empty());
  Draw(kShpLine, 10, 10, 60, 10);
  ui.QueueInputBoxAnswer(u"一条线");
  testing::ClickControl(ui, d.form(), u"btnSaveYJ");
  Reopen();
  EXPECT_EQ(Items(), (std::vector<std::u16string>{u"请选择", u"一条线"}));
  // The electron-formula dialog's save goes behind a separator written for it, out of this list.
  EXPECT_EQ(SavePreset(files, codePage, kPath, u"N2", u"1,1Line:0,0,5,0,10,0,0,,Text:Arc:", false),
            PresetSave::kSaved);
  Reopen();
  // The entry saved with the final false argument is not listed, so it was written after the
  // separator.
  EXPECT_EQ(Items(), (std::vector<std::u16string>{u"请选择", u"一条线"}));
}

}  // namespace
}  // namespace tarnwick::drawing

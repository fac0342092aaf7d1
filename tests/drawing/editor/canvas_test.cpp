// The canvas: its start and the graphics it shares, creating with each tool, selecting, moving,
// snapping, stretching, and what it tells its host.
#include <gtest/gtest.h>

#include <stdexcept>

#include "drawing/editor/ShapeBuilders.h"
#include "drawing/model/PicData.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

using testing::EditorMachine;
namespace pui = platform::ui;

// Opens the dialog in the constructor, so each test starts with the canvas shown.
struct CanvasTest : ::testing::Test, EditorMachine {
  CanvasTest() { Open(); }
};

TEST_F(CanvasTest, NewCanvasDefaultsAndOneGraphicsStartForAllCanvases) {
  chemDraw& c = Canvas();
  EXPECT_EQ(c.msMode(), EditMode::kIdle);
  EXPECT_EQ(c.drawShp(), 0);
  EXPECT_EQ(c.grbFontSize, 10);
  EXPECT_EQ(c.lFenzhiNum, 3);
  EXPECT_EQ(c.sFenZhiDirect, u"LR");
  EXPECT_EQ(c.lElecRad, 1);
  EXPECT_EQ(c.lElecDiff, 2);
  // The selection list keeps one leading entry even when nothing is selected; selected objects
  // start at index 1.
  EXPECT_EQ(c.selOBJS().size(), 1u);
  EXPECT_TRUE(c.Usable());
  EXPECT_EQ(ctx.sDrawFontName, u"宋体");
  EXPECT_EQ(ctx.lScreenDpi, 96);

  // A second canvas shares the start; the first one's end leaves the graphics running for it.
  pui::Form& other = ui.GetForm(u"frmOther");
  other.LoadForm();
  auto& frame = other.AddUserControl(u"myDraw", chemDraw::kClassName);
  frame.Move(0, 0, 3000, 3000);
  auto second = std::make_unique<chemDraw>(frame, editor.Env());
  EXPECT_EQ(editor.gdip().Users(), 2);
  EXPECT_EQ(editor.gdip().gdip().StartupCalls(), 1);
  ui.FindForm(u"frmChemDrawer")->UnloadForm();
  EXPECT_EQ(editor.gdip().Users(), 1);
  EXPECT_TRUE(editor.gdip().gdip().Started());
  second.reset();
  EXPECT_FALSE(editor.gdip().gdip().Started());
}

TEST(CanvasStart, FailedGraphicsStartMarksTheCanvasUnusableAndSaysSo) {
  // A startup function returning 1 counts as a failed start.
  EditorMachine m([] { return 1; });
  m.Open();
  chemDraw& c = m.Canvas();
  EXPECT_FALSE(c.Usable());
  // The canvas is unusable and a message box says so. No graphics user is counted, and drawing
  // afterwards creates nothing.
  EXPECT_NE(m.LastMessage().find("无法使用"), std::string::npos);
  EXPECT_EQ(m.editor.gdip().Users(), 0);
  m.Draw(kShpLine, 10, 10, 60, 10);
  EXPECT_EQ(c.objCol().objCount(), 0);
}

TEST_F(CanvasTest, LineToolCreatesOnClickMoveClickAndSnapsItsEnd) {
  int drawOver = 0;
  const auto sub = Canvas().DrawOver.Subscribe([&] { ++drawOver; });
  // DrawOver is raised once per finished shape. The line ending at (97, 101) snaps to the corner
  // (100, 100), so it is stored as 80, 80 from its origin (20, 20).
  Draw(kShpRect, 100, 100, 140, 140);
  Draw(kShpLine, 20, 20, 97, 101);  // 3 and 1 pixels off the rectangle's top-left corner
  EXPECT_EQ(drawOver, 2);
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
  EXPECT_EQ(
      Data(),
      "100,100Line:0,0,0,40,10,0,0,,|0,0,40,0,10,0,0,,|40,0,40,40,10,0,0,,|0,40,40,40,10,0,0,,Text:Arc:#@"
      "20,20Line:0,0,80,80,10,0,0,,Text:Arc:");
  // The new line stays selected; the next press selects instead of creating.
  ASSERT_EQ(Canvas().selOBJS().size(), 2u);
  // With the new line still selected, this press on an empty point creates nothing, so the count
  // stays 2.
  Click(300, 300);
  EXPECT_EQ(Canvas().objCol().objCount(), 2);
}

// Two clicks at one point make a zero-length line. DrawOver is raised once and the line is then
// dropped, leaving only the leading selection entry.
TEST_F(CanvasTest, ZeroLengthLineIsRemovedAfterOneDrawOver) {
  int drawOver = 0;
  const auto sub = Canvas().DrawOver.Subscribe([&] { ++drawOver; });
  Canvas().ArmTool(kShpLine);
  Click(50, 50);
  Pointer().Pause();  // two clicks, not a double-click
  Click(50, 50);
  EXPECT_EQ(drawOver, 1);
  EXPECT_EQ(Canvas().objCol().objCount(), 0);
  EXPECT_EQ(Canvas().selOBJS().size(), 1u);
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
}

TEST_F(CanvasTest, PolylineTakesLeftPressesAndEndsWithTheRightOne) {
  int drawOver = 0;
  const auto sub = Canvas().DrawOver.Subscribe([&] { ++drawOver; });
  Canvas().ArmTool(kShpPolyline);
  // Four left presses fix three segments. The move to (150, 100) only drags the segment that
  // follows the pointer, and that segment is not kept when the right press ends the polyline.
  for (auto [x, y] : {std::pair{10.f, 10.f}, {60.f, 10.f}, {60.f, 60.f}, {110.f, 60.f}}) {
    Move(x, y);
    Click(x, y);
  }
  Move(150, 100);
  EXPECT_EQ(drawOver, 0);
  // DrawOver is raised only when the right press ends the polyline, not for each segment.
  Click(150, 100, pui::kRightButton);
  EXPECT_EQ(drawOver, 1);
  EXPECT_FALSE(Canvas().PolyDrawing());
  EXPECT_EQ(Data(), "10,10Line:0,0,50,0,10,0,0,,|50,0,50,50,10,0,0,,|50,50,100,50,10,0,0,,Text:Arc:");
}

TEST_F(CanvasTest, ChangingTheToolFinishesAnOpenPolylineWhichAnotherRightPressLeavesAlone) {
  Canvas().ArmTool(kShpPolyline);
  Click(10, 10);
  Move(60, 10);
  Click(60, 10);
  Move(90, 40);
  // Arming another tool ends the polyline and keeps its one fixed segment.
  Canvas().ArmTool(kShpRect);
  EXPECT_FALSE(Canvas().PolyDrawing());
  EXPECT_EQ(Data(), "10,10Line:0,0,50,0,10,0,0,,Text:Arc:");
  // With the rectangle tool armed, a right press only records the point, so no object is added.
  Click(200, 200, pui::kRightButton);
  EXPECT_EQ(Canvas().objCol().objCount(), 1);
  // A polyline with nothing but the segment that followed the pointer is dropped.
  Canvas().ArmTool(kShpPolyline);
  Click(300, 300);
  Move(320, 300);
  // Setting the mode to idle ends a polyline that has only its following segment, and nothing is
  // kept.
  Canvas().ChangeMsMode(EditMode::kIdle);
  EXPECT_EQ(Canvas().objCol().objCount(), 1);
}

TEST_F(CanvasTest, AShapeNumberNoToolDrawsMakesNothingAndLeavesTheCanvasIdle) {
  // Shape 13 is armed like any tool, but no shape is built from it.
  Canvas().ArmTool(13);
  Click(100, 100);
  Move(150, 150);
  Click(150, 150);
  EXPECT_EQ(Canvas().objCol().objCount(), 0);
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
}

TEST_F(CanvasTest, RectangleAndEllipseFollowThePointerAndShiftKeepsThemRound) {
  struct Case {
    int32_t shape;
    float x2, y2;
    int16_t shift;
    const char* data;
  };
  // From (100, 100) to (150, 80) the extents are 50 and 20. Shift keeps 20 on both axes and puts
  // the box at (80, 80). The shifted ellipse to (130, 160) keeps the smaller 30 on both axes.
  const Case cases[] = {
      {kShpRect, 150, 130, 0,
       "100,100Line:0,0,0,30,10,0,0,,|0,0,50,0,10,0,0,,|50,0,50,30,10,0,0,,|0,30,50,30,10,0,0,,Text:Arc:"},
      // Shift: the smaller extent on both axes, up-left of the origin here (the lines mirrored).
      {kShpRect, 150, 80, pui::kShiftMask,
       "80,80Line:20,20,20,0,10,0,0,,|20,20,0,20,10,0,0,,|0,20,0,0,10,0,0,,|20,0,0,0,10,0,0,,Text:Arc:"},
      // Shift with Ctrl is no constraint.
      {kShpRect, 150, 130, pui::kShiftMask | pui::kCtrlMask, nullptr},
      {kShpEllipse, 160, 140, 0, "100,100Line:Text:Arc:0,0,60,40,0,360,0"},
      {kShpEllipse, 130, 160, pui::kShiftMask, "100,100Line:Text:Arc:0,0,30,30,0,360,0"},
      // Dragged up-left, the ellipse lies right of the press point.
      {kShpEllipse, 60, 40, 0, "100,40Line:Text:Arc:0,0,40,60,0,360,0"},
  };
  for (const Case& c : cases) {
    // Loads an empty drawing, which clears the canvas between cases.
    Canvas().CreateObjByString(u"//Start@\r\n\r\n//End");
    Canvas().ArmTool(c.shape);
    Click(100, 100);
    Move(c.x2, c.y2, c.shift);
    // The finishing press comes with the same keys held, as the user still holds them.
    Pointer().Click(c.x2, c.y2, pui::kLeftButton, c.shift == pui::kShiftMask ? c.shift : 0);
    if (c.data) {
      EXPECT_EQ(Data(), c.data) << c.shape << " to " << c.x2 << "," << c.y2;
    }
  }
}

TEST_F(CanvasTest, ClickCtrlAndBandSelect) {
  Draw(kShpLine, 10, 10, 60, 10);
  Draw(kShpLine, 10, 100, 60, 100);
  Draw(kShpLine, 200, 200, 260, 200);
  // Gives the count of selected objects, then the first three characters of each selected name,
  // skipping the leading entry.
  const auto names = [&] {
    std::string out;
    for (size_t i = 1; i < Canvas().selOBJS().size(); ++i)
      out += ToUtf8(Canvas().selOBJS()[i]->mName).substr(0, 3);
    return std::to_string(Canvas().selOBJS().size() - 1) + out;
  };
  Click(30, 10);
  EXPECT_EQ(Canvas().msMode(), EditMode::kSelected);
  EXPECT_EQ(names(), "1Obj");
  // Ctrl adds a second line, and Ctrl on an already selected line takes it out, leaving the one at
  // y 100.
  Click(30, 100, pui::kLeftButton, pui::kCtrlMask);
  EXPECT_EQ(names(), "2ObjObj");
  Click(30, 10, pui::kLeftButton, pui::kCtrlMask);
  EXPECT_EQ(Canvas().selOBJS()[1]->gY, 100);
  Click(400, 300);  // an empty point
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
  EXPECT_EQ(names(), "0");
  // A band from either corner catches the two upper lines; one of no size catches nothing.
  for (auto band : {std::array<float, 4>{0, 0, 100, 120}, std::array<float, 4>{100, 120, 0, 0}}) {
    // Each band from (0, 0) to (100, 120) contains the lines at y 10 and y 100 but not the one at
    // (200, 200).
    Drag(band[0], band[1], band[2], band[3]);
    EXPECT_EQ(Canvas().msMode(), EditMode::kSelected);
    EXPECT_EQ(names(), "2ObjObj");
  }
  Pointer().Click(150, 150);
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
}

TEST_F(CanvasTest, MovingAndSnappingOnRelease) {
  Draw(kShpLine, 10, 10, 60, 10);
  Draw(kShpLine, 10, 100, 60, 100);
  // Dragged so its start is 4 pixels left of the other's end (d = 16): it jumps there.
  Drag(30, 100, 76, 10);
  EXPECT_EQ(Data(), "10,10Line:0,0,50,0,10,0,0,,Text:Arc:#@60,10Line:0,0,50,0,10,0,0,,Text:Arc:");
  // 3 pixels off in both directions (d = 18) it stays where it was dropped.
  Drag(80, 10, 83, 113);
  EXPECT_EQ(Data(), "10,10Line:0,0,50,0,10,0,0,,Text:Arc:#@63,113Line:0,0,50,0,10,0,0,,Text:Arc:");
  // Two objects moved together never snap.
  Drag(0, 0, 120, 120);
  Drag(30, 10, 33, 13);
  EXPECT_EQ(Data(), "13,13Line:0,0,50,0,10,0,0,,Text:Arc:#@66,116Line:0,0,50,0,10,0,0,,Text:Arc:");
  // The middle button drags nothing.
  Pointer().Drag(30, 13, 80, 80, pui::kMiddleButton);
  // The middle button leaves the first line at x 13.
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(0)->gX, 13);
}

TEST_F(CanvasTest, RightPressRaisesRightClickWhenIdleAndOnlyRecordsThePointWithAToolArmed) {
  std::vector<std::array<float, 2>> seen;
  const auto sub = Canvas().RightClick.Subscribe([&](int16_t&, int16_t&, float& x, float& y) {
    seen.push_back({x, y});
  });
  // With no tool armed, a right press raises RightClick with the canvas point.
  Click(10, 20, pui::kRightButton);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0][0], 10);
  Canvas().ArmTool(kShpRect);
  // With a tool armed, the right press only records downX: no RightClick, the mode stays armed,
  // and no object is made.
  Click(50, 60, pui::kRightButton);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(Canvas().msMode(), EditMode::kArmed);
  EXPECT_EQ(Canvas().downX(), 50);
  EXPECT_EQ(Canvas().objCol().objCount(), 0);
}

TEST_F(CanvasTest, AFailingHostHandlerNeverLeavesThePointerHandler) {
  const auto a = Canvas().DrawOver.Subscribe([] { throw std::runtime_error("host failed"); });
  const auto b = Canvas().RightClick.Subscribe(
      [](int16_t&, int16_t&, float&, float&) { throw std::logic_error("menu failed"); });
  // Exceptions from DrawOver and RightClick handlers are contained, and the line is still made.
  EXPECT_NO_THROW(Draw(kShpLine, 10, 10, 60, 10));
  EXPECT_EQ(Data(), "10,10Line:0,0,50,0,10,0,0,,Text:Arc:");
  EXPECT_NO_THROW(Click(200, 200, pui::kRightButton));
}

TEST(CornerResize, ScalesLinesFromTheRecordAndNeverDividesByZero) {
  testing::EditorMachine m;
  m.Open();
  auto dict = std::make_shared<ShapeDict>();
  // Builds a rectangle at (100, 50) of the given size on a shared dictionary, creates its parts,
  // and records its original position, which ResizeByCorner scales from.
  const auto box = [&](float w, float h) {
    auto o = std::make_shared<vbdObject>();
    o->AttachDict(dict);
    CreateRect(*o, 100, 50, 100 + w, 50 + h);
    o->CreateOBJ();
    SaveOrgPos(*o);
    return o;
  };
  struct Case {
    float w, h;
    int32_t corner;
    float X, Y;
    const char* lines;
  };
  // Corner 3 to (140, 90) makes the box 40 x 40 at its origin. Corner 1 to (120, 60) moves the
  // origin and leaves 20 x 10. A zero height or zero box keeps zero extents instead of dividing.
  // Corner 5 changes nothing.
  const Case cases[] = {
      {40, 20, 3, 140, 90,
       "100,50Line:0,0,0,40,10,0,0,,|0,0,40,0,10,0,0,,|40,0,40,40,10,0,0,,|0,40,40,40,10,0,0,,"},
      {40, 20, 1, 120, 60,
       "120,60Line:0,0,0,10,10,0,0,,|0,0,20,0,10,0,0,,|20,0,20,10,10,0,0,,|0,10,20,10,10,0,0,,"},
      // A flat box stretches along its length only, and stays whole.
      {40, 0, 3, 160, 90,
       "100,50Line:0,0,0,0,10,0,0,,|0,0,60,0,10,0,0,,|60,0,60,0,10,0,0,,|0,0,60,0,10,0,0,,"},
      {0, 0, 1, 90, 40, "90,40Line:0,0,0,0,10,0,0,,|0,0,0,0,10,0,0,,|0,0,0,0,10,0,0,,|0,0,0,0,10,0,0,,"},
      {40, 20, 5, 0, 0,
       "100,50Line:0,0,0,20,10,0,0,,|0,0,40,0,10,0,0,,|40,0,40,20,10,0,0,,|0,20,40,20,10,0,0,,"},
  };
  for (const Case& c : cases) {
    const auto o = box(c.w, c.h);
    ResizeByCorner(*o, c.corner, c.X, c.Y, m.Canvas().picMs());
    // Origin plus line data, cut before "Text:" so only the lines are compared.
    const std::string data = ToUtf8(FormatSingle(o->gX) + u"," + FormatSingle(o->gY) + o->GetDataString());
    EXPECT_EQ(data.substr(0, data.find("Text:")), c.lines) << c.corner;
  }
  // An ellipse follows its lower right corner only.
  auto e = std::make_shared<vbdObject>();
  e->AttachDict(dict);
  e->shpType = kShpEllipse;
  CreateEllipse(*e, 0, 0, 40, 20, m.Canvas().picMs());
  e->CreateOBJ();
  SaveOrgPos(*e);
  // Corner 1 leaves the ellipse's width at 40; only corner 3 resizes it, here to 80 x 30.
  ResizeByCorner(*e, 1, 500, 500, m.Canvas().picMs());
  EXPECT_EQ(e->ArcObjFromIndex(1)->mWidth, 40);
  ResizeByCorner(*e, 3, e->gX + 80, e->gY + 30, m.Canvas().picMs());
  EXPECT_EQ(e->ArcObjFromIndex(1)->mWidth, 80);
  EXPECT_EQ(e->ArcObjFromIndex(1)->mHeight, 30);
}

TEST_F(CanvasTest, GripNeverMakesTheCanvasNarrowerThanItselfAndShowsTheDrawingAfterwards) {
  Draw(kShpLine, 10, 10, 60, 10);
  pui::PictureBox& grip = Canvas().imgResize();
  const pui::PixelRect before = Canvas().frame().ScreenRect();
  // Converts the point (8, 8) inside the grip to screen coordinates, where the simulated mouse
  // works.
  const pui::PixelPoint start = ui.input().ClientToScreen(grip.hWnd(), {8, 8});
  ui.MoveMouse(start);
  ui.PressButton(pui::kLeftButton);
  // A 2000-pixel drag left is clamped at kMinWidth, and the height stays as it was.
  ui.MoveMouse({start.x - 2000, start.y});
  ui.ReleaseButton(pui::kLeftButton);
  EXPECT_EQ(Canvas().frame().ScreenRect().Width(), chemDraw::kMinWidth);
  EXPECT_EQ(Canvas().frame().ScreenRect().Height(), before.Height());
  // Widened again by 50: the drawing is back on the canvas at once.
  const pui::PixelPoint again = ui.input().ClientToScreen(grip.hWnd(), {8, 8});
  ui.MoveMouse(again);
  ui.PressButton(pui::kLeftButton);
  ui.MoveMouse({again.x + before.Width() - chemDraw::kMinWidth, again.y});
  ui.ReleaseButton(pui::kLeftButton);
  EXPECT_EQ(Canvas().frame().ScreenRect().Width(), before.Width());
  // The pixel at (35, 10) lies on the line drawn from (10, 10) to (60, 10).
  EXPECT_NE(Canvas().picDest().surface().GetPixel(35, 10), 0xFFFFFFu) << "the line is drawn";
  // The grip's right edge stays 4 pixels inside the canvas frame.
  EXPECT_EQ(grip.Left() + grip.Width(), Canvas().frame().ScreenRect().Width() - 4);
}

}  // namespace
}  // namespace tarnwick::drawing

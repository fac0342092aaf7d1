// Editing on the canvas: the undo ring, the copy rule, the internal clip, delete and the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/editor/ShapeBuilders.h"
#include "drawing/editor/UndoRing.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

using testing::EditorMachine;
namespace pui = platform::ui;
namespace vk = pui::vk;

struct EditTest : ::testing::Test, EditorMachine {
  EditTest() { Open(); }
  void Key(int16_t code, int16_t shift = 0) { Pointer().PressKey(code, shift); }
  void Undo() { Key('Z', pui::kCtrlMask); }
  // n lines, one below the other; the states after each edit, element 0 the empty canvas.
  std::vector<std::string> DrawLines(int n) {
    std::vector<std::string> states{Data()};
    for (int i = 0; i < n; ++i) {
      Draw(kShpLine, 10, 10 + 20.f * i, 60, 10 + 20.f * i);
      states.push_back(Data());
    }
    return states;
  }
};

TEST_F(EditTest, UndoReachesBackFiveStatesIncludingTheEmptyCanvas) {
  // The empty canvas is kept when the canvas starts, so the first edit undoes to it; the ring
  // holds six states, so after seven edits five undos reach the state after the second edit.
  struct Case {
    int edits;
    int undos;
    int shownState;
  };
  for (const Case c : {Case{1, 1, 0}, Case{1, 2, 0}, Case{5, 5, 0}, Case{5, 6, 0}, Case{7, 5, 2},
                       Case{7, 6, 2}, Case{3, 2, 1}}) {
    EditorMachine m;
    m.Open();
    std::vector<std::string> states{m.Data()};
    for (int i = 0; i < c.edits; ++i) {
      m.Draw(kShpLine, 10, 10 + 20.f * i, 60, 10 + 20.f * i);
      states.push_back(m.Data());
    }
    for (int i = 0; i < c.undos; ++i) m.Pointer().PressKey('Z', pui::kCtrlMask);
    EXPECT_EQ(m.Data(), states[c.shownState]) << c.edits << " edits, " << c.undos << " undos";
  }
}

TEST_F(EditTest, PressesThatChangeNothingKeepNoStateSoSixEditsUndoFiveTimes) {
  const auto states = DrawLines(6);
  // Presses on a line that move nothing: plain, middle button, the two clicks of a double-click
  // on nothing, and a release after a band that caught nothing.
  Click(30, 110);
  Click(30, 110, pui::kMiddleButton);
  Pointer().DoubleClick(400, 300);
  Drag(300, 250, 320, 270);
  for (int k = 5; k >= 1; --k) {
    Undo();
    EXPECT_EQ(Data(), states[static_cast<size_t>(k)]) << k;
  }
  Undo();  // the sixth has nothing older
  EXPECT_EQ(Data(), states[1]);
  // A press after an undo that changes nothing keeps the redo path.
  Click(30, 10);
  Canvas().rec2Next();
  EXPECT_EQ(Data(), states[2]);
}

TEST_F(EditTest, RedoWalksBackAndAnEditAfterUndosKeepsTheUndoneStates) {
  const auto states = DrawLines(3);
  Canvas().rec2Next();  // nothing newer
  EXPECT_EQ(Data(), states[3]);
  Undo();
  Undo();
  EXPECT_EQ(Data(), states[1]);
  Canvas().rec2Next();
  EXPECT_EQ(Data(), states[2]);
  Canvas().rec2Last();
  Draw(kShpRect, 200, 200, 240, 240);
  Undo();
  // The state that was newest before the undos, not the one they had reached.
  EXPECT_EQ(Data(), states[3]);
  EXPECT_EQ(Canvas().UndoPos(), 1);
}

TEST_F(EditTest, ALoadedDrawingIsAStateUndoReturnsTo) {
  Draw(kShpLine, 10, 10, 60, 10);
  const std::string before = Data();
  Canvas().CreateObjByString(u"//Start@\r\n100,100Line:0,0,0,40,10,0,0,,Text:Arc:\r\n//End");
  const std::string loaded = Data();
  ASSERT_NE(loaded, before);
  Draw(kShpLine, 200, 10, 260, 10);
  Undo();
  EXPECT_EQ(Data(), loaded);
  Undo();
  EXPECT_EQ(Data(), before);
}

TEST_F(EditTest, ReplacedDrawingLeavesNoStaleSelectionForNudgeOrDelete) {
  DrawLines(2);
  Click(30, 30);  // selects the second line (and keeps a state)
  ASSERT_EQ(Canvas().selOBJS().size(), 2u);
  Undo();
  EXPECT_EQ(Canvas().selOBJS().size(), 1u);
  const std::string shown = Data();
  const int pos = Canvas().UndoPos();
  Key(vk::kRight);
  Key(vk::kDelete);
  EXPECT_EQ(Data(), shown);
  EXPECT_EQ(Canvas().UndoPos(), pos);  // no state was pushed by the empty commands
}

TEST_F(EditTest, UndoInTheMiddleOfAPolylineLeavesAWorkingCanvas) {
  Draw(kShpLine, 10, 10, 60, 10);
  Canvas().ArmTool(kShpPolyline);
  Click(100, 100);
  Move(150, 150);
  Click(150, 150);  // the polyline is still open
  Undo();
  EXPECT_EQ(Data(), "");
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
  EXPECT_FALSE(Canvas().PolyDrawing());
  Draw(kShpLine, 10, 10, 60, 10);
  EXPECT_EQ(Canvas().objCol().objCount(), 1);
}

// Undo rebuilds the drawing under new names: a bond from a label of another object still names
// that label, so a later size pick still moves the bond's end with it.
TEST_F(EditTest, UndoKeepsABondsLinkToALabelOfAnotherObject) {
  Canvas().CreateObjByString(
      u"//Start@\r\n100,100Line:Text:O,0,0,Text 1Arc:"
      u"#@114,104Line:0,0,40,0,10,0,0,Text 1,Text 2Text:H,42,-4,Text 2Arc:"
      u"#@100,200Line:0,0,60,0,10,0,0,,Text:Arc:\r\n//End");
  const std::string loaded = Drawing();
  ASSERT_NE(loaded.find("T1,T2"), std::string::npos) << loaded;
  Click(130, 200);  // the lone line
  Key(vk::kRight);
  Undo();
  EXPECT_EQ(Drawing(), loaded);
  const auto& col = Canvas().objCol();
  EXPECT_EQ(col.GetObjByIndex(1)->LineObjFromIndex(1)->StartTxtName(),
            col.GetObjByIndex(0)->TextObjFromIndex(1)->mName);
  // Redone and undone again, the same.
  Canvas().rec2Next();
  Undo();
  EXPECT_EQ(Drawing(), loaded);
}

TEST_F(EditTest, NudgesMoveTheSelectionAndUndoOneByOne) {
  Draw(kShpLine, 10, 10, 60, 10);  // stays selected
  const std::string start = Data();
  Key(vk::kRight);
  Key(vk::kDown);
  Key(vk::kLeft);
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(0)->gX, 10);
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(0)->gY, 11);
  Undo();
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(0)->gX, 11);
  Undo();
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(0)->gY, 10);
  Undo();
  EXPECT_EQ(Data(), start);
}

TEST_F(EditTest, LettersTakeCtrlAloneAndArrowsAndDeleteNoCtrl) {
  Draw(kShpLine, 10, 10, 60, 10);  // stays selected
  const std::string start = Data();
  const int16_t ctrlShift = pui::kCtrlMask | pui::kShiftMask;
  Key('C', ctrlShift);
  Key('V', ctrlShift);
  Key('Z', ctrlShift);
  Key(vk::kLeft, pui::kCtrlMask);
  Key(vk::kDelete, pui::kCtrlMask);
  EXPECT_EQ(Data(), start);
  EXPECT_EQ(Canvas().ClipCount(), 0);
  Key(vk::kLeft, pui::kShiftMask);  // Shift alone nudges as the arrow does
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(0)->gX, 9);
}

TEST_F(EditTest, DeleteRemovesTheSelectionAndIsUndoable) {
  const auto states = DrawLines(2);
  Key(vk::kDelete);  // the second line is still selected
  EXPECT_EQ(Data(), states[1]);
  Key(vk::kDelete);  // nothing selected: nothing happens
  EXPECT_EQ(Data(), states[1]);
  Undo();
  EXPECT_EQ(Data(), states[2]);
}

TEST_F(EditTest, CopyRuleCarriesLabelsLinksArcsAndBackground) {
  auto dict = std::make_shared<ShapeDict>();
  vbdObject src;
  src.AttachDict(dict);
  src.gX = 40;
  src.gY = 50;
  src.shpType = 16;
  src.sElecString = u"1010";
  const Measure m{Canvas().picMs()};
  auto t1 = src.AddText("{\\rtf1 CH3}", 0, 0, 14);
  auto t2 = src.AddText("{\\rtf1 OH}", 40, 0, 10);
  t1->bBorder = true;
  t2->bBackColor = true;
  auto l1 = src.AddLine(5, 5, 40, 5);
  l1->set_StartTxtName(t1->mName);  // a link on the first line, dropped by position rules
  l1->EndTxtName = t2->mName;
  l1->arrowEnd = true;
  auto l2 = src.AddLine(0, 20, 30, 20);
  l2->EndTxtName = u"Text nowhere";  // names no label of the object: stays empty
  src.addArc(0, 30, 10, 20, 0, 180, m.pic)->bFill = true;
  src.CreateOBJ();

  auto other = std::make_shared<ShapeDict>();
  // An object's value built again with new names, as the internal clip pastes it.
  const auto c = vbdObject::FromValue(src.Value(), other, m.pic, {.keepNames = false, .typeFirst = true});
  EXPECT_EQ(c->Dict(), other);
  EXPECT_EQ(c->gX, 40);
  EXPECT_EQ(c->shpType, 16);
  EXPECT_EQ(c->sElecString, u"1010");
  ASSERT_EQ(c->TextCount(), 2);
  EXPECT_TRUE(c->TextObjFromIndex(1)->bBorder);
  EXPECT_EQ(c->TextObjFromIndex(1)->gFontSize, 14);
  EXPECT_TRUE(c->TextObjFromIndex(2)->bBackColor);
  EXPECT_NE(c->TextObjFromIndex(1)->mName, t1->mName);
  const auto cl1 = c->LineObjFromIndex(1);
  EXPECT_EQ(cl1->StartTxtName(), c->TextObjFromIndex(1)->mName);
  EXPECT_EQ(cl1->EndTxtName, c->TextObjFromIndex(2)->mName);
  EXPECT_TRUE(cl1->arrowEnd);
  EXPECT_EQ(c->LineObjFromIndex(2)->EndTxtName, u"");
  const auto arc = c->ArcObjFromIndex(1);
  EXPECT_EQ(arc->mStartY, 20);
  EXPECT_EQ(arc->mHeight, 20);
  EXPECT_TRUE(arc->bFill);
  EXPECT_EQ(c->TextObjFromIndex(2)->mStartX(), 40);
}

TEST_F(EditTest, PasteLandsAtThePressMovementOrTenTen) {
  struct Case {
    float px, py;  // the press before pasting
    float dx, dy;
  };
  for (const Case c : {Case{160, 130, 60, 30}, Case{160, 100, 10, 10}, Case{40, 70, -60, -30}}) {
    EditorMachine m;
    m.Open();
    m.Draw(kShpLine, 80, 100, 120, 100);
    m.Click(100, 100);  // selects the line at the press point (100, 100)
    m.Pointer().PressKey('C', pui::kCtrlMask);
    m.Click(c.px, c.py, pui::kRightButton);  // the context menu's press records the point
    m.Canvas().pasteOBJS();
    ASSERT_EQ(m.Canvas().objCol().objCount(), 2);
    const auto pasted = m.Canvas().objCol().GetObjByIndex(1);
    EXPECT_EQ(pasted->gX, 80 + c.dx) << c.px << "," << c.py;
    EXPECT_EQ(pasted->gY, 100 + c.dy) << c.px << "," << c.py;
    EXPECT_EQ(m.Canvas().selOBJS()[1], pasted);
  }
}

TEST_F(EditTest, RepeatedPasteStepsTenAndAnEmptyCopyEmptiesTheClip) {
  Draw(kShpLine, 80, 100, 120, 100);
  Key('C', pui::kCtrlMask);
  Key('V', pui::kCtrlMask);
  Key('V', pui::kCtrlMask);
  ASSERT_EQ(Canvas().objCol().objCount(), 3);
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(1)->gX, 90);
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(2)->gX, 100);
  EXPECT_EQ(Canvas().objCol().GetObjByIndex(2)->gY, 120);
  Undo();
  EXPECT_EQ(Canvas().objCol().objCount(), 2);
  // The clip outlives undo; a copy of nothing empties it.
  Key('V', pui::kCtrlMask);
  EXPECT_EQ(Canvas().objCol().objCount(), 3);
  Click(600, 340);  // an empty point
  Key('C', pui::kCtrlMask);
  EXPECT_EQ(Canvas().ClipCount(), 0);
  EXPECT_FALSE(Canvas().IsPasteEnabled);
  Key('V', pui::kCtrlMask);
  EXPECT_EQ(Canvas().objCol().objCount(), 3);
}

TEST_F(EditTest, AlignSixWaysToTheFirstSelectedRoundingOnlyTheReference) {
  struct Case {
    int32_t how;
    float refX, refY;    // the reference's origin (41 by 41)
    float wantX, wantY;  // the other's origin afterwards (30 by 30, from 300, 300)
  };
  const Case cases[] = {
      {1, 100, 10.5f, 300, 10},  {1, 100, 11.5f, 300, 12}, {2, 100, 10, 300, 15},  {3, 100, 10, 300, 21},
      {4, 100.5f, 10, 100, 300}, {5, 100, 10, 105, 300},   {6, 100, 10, 111, 300}, {7, 100, 10, 300, 300},
  };
  for (const Case& c : cases) {
    EditorMachine m;
    m.Open();
    m.Draw(kShpRect, 100, 10, 141, 51);
    m.Draw(kShpRect, 300, 300, 330, 330);
    const auto ref = m.Canvas().objCol().GetObjByIndex(0);
    const auto other = m.Canvas().objCol().GetObjByIndex(1);
    ASSERT_EQ(ref->mWidth, 41);
    ASSERT_EQ(other->mWidth, 30);
    m.Drag(90, 5, 400, 400);  // band: both, the reference first
    ASSERT_EQ(m.Canvas().selOBJS().size(), 3u);
    ref->gX = c.refX;
    ref->gY = c.refY;
    const int pos = m.Canvas().UndoPos();
    const std::string before = m.Data();
    m.Canvas().AlignOBJ(c.how);
    EXPECT_EQ(other->gX, c.wantX) << c.how << " " << c.refY;
    EXPECT_EQ(other->gY, c.wantY) << c.how << " " << c.refY;
    EXPECT_EQ(ref->gX, c.refX);
    EXPECT_EQ(ref->gY, c.refY);
    EXPECT_EQ(m.Canvas().UndoPos(), pos);
    // One object selected: nothing moves.
    m.Click(600, 340);
    m.Click(110, 10);
    ASSERT_EQ(m.Canvas().selOBJS().size(), 2u);
    const std::string one = m.Data();
    m.Canvas().AlignOBJ(4);
    EXPECT_EQ(m.Data(), one);
  }
}

TEST_F(EditTest, ArrowTypesSetLineEndsAndKeepAState) {
  Draw(kShpLine, 10, 10, 60, 10);  // stays selected
  const auto line = Canvas().objCol().GetObjByIndex(0)->LineObjFromIndex(1);
  struct Case {
    int32_t type;
    bool start, end;
  };
  for (const Case c : {Case{2, false, true}, Case{3, true, false}, Case{4, true, true}, Case{1, false, false},
                       Case{9, false, false}}) {
    line->arrowStart = !c.start;
    line->arrowEnd = !c.end;
    Canvas().SetShpArrowType(c.type);
    EXPECT_EQ(line->arrowStart, c.start) << c.type;
    EXPECT_EQ(line->arrowEnd, c.end) << c.type;
  }
  Canvas().SetShpArrowType(2);
  Undo();
  EXPECT_FALSE(Canvas().objCol().GetObjByIndex(0)->LineObjFromIndex(1)->arrowEnd);
}

TEST_F(EditTest, ClearAllKeepsTheRingAndABranchCountBelowTwoIsRefused) {
  const auto states = DrawLines(2);
  Canvas().ClearAll();
  EXPECT_EQ(Canvas().objCol().objCount(), 0);
  EXPECT_EQ(Canvas().selOBJS().size(), 1u);
  Key(vk::kRight);  // nothing left to nudge
  Undo();
  EXPECT_EQ(Data(), states[1]);  // slot 1: one edit before the clearing

  EXPECT_TRUE(Canvas().SetFenZhiNum(5));
  for (int32_t bad : {1, 0, -3}) EXPECT_FALSE(Canvas().SetFenZhiNum(bad));
  EXPECT_EQ(Canvas().lFenzhiNum, 5);
}

}  // namespace
}  // namespace tarnwick::drawing

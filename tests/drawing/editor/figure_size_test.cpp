// A size picked for a whole figure: the flow diagram, a molecule drawn with the tools and an ion's
// electron formula grow as one, so arrows reach their boxes, bonds their labels and brackets
// enclose their symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/text.h"
#include "drawing/editor/FigureScale.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/frmDrawSymbol.h"
#include "platform/ui/RichTextBox.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

namespace pui = platform::ui;

struct Box {
  float left, top, right, bottom;
};

Box LabelBox(const vbdObject& o, const vbdBaseText& t) {
  const float x = o.gX + t.mStartX(), y = o.gY + t.mStartY();
  return {x, y, x + t.mWidth, y + t.mHeight};
}

// How far a point lies outside a box; 0 on or inside it.
float Outside(const Box& b, float x, float y) {
  return std::max({b.left - x, x - b.right, b.top - y, y - b.bottom, 0.f});
}

struct FigureSize : ::testing::Test, testing::EditorMachine {
  chemDraw* cd = nullptr;
  forms::EventGenerator Pen() { return On(*cd); }
  std::shared_ptr<vbdObject> Type(int32_t x, int32_t y, const char16_t* text) {
    cd->ArmTool(kShpText);
    Pen().Click(x, y);
    cd->rShow()->SetSelText(text);
    Pen().PressKey(pui::vk::kReturn);
    Pen().Pause();
    return cd->objCol().GetObjByIndex(cd->objCol().objCount() - 1);
  }
  void Draw(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Pen().Click(x1, y1);
    Pen().MoveTo(x2, y2);
    Pen().Click(x2, y2);
    Pen().Pause();
  }
  void ClickTool(pui::Form& form, int32_t index) {
    ui.Click(ui.CentreOf(*form.FindControl(u"btnShp", index)));
  }
  // A band over the whole canvas.
  void SelectAll() {
    Pen().Drag(2, 2, static_cast<int32_t>(cd->picDest().Width()) - 3,
               static_cast<int32_t>(cd->picDest().Height()) - 3);
    ASSERT_EQ(cd->selOBJS().size(), static_cast<size_t>(cd->objCol().objCount()) + 1);
  }
  ObjList All() {
    ObjList all = cd->objCol().GetAllOBJ();
    all.erase(all.begin());
    return all;
  }
  std::shared_ptr<vbdObject> Owner(const vbdBaseText& t) { return cd->objCol().GetObjByName(t.mPC); }
  // Every bond end that names a label lies on that label's box, a key point's two pixels aside.
  void ExpectBondsMeetTheirLabels(const char* when) {
    int32_t ends = 0;
    for (const auto& o : All()) {
      for (int32_t i = 1; i <= o->LineCount(); ++i) {
        const auto l = o->LineObjFromIndex(i);
        for (const bool start : {true, false}) {
          const std::u16string& name = start ? l->StartTxtName() : l->EndTxtName;
          if (name.empty()) continue;
          const auto t = o->TextObjFromName(name);
          const Box b = LabelBox(*Owner(*t), *t);
          const float x = o->gX + (start ? l->mStartX() : l->mEndx());
          const float y = o->gY + (start ? l->mStartY() : l->mEndY());
          EXPECT_LE(Outside(b, x, y), 2.f)
              << when << ": " << ToUtf8(t->Text) << " at " << x << "," << y << " box " << b.left << ","
              << b.top << "-" << b.right << "," << b.bottom;
          ++ends;
        }
      }
    }
    EXPECT_GE(ends, 6) << when;
  }
};

// The sea-salt diagram: three boxed labels and a branch whose trunk leaves the first box and
// whose two arrows end at the others' box edges.
TEST_F(FigureSize, AFlowDiagramGrowsWithItsArrowsStillAtTheirBoxes) {
  editor.Dialog(u"frmProc")->Show();
  cd = &editor.Proc()->myDraw();
  const auto sea = Type(30, 100, u"海水");
  const auto salt = Type(180, 80, u"粗盐");
  const auto brine = Type(180, 120, u"母液");
  Pen().Drag(10, 60, 250, 160);
  cd->SetShpBorder(true);
  // A boxed label's frame stands two pixels left of it and one beyond its width.
  const auto frame = [&](const std::shared_ptr<vbdObject>& o) {
    const Box b = LabelBox(*o, *o->TextObjFromIndex(1));
    return Box{b.left - 2, b.top - 2, b.right + 1, b.bottom + 1};
  };
  const auto middle = [](const Box& b) { return (b.top + b.bottom) / 2; };
  cd->bNotAotoAdSorb = true;
  cd->lFenzhiNum = 2;
  cd->ArmTool(kShpBranchLR);
  Draw(static_cast<int32_t>(std::lround(frame(sea).right)),
       static_cast<int32_t>(std::lround(middle(frame(salt)))),
       static_cast<int32_t>(std::lround(frame(salt).left)),
       static_cast<int32_t>(std::lround(middle(frame(brine)))));
  const auto branch = cd->objCol().GetObjByIndex(3);
  ASSERT_EQ(branch->shpType, kShpBranchLR);
  cd->SetShpArrowType(2);
  ASSERT_TRUE(branch->LineObjFromIndex(3)->arrowEnd);

  SelectAll();
  cd->SetFontSize(16);
  for (const auto& box : {sea, salt, brine}) EXPECT_EQ(LabelSize(*box->TextObjFromIndex(1)), 16);
  const auto trunk = branch->LineObjFromIndex(1);
  EXPECT_NEAR(branch->gX + trunk->mStartX(), frame(sea).right, 2);
  EXPECT_NEAR(branch->gY + trunk->mStartY(), middle(frame(sea)), 2);
  const struct {
    int32_t line;
    std::shared_ptr<vbdObject> box;
  } arrows[] = {{3, salt}, {4, brine}};
  for (const auto& a : arrows) {
    const auto l = branch->LineObjFromIndex(a.line);
    EXPECT_NEAR(branch->gX + l->mEndx(), frame(a.box).left, 2) << ToUtf8(a.box->TextObjFromIndex(1)->Text);
    EXPECT_NEAR(branch->gY + l->mEndY(), middle(frame(a.box)), 2) << ToUtf8(a.box->TextObjFromIndex(1)->Text);
  }
}

// Ethyl acetate drawn with the tools: a typed C, a methyl, the carbonyl oxygen, a typed O, the
// bond between them and an ethyl chain; every bond names the labels it joins.
TEST_F(FigureSize, AMoleculeDrawnWithTheToolsGrowsWithEveryBondMeetingItsLabels) {
  frmChemDrawer& dlg = Open();
  cd = &dlg.myDraw();
  pui::Form& form = dlg.form();
  const auto tool = [&](int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ClickTool(form, index);
    Draw(x1, y1, x2, y2);
  };
  ClickTool(form, 1);
  Pen().Click(150, 150);
  cd->rShow()->SetSelText(u"C");
  Pen().PressKey(pui::vk::kReturn);
  tool(6, 156, 156, 90, 156);
  tool(15, 153, 159, 153, 110);
  ClickTool(form, 1);
  Pen().Click(200, 150);
  cd->rShow()->SetSelText(u"O");
  Pen().PressKey(pui::vk::kReturn);
  tool(2, 161, 157, 199, 157);
  tool(7, 202, 156, 262, 156);
  ASSERT_EQ(cd->objCol().objCount(), 6);
  ExpectBondsMeetTheirLabels("as drawn");

  SelectAll();
  cd->SetFontSize(20);
  for (const auto& o : All()) {
    for (int32_t i = 1; i <= o->TextCount(); ++i) {
      EXPECT_EQ(LabelSize(*o->TextObjFromIndex(i)), 20) << ToUtf8(o->TextObjFromIndex(i)->Text);
    }
  }
  ExpectBondsMeetTheirLabels("at 20");
  // The chain's bonds stay level and the carbonyl upright.
  for (const auto& o : All()) {
    for (int32_t i = 1; i <= o->LineCount(); ++i) {
      const auto l = o->LineObjFromIndex(i);
      EXPECT_TRUE(l->mStartX() == l->mEndx() || l->mStartY() == l->mEndY());
    }
  }
}

// Labels picked together with no line among them are no figure: each takes the size picked where
// it stands, the small one as much as the large one.
TEST_F(FigureSize, LabelsAloneEachTakeTheSizePickedWhereTheyStand) {
  cd = &Open().myDraw();
  const auto small = Type(40, 60, u"NaOH");
  const auto large = Type(200, 140, u"KCl");
  // The second alone set to 16.
  cd->ChangeMsMode(EditMode::kIdle);
  const auto kcl = large->TextObjFromIndex(1);
  Pen().Click(static_cast<int32_t>(large->gX + kcl->mStartX() + kcl->mWidth / 2),
              static_cast<int32_t>(large->gY + kcl->mStartY() + kcl->mHeight / 2));
  ASSERT_EQ(cd->selOBJS().size(), 2u);
  cd->SetFontSize(16);
  ASSERT_EQ(LabelSize(*large->TextObjFromIndex(1)), 16);
  const float places[][2] = {{small->gX, small->gY}, {large->gX, large->gY}};

  SelectAll();
  cd->SetFontSize(12);
  EXPECT_EQ(cd->grbFontSize, 12);
  int32_t k = 0;
  for (const auto& o : {small, large}) {
    const auto label = o->TextObjFromIndex(1);
    EXPECT_EQ(LabelSize(*label), 12) << ToUtf8(label->Text);
    EXPECT_EQ(label->gFontSize, 12) << ToUtf8(label->Text);
    EXPECT_EQ(o->gX, places[k][0]) << ToUtf8(label->Text);
    EXPECT_EQ(o->gY, places[k][1]) << ToUtf8(label->Text);
    ++k;
  }
  // One step undoes it.
  Pen().PressKey('Z', pui::kCtrlMask);
  EXPECT_EQ(LabelSize(*cd->objCol().GetObjByIndex(1)->TextObjFromIndex(1)), 16);
}

// The shipped sodium chloride: Na+ and the chloride ion, its eight electrons around the symbol
// and square brackets about them.
TEST_F(FigureSize, AnIonsBracketsGrowToEncloseItsSymbolAndElectrons) {
  std::ifstream in(TARNWICK_SOURCE_DIR "/resources/adData.txt", std::ios::binary);
  std::stringstream shipped;
  shipped << in.rdbuf();
  files.WriteBytes(u"C:\\Tarnwick\\adData.txt", shipped.str());
  editor.Dialog(u"frmDrawSymbol")->ShowMode(1);
  cd = &editor.DrawSymbol()->myDrawer();
  auto* presets = editor.DrawSymbol()->presetList();
  for (int32_t i = 1; i < presets->ListCount(); ++i) {
    if (presets->GetItem(i) == u"NaCl") presets->SetListIndex(i);
  }
  ASSERT_GT(cd->objCol().objCount(), 4);
  const auto enclosed = [&](const char* when) {
    std::shared_ptr<vbdObject> ion;
    std::vector<std::shared_ptr<vbdObject>> brackets;
    for (const auto& o : All()) {
      if (o->TextCount() > 0 && o->TextObjFromIndex(1)->Text == u"Cl") ion = o;
      if (o->LineCount() == 3 && o->TextCount() == 0) brackets.push_back(o);
    }
    ASSERT_TRUE(ion) << when;
    ASSERT_EQ(brackets.size(), 2u) << when;
    std::sort(brackets.begin(), brackets.end(), [](const auto& a, const auto& b) { return a->gX < b->gX; });
    for (const auto& b : brackets) {
      EXPECT_LE(b->gY, ion->gY) << when;
      EXPECT_GE(b->gY + b->mHeight, ion->gY + ion->mHeight) << when;
    }
    EXPECT_LE(brackets[0]->gX, ion->gX) << when;
    EXPECT_GE(brackets[1]->gX, ion->gX + ion->mWidth) << when;
  };
  enclosed("as shipped");

  SelectAll();
  cd->SetFontSize(20);
  enclosed("at 20");
  for (const auto& o : All()) {
    if (o->TextCount() < 1) continue;
    const auto& t = *o->TextObjFromIndex(1);
    if (t.Text == u"Cl" || t.Text == u"Na") {
      EXPECT_EQ(LabelSize(t), 20) << ToUtf8(t.Text);
    }
  }
}

}  // namespace
}  // namespace tarnwick::drawing

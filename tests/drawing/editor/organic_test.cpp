// The organic tools: rings, brackets, the alkyl chain, the group labels and the hydrogen counts
// that follow the bonds touching them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "drawing/editor/OrganicBuilders.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

using testing::EditorMachine;
namespace pui = platform::ui;

struct OrganicTest : ::testing::Test, EditorMachine {
  OrganicTest() { Open(); }

  std::shared_ptr<vbdObject> Obj(int32_t i) {
    return Canvas().objCol().GetAllOBJ().at(static_cast<size_t>(i));
  }
  void Clear() {
    for (const auto& o : Canvas().objCol().GetAllOBJ()) {
      if (o) Canvas().objCol().DelObject(o);
    }
  }
  std::vector<std::string> Labels(const vbdObject& o) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= o.TextCount(); ++i) out.push_back(ToUtf8(o.TextObjFromIndex(i)->Text));
    return out;
  }
  void Group(const char16_t* label, bool reversed, float x1, float y1, float x2, float y2) {
    Canvas().ArmTool(kShpGroup);
    Canvas().SetAddString(label, reversed);
    Click(x1, y1);
    Move(x2, y2);
    Click(x2, y2);
  }
  void DoubleClick(int32_t x, int32_t y) { Pointer().DoubleClick(x, y); }
  // The last object drawn starts its first bond on the label at the canvas point (x, y); it is
  // then removed, for the next case.
  void ExpectNewestBondLeaves(const std::u16string& label, float x, float y) {
    const auto o = Obj(Canvas().objCol().objCount());
    const auto bond = o->LineObjFromIndex(1);
    EXPECT_EQ(bond->StartTxtName(), label);
    EXPECT_FLOAT_EQ(o->gX + bond->mStartX(), x);
    EXPECT_FLOAT_EQ(o->gY + bond->mStartY(), y);
    Canvas().objCol().DelObject(o);
  }
  // A label typed with the text tool at (x, y) and closed with Enter.
  void TypeLabel(const char16_t* text, int32_t x, int32_t y) {
    Canvas().ArmTool(kShpText);
    Click(x, y);
    Canvas().rShow()->SetSelText(text);
    Pointer().PressKey(pui::vk::kReturn);
  }
};

TEST(HydrogenCount, StaysWithinTheAtomsValenceAndLeavesOtherLabelsAlone) {
  struct Case {
    const char16_t* text;
    int32_t change;
    std::optional<std::u16string> want;
  };
  const Case cases[] = {
      {u"CH3", -1, u"CH2"}, {u"CH3", 1, u"CH3"}, {u"CH", 2, u"CH3"},   {u"C", -1, u"C"},
      {u"CH2", -2, u"C"},   {u"NH2", -2, u"N"},  {u"N", 1, u"NH"},     {u"N", 3, u"NH2"},
      {u"NH2", -1, u"NH"},  {u"H3C", 1, u"H3C"}, {u"H3C", -1, u"H2C"}, {u"H2C", -2, u"C"},
      {u"H2N", -1, u"HN"},  {u"HN", 1, u"H2N"},  {u"C2H5", -1, {}},    {u"OH", -1, {}},
      {u"Cl", -1, {}},      {u"CHO", 1, {}},     {u"OHC", 1, {}},      {u"H", 1, {}},
      {u"", 1, {}},         {u"CH9", -1, {}},    {u"NH3", -1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdjustHCountText(c.text, c.change), c.want) << ToUtf8(c.text) << " " << c.change;
  }
}

TEST(ReverseFormula, ReversesElementGroupsWithTheirDigits) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"CH3", u"H3C"}, {u"NO2", u"O2N"}, {u"CHO", u"OHC"}, {u"COOH", u"HOOC"}, {u"Cl", u"lC"}, {u"", u""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(ReverseFormula(in), out) << ToUtf8(in);
}

TEST_F(OrganicTest, BenzeneRingsStretchToTheirBoxWithThreeInnerDoubleBonds) {
  struct Case {
    int32_t tool;
    std::vector<float> xy;  // x1 y1 x2 y2 of each side, canvas pixels
    std::vector<int32_t> types;
  };
  const Case cases[] = {
      {kShpBenzeneUpright,
       {100, 115, 130, 100, 130, 100, 160, 115, 160, 115, 160, 145,
        160, 145, 130, 160, 130, 160, 100, 145, 100, 145, 100, 115},
       {23, 10, 24, 10, 23, 10}},
      {kShpBenzeneFlat,
       {115, 100, 145, 100, 145, 100, 160, 130, 160, 130, 145, 160,
        145, 160, 115, 160, 115, 160, 100, 130, 100, 130, 115, 100},
       {24, 10, 24, 10, 23, 10}},
  };
  for (const Case& c : cases) {
    Clear();
    Draw(c.tool, 100, 100, 160, 160);
    const auto o = Obj(1);
    ASSERT_EQ(o->LineCount(), 6);
    EXPECT_EQ(o->shpType, c.tool);
    for (int32_t i = 1; i <= 6; ++i) {
      const auto l = o->LineObjFromIndex(i);
      const size_t k = static_cast<size_t>(i - 1) * 4;
      EXPECT_NEAR(o->gX + l->mStartX(), c.xy[k], 0.01) << c.tool << " side " << i;
      EXPECT_NEAR(o->gY + l->mStartY(), c.xy[k + 1], 0.01) << c.tool << " side " << i;
      EXPECT_NEAR(o->gX + l->mEndx(), c.xy[k + 2], 0.01) << c.tool << " side " << i;
      EXPECT_NEAR(o->gY + l->mEndY(), c.xy[k + 3], 0.01) << c.tool << " side " << i;
      EXPECT_EQ(l->LineType(), c.types[static_cast<size_t>(i - 1)]) << c.tool << " side " << i;
    }
  }
}

TEST_F(OrganicTest, PolymerBracketsAndTheRightOnesCountFollowsTheLowerSerif) {
  Draw(kShpPolymerLeft, 100, 100, 130, 160);
  Draw(kShpPolymerRight, 200, 100, 230, 160);
  const auto left = Obj(1), right = Obj(2);
  ASSERT_EQ(left->LineCount(), 4);
  EXPECT_EQ(left->TextCount(), 0);
  // The stroke at a third of the width on the left, two thirds on the right.
  EXPECT_NEAR(left->gX + left->LineObjFromIndex(2)->mStartX(), 110, 0.01);
  ASSERT_EQ(right->LineCount(), 4);
  EXPECT_NEAR(right->gX + right->LineObjFromIndex(2)->mStartX(), 220, 0.01);
  ASSERT_EQ(Labels(*right), std::vector<std::string>{"n"});
  const auto n = right->TextObjFromIndex(1);
  const auto serif = right->LineObjFromIndex(3);
  EXPECT_NEAR(n->mStartX(), serif->mEndx() + 2, 0.01);
  EXPECT_NEAR(n->mStartY() + n->mHeight, serif->mEndY(), 0.01);
}

TEST_F(OrganicTest, AlkylChainGrowsByUnitsAndEndsInCH3OrABareBond) {
  // The unit is one bond and one CH2 label.
  Draw(kShpAlkyl, 100, 100, 300, 100);
  const float u = Obj(1)->TextObjFromIndex(1)->mWidth + 12;
  ASSERT_GT(u, 12);
  struct Case {
    float length;
    std::vector<std::string> labels;
    int32_t bonds;
  };
  const Case cases[] = {
      {10, {}, 1},
      {u - 1, {"CH3"}, 1},
      {u + 5, {"CH2"}, 2},
      {u + 13, {"CH2", "CH3"}, 2},
      {3 * u + 13, {"CH2", "CH2", "CH2", "CH3"}, 4},
  };
  for (const Case& c : cases) {
    for (const int dir : {1, -1}) {
      Clear();
      Draw(kShpAlkyl, 300, 100, 300 + dir * std::round(c.length), 103);
      const auto o = Obj(1);
      EXPECT_EQ(Labels(*o), c.labels) << c.length << " dir " << dir;
      EXPECT_EQ(o->LineCount(), c.bonds) << c.length << " dir " << dir;
      // Every bond lies on the press point's row and a second bond that ends at a label starts at the first
      // one.
      for (int32_t i = 1; i <= o->LineCount(); ++i)
        EXPECT_FLOAT_EQ(o->LineObjFromIndex(i)->mStartY(), o->LineObjFromIndex(i)->mEndY());
      if (o->TextCount() >= 2) {
        EXPECT_EQ(o->LineObjFromIndex(2)->StartTxtName(), o->TextObjFromIndex(1)->mName);
      }
    }
  }
  // Vertical: a drag mostly downwards builds the chain on the press point's column.
  Clear();
  Draw(kShpAlkyl, 300, 100, 302, 100 + 120);
  const auto v = Obj(1);
  for (int32_t i = 1; i <= v->LineCount(); ++i)
    EXPECT_FLOAT_EQ(v->LineObjFromIndex(i)->mStartX(), v->LineObjFromIndex(i)->mEndx());
}

TEST_F(OrganicTest, MethylGroupReadsCH3ToTheRightAndH3CToTheLeft) {
  Group(u"CH3", true, 200, 100, 260, 102);  // slope below 15 degrees: level
  Group(u"CH3", true, 200, 200, 140, 200);
  const auto right = Obj(1), left = Obj(2);
  ASSERT_EQ(Labels(*right), std::vector<std::string>{"CH3"});
  ASSERT_EQ(Labels(*left), std::vector<std::string>{"H3C"});
  const auto rb = right->LineObjFromIndex(1);
  const auto rl = right->TextObjFromIndex(1);
  EXPECT_FLOAT_EQ(rb->mEndY(), rb->mStartY());
  EXPECT_FLOAT_EQ(right->gX + rl->mStartX(), 260);
  EXPECT_EQ(rb->EndTxtName, rl->mName);
  EXPECT_EQ(rb->LineType(), 10);
  const auto ll = left->TextObjFromIndex(1);
  EXPECT_FLOAT_EQ(left->gX + ll->mStartX() + ll->mWidth + 2, 140);
  // The oxygen tool draws a double bond without a centre line.
  Group(u"O", false, 300, 300, 360, 300);
  EXPECT_EQ(Obj(3)->LineObjFromIndex(1)->LineType(), 22);
}

TEST_F(OrganicTest, GroupLabelSitsByAngleClass) {
  struct Case {
    float dx, dy;
    bool vertical, level;
  };
  const Case cases[] = {
      {100, 26, false, true}, {100, 27, false, false}, {70, 262, true, false}, {0, -60, true, false}};
  for (const Case& c : cases) {
    Clear();
    Group(u"OH", true, 200, 80, 200 + c.dx, 80 + c.dy);
    const auto o = Obj(1);
    const auto b = o->LineObjFromIndex(1);
    EXPECT_EQ(b->mEndx() == b->mStartX(), c.vertical) << c.dx << "," << c.dy;
    EXPECT_EQ(b->mEndY() == b->mStartY(), c.level) << c.dx << "," << c.dy;
  }
}

TEST_F(OrganicTest, DoubleClickCyclesABondAndItsLabelsHydrogensFollow) {
  Group(u"CH3", true, 100, 100, 160, 100);
  const auto o = Obj(1);
  const auto bond = o->LineObjFromIndex(1);
  const std::pair<int32_t, const char*> steps[] = {{22, "CH2"}, {31, "CH"}, {10, "CH3"}, {22, "CH2"}};
  for (const auto& [type, label] : steps) {
    DoubleClick(120, 100);  // on the bond, clear of the label
    EXPECT_EQ(bond->LineType(), type);
    EXPECT_EQ(Labels(*o), std::vector<std::string>{label}) << type;
  }
  // A free line runs through every form.
  Draw(kShpLine, 100, 300, 200, 300);
  const auto line = Obj(2)->LineObjFromIndex(1);
  std::vector<int32_t> seen;
  for (int i = 0; i < 6; ++i) {
    DoubleClick(150, 300);
    seen.push_back(line->LineType());
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{20, 21, 30, 22, 31, 10}));
}

TEST_F(OrganicTest, AHydrogenRewriteKeepsTheLabelsOtherFormats) {
  Group(u"CH3", true, 100, 100, 160, 100);
  const auto label = Obj(1)->TextObjFromIndex(1);
  // The teacher made the label red, bold and 14 points.
  pui::RichTextBox& box = *Canvas().rBase();
  box.SetText(u"CH3");
  box.SetSelStart(0);
  box.SetSelLength(3);
  box.SetSelBold(true);
  box.SetSelColor(0x0000FF);
  box.SetSelFontSize(14);
  box.SetSelStart(2);
  box.SetSelLength(1);
  box.SetSelCharOffset(-10);
  box.SetSelFontSize(12);
  label->set_RTF(box.TextRTF());
  for (const auto& [type, text] : {std::pair{22, "CH2"}, {31, "CH"}, {10, "CH3"}}) {
    DoubleClick(120, 100);
    ASSERT_EQ(ToUtf8(label->Text), text) << type;
    box.SetTextRTF(label->RTF());
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int32_t>(box.Text().size()));
    EXPECT_EQ(box.SelBold(), true) << text;
    EXPECT_EQ(box.SelColor(), platform::ColorRef{0x0000FF}) << text;
    box.SetSelLength(2);
    EXPECT_EQ(box.SelFontSize(), 14.0) << text;
    if (box.Text().size() == 3) {
      box.SetSelStart(2);
      box.SetSelLength(1);
      EXPECT_LT(box.SelCharOffset().value_or(0), 0) << text;
      // The count replaced keeps its size; one written anew is 0.9 of the letters' (in half points).
      EXPECT_NEAR(box.SelFontSize().value_or(0), type == 22 ? 12.0 : 12.6, 0.11) << text;
    }
  }
}

TEST_F(OrganicTest, AGroupStartedOnALabelTakesOneOfItsHydrogens) {
  Group(u"CH3", true, 100, 100, 160, 100);
  const auto first = Obj(1);
  const auto label = first->TextObjFromIndex(1);
  const float cx = first->gX + label->mStartX() + label->mWidth / 2;
  const float cy = first->gY + label->mStartY() + label->mHeight / 2;
  Group(u"OH", true, cx + 2, cy, cx + 20, cy - 60);
  EXPECT_EQ(ToUtf8(label->Text), "CH2");
  EXPECT_EQ(label->AnchorOBJ, Obj(2)->mName);
  const auto bond = Obj(2)->LineObjFromIndex(1);
  EXPECT_EQ(bond->StartTxtName(), label->mName);
  // Drawn upward, the bond starts at the label's top key point, over its first letter.
  EXPECT_FLOAT_EQ(Obj(2)->gX + bond->mStartX(), first->gX + label->mStartX() + label->mFirstCharPos + 2);
  EXPECT_FLOAT_EQ(Obj(2)->gY + bond->mStartY(), first->gY + label->mStartY());
  // The new bond turned double gives back nothing and takes one more.
  DoubleClick(Obj(2)->gX + (bond->mStartX() + bond->mEndx()) / 2,
              Obj(2)->gY + (bond->mStartY() + bond->mEndY()) / 2);
  EXPECT_EQ(ToUtf8(label->Text), "CH");
}

TEST_F(OrganicTest, TypedLabelsKeepTheirCountAndBondsStartAtTheNearerEdge) {
  // Ethanol as a teacher draws it: "CH2" typed, a methyl pressed on its left half and dragged
  // left, a hydroxyl pressed on its right half and dragged right.
  Canvas().ArmTool(kShpText);
  Click(200, 100);
  Canvas().rShow()->SetSelText(u"CH");
  Canvas().rShow()->SetSelText(u"2");
  Pointer().PressKey(pui::vk::kReturn);
  const auto typed = Obj(1);
  const auto ch2 = typed->TextObjFromIndex(1);
  const float left = typed->gX + ch2->mStartX(), right = left + ch2->mWidth + 1;
  const float mid = typed->gY + ch2->mStartY() + ch2->mHeight / 2;
  // The hydroxyl pressed right on the typed label's right-middle key point, which reaches it.
  Group(u"CH3", true, left + 3, mid + 2, left - 60, mid);
  Group(u"OH", true, right, mid, right + 60, mid);
  EXPECT_EQ(ToUtf8(ch2->Text), "CH2");
  const auto methyl = Obj(2), hydroxyl = Obj(3);
  EXPECT_EQ(Labels(*methyl), std::vector<std::string>{"H3C"});
  EXPECT_EQ(Labels(*hydroxyl), std::vector<std::string>{"OH"});
  const auto b1 = methyl->LineObjFromIndex(1), b2 = hydroxyl->LineObjFromIndex(1);
  EXPECT_EQ(b1->StartTxtName(), ch2->mName);
  EXPECT_EQ(b2->StartTxtName(), ch2->mName);
  EXPECT_FLOAT_EQ(methyl->gX + b1->mStartX(), left);
  EXPECT_FLOAT_EQ(hydroxyl->gX + b2->mStartX(), right);
  EXPECT_FLOAT_EQ(hydroxyl->gY + b2->mStartY(), mid);
  // A bond cycled on a typed label leaves its count alone too.
  DoubleClick(hydroxyl->gX + (b2->mStartX() + b2->mEndx()) / 2, mid);
  EXPECT_EQ(b2->LineType(), 22);
  EXPECT_EQ(ToUtf8(ch2->Text), "CH2");
  // Pressed high on the label's right half, clear of the bonds, and drawn upward, a group runs
  // from the top key point.
  const float top = typed->gY + ch2->mStartY() + 1;
  Group(u"OH", true, right - 6, top, right + 10, top - 60);
  EXPECT_EQ(Obj(4)->LineObjFromIndex(1)->StartTxtName(), ch2->mName);
  EXPECT_FLOAT_EQ(Obj(4)->gX + Obj(4)->LineObjFromIndex(1)->mStartX(), left + ch2->mFirstCharPos + 2);
  EXPECT_FLOAT_EQ(Obj(4)->gY + Obj(4)->LineObjFromIndex(1)->mStartY(), top - 1);
}

// A bond started on a label leaves the one of its four key points nearest the bond's other end,
// chosen again at every move, wherever on the label it was pressed: it never crosses its label.
TEST_F(OrganicTest, ABondStartedOnALabelLeavesTheKeyPointNearestItsOtherEnd) {
  TypeLabel(u"C", 200, 100);
  const auto typed = Obj(1);
  const auto c = typed->TextObjFromIndex(1);
  const float x = typed->gX + c->mStartX(), y = typed->gY + c->mStartY();
  const float w = c->mWidth, h = c->mHeight, f = c->mFirstCharPos;
  const float left = x + 1, right = x + w - 1, mid = y + h / 2;
  struct Key {
    float x, y;
  };
  const Key leftMid{x, mid}, rightMid{x + w + 1, mid}, top{x + f + 2, y}, bottom{x + f + 2, y + h};
  const struct {
    const char* name;
    float pressX, pressY;  // on the label, on the half away from where the bond goes
    std::vector<Key> moves;
    Key start;
  } cases[] = {
      {"right", left, mid, {{x + 80, mid}}, rightMid},
      {"left", right, mid, {{x - 80, mid}}, leftMid},
      {"up", left, y + h - 1, {{x + f + 2, y - 60}}, top},
      {"down", right, y + 1, {{x + f + 12, y + h + 60}}, bottom},
      {"right, then up", left, mid, {{x + 80, mid}, {x + 40, mid}, {x + f + 2, y - 60}}, top},
  };
  for (const char16_t* tool : {u"O", u"OH"}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(k.name) + " " + ToUtf8(tool));
      Canvas().ArmTool(kShpGroup);
      Canvas().SetAddString(tool, true);
      Click(k.pressX, k.pressY);
      for (const Key& m : k.moves) Move(m.x, m.y);
      Click(k.moves.back().x, k.moves.back().y);
      Pointer().Pause();
      ExpectNewestBondLeaves(c->mName, k.start.x, k.start.y);
    }
  }
  // A chain leaves the side it runs to.
  const struct {
    const char* name;
    float pressX, pressY, toX, toY;
    Key start;
  } chains[] = {
      {"right", left, mid, x + 150, mid, rightMid},
      {"down", left, y + 1, x + f + 2, y + 150, bottom},
  };
  for (const auto& k : chains) {
    SCOPED_TRACE(k.name);
    Canvas().ArmTool(kShpAlkyl);
    Click(k.pressX, k.pressY);
    Move(k.toX, k.toY);
    Click(k.toX, k.toY);
    Pointer().Pause();
    ExpectNewestBondLeaves(c->mName, k.start.x, k.start.y);
  }
}

// Drawn, a C=O made upward from the lower half of a typed C stands on the C's top and adds not
// one pixel within the letter's box: the bond does not run through the letter.
TEST_F(OrganicTest, ACarbonylDrawnUpwardLeavesTheLetterUntouched) {
  TypeLabel(u"C", 200, 100);
  Click(20, 20);  // finishes the text tool
  Pointer().Pause();
  Click(20, 20);  // off the drawing: no handles on the canvas
  const auto typed = Obj(1);
  const auto c = typed->TextObjFromIndex(1);
  const int32_t x = static_cast<int32_t>(typed->gX + c->mStartX()),
                y = static_cast<int32_t>(typed->gY + c->mStartY());
  const int32_t w = static_cast<int32_t>(c->mWidth), h = static_cast<int32_t>(c->mHeight);
  const auto box = [&] {
    std::vector<uint32_t> px;
    const platform::Surface& s = Canvas().picDest().surface();
    // Within its edges: the bond meets the box's top row, where its key point lies.
    for (int32_t yy = y + 1; yy < y + h; ++yy)
      for (int32_t xx = x + 1; xx < x + w; ++xx) px.push_back(s.GetPixel(xx, yy));
    return px;
  };
  const std::vector<uint32_t> letter = box();
  Group(u"O", false, x + w / 2, y + h - 2, x + w / 2, y - 50);
  Pointer().Pause();
  Click(20, 20);
  EXPECT_EQ(box(), letter);
  // The bond's two strokes stand just above the letter, on either side of its middle.
  const platform::Surface& s = Canvas().picDest().surface();
  const int32_t kx = static_cast<int32_t>(typed->gX + c->mStartX() + c->mFirstCharPos + 2);
  int32_t dark = 0;
  for (int32_t xx = kx - 4; xx <= kx + 4; ++xx) dark += s.GetPixel(xx, y - 3) != 0xFFFFFFu ? 1 : 0;
  EXPECT_GE(dark, 2);
}

// Pressed where another bond already starts on a label, a bond starts on that label too.
TEST_F(OrganicTest, ABondPressedWhereAnotherStartsOnALabelIsLinkedToTheLabel) {
  TypeLabel(u"C", 200, 100);
  const auto typed = Obj(1);
  const auto c = typed->TextObjFromIndex(1);
  const float rx = typed->gX + c->mStartX() + c->mWidth + 1, mid = typed->gY + c->mStartY() + c->mHeight / 2;
  Group(u"OH", true, rx, mid, rx + 60, mid);
  ASSERT_EQ(Obj(2)->LineObjFromIndex(1)->StartTxtName(), c->mName);
  Pointer().Pause();
  Group(u"CH3", true, rx, mid, rx + 40, mid + 50);
  EXPECT_EQ(Obj(3)->LineObjFromIndex(1)->StartTxtName(), c->mName);
  EXPECT_EQ(c->AnchorOBJ, Obj(3)->mName);
}

TEST_F(OrganicTest, AChainBuildsInTheWorkBoxAndKeepsItsStartLink) {
  Group(u"CH3", false, 100, 100, 160, 100);
  Group(u"OH", false, 300, 250, 360, 250);
  const auto group = Obj(1);
  const auto label = group->TextObjFromIndex(1);
  Canvas().ArmTool(kShpAlkyl);
  const float x = group->gX + label->mStartX() + label->mWidth - 2;
  const float y = group->gY + label->mStartY() + label->mHeight / 2;
  Click(x, y);
  Move(x + 150, y);
  Click(x + 150, y);
  const auto chain = Obj(3);
  ASSERT_GE(chain->LineCount(), 2);
  EXPECT_EQ(chain->LineObjFromIndex(1)->StartTxtName(), label->mName);
}

TEST_F(OrganicTest, AChainClosesUpWhenOneOfItsLabelsNarrows) {
  for (const int dir : {1, -1}) {
    Clear();
    Draw(kShpAlkyl, 300, 100, 300 + dir * 130, 100);
    const auto chain = Obj(1);
    ASSERT_GE(chain->TextCount(), 3) << dir;
    const auto first = chain->TextObjFromIndex(1);
    // A group started on the first CH2 takes a hydrogen: CH is narrower.
    const float cx = chain->gX + first->mStartX() + first->mWidth / 2;
    const float cy = chain->gY + first->mStartY() + first->mHeight / 2;
    Group(u"OH", true, cx, cy, cx, cy - 60);
    ASSERT_EQ(ToUtf8(first->Text), "CH") << dir;
    // The next bond still starts at the label's edge, whichever way the chain runs.
    const auto bond2 = chain->LineObjFromIndex(2);
    const float edge = dir > 0 ? chain->gX + first->mStartX() + first->mWidth : chain->gX + first->mStartX();
    EXPECT_NEAR(chain->gX + bond2->mStartX(), edge, 0.5) << dir;
  }
}

}  // namespace
}  // namespace tarnwick::drawing

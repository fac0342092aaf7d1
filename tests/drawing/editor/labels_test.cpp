// The in-place label editor: opening, the automatic lowering of digits, the format buttons, the
// size list, Enter, and the text rules behind them.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "drawing/editor/LabelText.h"
#include "drawing/model/PictureMarker.h"
#include "drawing/model/vbdObjectCol.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/RichTextBox.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

using testing::EditorMachine;
namespace pui = platform::ui;

TEST(CleanParagraphs, RemovesRunsOfParagraphMarksAndNothingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\\rtf1 H\\par\\par }", "{\\rtf1 H}"},
      {"{\\rtf1 H\\par \\par\r\n\\par x}", "{\\rtf1 Hx}"},
      {"{\\rtf1 H\\par x}", "{\\rtf1 H\\par x}"},                   // one mark stays
      {"{\\rtf1 \\pard para\\par\\par }", "{\\rtf1 \\pard para}"},  // the letters p, a, r stay
      {"{\\rtf1 a\\pard\\pard b}", "{\\rtf1 a\\pard\\pard b}"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CleanParagraphs(in), out) << in;
}

TEST(ParseFontSize, KeepsSizesWithinOneTo200AndIgnoresText) {
  const std::pair<const char16_t*, std::optional<float>> cases[] = {
      {u"14", 14.f}, {u"10.5", 10.5f},    {u"1e6", 200.f},        {u"0", 1.f},
      {u"-5", 1.f},  {u"", std::nullopt}, {u"abc", std::nullopt}, {u"12pt", std::nullopt}};
  for (const auto& [in, out] : cases) EXPECT_EQ(ParseFontSize(in), out) << ToUtf8(in);
}

struct LabelEditorTest : ::testing::Test, EditorMachine {
  LabelEditorTest() { Open(); }
  pui::RichTextBox& Box() { return *Canvas().rShow(); }
  void Type(std::u16string_view text) {
    for (char16_t c : text) Box().SetSelText(std::u16string(1, c));
  }
  // The key goes to the editing box, which has the focus while the editor is open.
  void Enter(int16_t shift = 0) { Pointer().PressKey(pui::vk::kReturn, shift); }
  std::shared_ptr<vbdBaseText> OnlyLabel() {
    const auto objs = Canvas().objCol().GetAllOBJ();
    for (const auto& o : objs) {
      if (o && o->TextCount() > 0) return o->TextObjFromIndex(1);
    }
    return nullptr;
  }
  // A click on one of the editor's format buttons, in the middle of its place on the editor's
  // panel (as chemDraw.form has them).
  static constexpr int32_t kSup = 113, kClear = 135;
  void Format(int32_t x) { forms::EventGenerator(ui, Canvas().picFontSize()).Click(x, 12); }
  // A double-click on the middle of an object's first label, which opens the editor on it.
  void DoubleClickLabel(const vbdObject& o) {
    const auto label = o.TextObjFromIndex(1);
    Pointer().DoubleClick(o.gX + label->mStartX() + label->mWidth / 2,
                          o.gY + label->mStartY() + label->mHeight / 2);
  }
  // The offsets of a label's characters: '_' lowered, '^' raised, '.' on the base line.
  std::string Shape(const vbdBaseText& t) {
    std::string out;
    for (const TextRun& r : t.Runs()) {
      out += std::string(r.runText.size(), r.charOffset < 0 ? '_' : r.charOffset > 0 ? '^' : '.');
    }
    return out;
  }
};

TEST_F(LabelEditorTest, TextToolTypesH2SO4WithItsDigitsLoweredAndEnterStoresIt) {
  int drawOver = 0;
  const auto sub = Canvas().DrawOver.Subscribe([&] { ++drawOver; });
  Canvas().ArmTool(kShpText);
  Click(120, 80);
  ASSERT_TRUE(Canvas().picFontSize().Visible());
  EXPECT_DOUBLE_EQ(Canvas().picFontSize().Left(), 120);
  Type(u"H2SO4");
  Enter(pui::kCtrlMask);  // Ctrl+Enter does not commit
  EXPECT_TRUE(Canvas().picFontSize().Visible());
  Enter();
  EXPECT_FALSE(Canvas().picFontSize().Visible());
  const auto label = OnlyLabel();
  ASSERT_TRUE(label);
  EXPECT_EQ(ToUtf8(label->Text), "H2SO4");
  EXPECT_EQ(Shape(*label), "._.._");
  EXPECT_EQ(drawOver, 1);

  // Reopened by double-click, resized to 14 in its list and committed with Shift+Enter.
  DoubleClickLabel(*Canvas().objCol().GetObjByName(label->mPC));
  ASSERT_TRUE(Canvas().picFontSize().Visible());
  EXPECT_EQ(ToUtf8(Canvas().cbFontSize().Text()), "10");
  Canvas().cbFontSize().SetListIndex(6);  // "14"
  Enter(pui::kShiftMask);
  EXPECT_FLOAT_EQ(label->gFontSize, 14);
  EXPECT_EQ(Shape(*label), "._.._");
  ASSERT_FALSE(label->Runs().empty());
  EXPECT_FLOAT_EQ(label->Runs().front().fontSize, 14);
}

// The data string keeps no label size: a label read back takes it from its own text, so what is
// typed into it after a double-click matches it, and Enter keeps it.
TEST_F(LabelEditorTest, ALabelReadBackKeepsItsSizeWhenRetyped) {
  Canvas().ArmTool(kShpText);
  Click(120, 80);
  Type(u"Na");
  Canvas().cbFontSize().SetListIndex(8);  // "20"
  Enter();
  ASSERT_FLOAT_EQ(OnlyLabel()->gFontSize, 20);
  const std::u16string sent = Canvas().GetDataString();
  Canvas().CreateObjByString(MakeEnvelope(u"", sent));
  const auto read = OnlyLabel();
  ASSERT_TRUE(read);
  EXPECT_FLOAT_EQ(read->gFontSize, 20);

  DoubleClickLabel(*Canvas().objCol().GetObjByName(read->mPC));
  ASSERT_TRUE(Canvas().picFontSize().Visible());
  EXPECT_EQ(ToUtf8(Canvas().cbFontSize().Text()), "20");
  Type(u"Cl");
  Enter();
  const auto label = OnlyLabel();
  EXPECT_EQ(ToUtf8(label->Text), "NaCl");
  EXPECT_FLOAT_EQ(label->gFontSize, 20);
  for (const TextRun& run : label->Runs()) EXPECT_FLOAT_EQ(run.fontSize, 20) << ToUtf8(run.runText);
}

TEST_F(LabelEditorTest, TheEditorOpensWholeInsideTheCanvasNearItsEdgesAndTheLabelStaysWhereClicked) {
  auto& dest = Canvas().picDest();
  auto& panel = Canvas().picFontSize();
  const float w = static_cast<float>(dest.ScaleWidth()), h = static_cast<float>(dest.ScaleHeight());
  Canvas().ArmTool(kShpText);
  Click(w - 30, h - 10);  // left of the size grip
  ASSERT_TRUE(panel.Visible());
  EXPECT_DOUBLE_EQ(panel.Left() + panel.Width(), w);
  EXPECT_DOUBLE_EQ(panel.Top() + panel.Height(), h);
  Type(u"O2");
  Enter();
  const auto label = OnlyLabel();
  ASSERT_TRUE(label);
  const auto o = Canvas().objCol().GetObjByName(label->mPC);
  EXPECT_FLOAT_EQ(o->gX, w - 30);
  EXPECT_FLOAT_EQ(o->gY, h - 10);
}

TEST_F(LabelEditorTest, EnterOnALabelWhoseObjectWentAwayClosesTheEditorAndLosesNothingElse) {
  Canvas().SetAddString(u"CH3", true);
  Draw(kShpGroup, 100, 100, 160, 100);
  Draw(kShpRect, 300, 100, 340, 140);
  const auto group = Canvas().objCol().GetAllOBJ()[1];
  DoubleClickLabel(*group);
  ASSERT_TRUE(Canvas().picFontSize().Visible());
  Canvas().objCol().DelObject(group);
  EXPECT_NO_THROW(Enter());
  EXPECT_FALSE(Canvas().picFontSize().Visible());
  EXPECT_EQ(Canvas().objCol().objCount(), 1);
}

TEST_F(LabelEditorTest, ACountAfterALetterOrBracketIsLoweredWithAllItsDigitsAndTheButtonsFormatTheSelection) {
  struct Case {
    const char16_t* typed;
    const char* shape;
  };
  const Case cases[] = {
      {u"H22", ".__"},   {u"2H", ".."},           {u"C 2", "..."},         {u"氢2", ".."},
      {u"Fe3", ".._"},   {u"C6H12O6", "._.__._"}, {u"Al(OH)3", "......_"}, {u"Cu（OH）2", "......_"},
      {u"2H2O", ".._."}, {u"H2O 12", "._...."},
  };
  Canvas().ArmTool(kShpText);
  Click(100, 100);
  ASSERT_TRUE(Canvas().picFontSize().Visible());
  for (const Case& c : cases) {
    Box().SetText(u"");
    Type(c.typed);
    std::string shape;
    for (int32_t i = 0; i < static_cast<int32_t>(Box().Text().size()); ++i) {
      Box().SetSelStart(i);
      Box().SetSelLength(1);
      const int32_t off = Box().SelCharOffset().value_or(0);
      shape += off < 0 ? '_' : off > 0 ? '^' : '.';
    }
    EXPECT_EQ(shape, c.shape) << ToUtf8(c.typed);
  }
  Box().SetText(u"Na+");
  Box().SetSelStart(2);
  Box().SetSelLength(1);
  Format(kSup);
  EXPECT_GT(Box().SelCharOffset().value_or(0), 0);
  Format(kClear);
  EXPECT_EQ(Box().SelCharOffset().value_or(-1), 0);
}

TEST_F(LabelEditorTest, ChargesTypedAfterRaisingStayRaised) {
  // Typed, with the raise button pressed where the charge begins: the count still lowers.
  const struct {
    const char16_t* before;
    const char16_t* raised;
    const char* shape;
  } cases[] = {{u"Fe", u"3+", "..^^"}, {u"SO4", u"2-", ".._^^"}, {u"Na", u"+", "..^"}, {u"H2O", u"", "._."}};
  for (const auto& c : cases) {
    Canvas().ArmTool(kShpText);
    Click(100, 100);
    Type(c.before);
    Format(kSup);
    Type(c.raised);
    Enter();
    Click(400, 300);
    const auto label = Canvas().objCol().GetAllOBJ().back()->TextObjFromIndex(1);
    EXPECT_EQ(Shape(*label), c.shape) << ToUtf8(c.before);
    Canvas().ClearAll();
  }
}

TEST_F(LabelEditorTest, AToolChangeStoresTypedTextAndDropsAnEmptyLabel) {
  Canvas().ArmTool(kShpText);
  Click(100, 100);
  Type(u"NaOH");
  Canvas().ArmTool(kShpLine);  // another tool, the label still open
  EXPECT_FALSE(Canvas().picFontSize().Visible());
  ASSERT_TRUE(OnlyLabel());
  EXPECT_EQ(ToUtf8(OnlyLabel()->Text), "NaOH");
  const std::string stored = Data();
  Canvas().ArmTool(kShpText);
  Click(300, 100);
  Canvas().ArmTool(kShpText);
  EXPECT_FALSE(Canvas().picFontSize().Visible());
  EXPECT_EQ(Data(), stored);  // no empty label, no empty object
  // Enter with nothing typed drops the new label too.
  Click(300, 200);
  Enter();
  EXPECT_FALSE(Canvas().picFontSize().Visible());
  EXPECT_EQ(Data(), stored);
  // A label reopened and emptied keeps what it had.
  const auto o = Canvas().objCol().GetObjByIndex(0);
  DoubleClickLabel(*o);
  ASSERT_TRUE(Canvas().picFontSize().Visible());
  Box().SetText(u"");
  Canvas().ArmTool(kShpText);
  EXPECT_EQ(Data(), stored);
}

// Text typed into a label opened again stands on the base line at the label's size, whatever its
// last character was; the raise button still raises what follows.
TEST_F(LabelEditorTest, TextTypedIntoAnOpenedLabelStartsOnTheBaseLine) {
  Canvas().ArmTool(kShpText);
  Click(120, 80);
  Type(u"CH3");
  Enter();
  const auto label = OnlyLabel();
  ASSERT_TRUE(label);
  ASSERT_EQ(Shape(*label), ".._");
  DoubleClickLabel(*Canvas().objCol().GetObjByName(label->mPC));
  ASSERT_TRUE(Canvas().picFontSize().Visible());
  Type(u"OH");
  Format(kSup);
  Type(u"+");
  Enter();
  EXPECT_EQ(ToUtf8(label->Text), "CH3OH+");
  EXPECT_EQ(Shape(*label), ".._..^");
  ASSERT_GE(label->Runs().size(), 3u);
  EXPECT_FLOAT_EQ(label->Runs()[2].fontSize, label->Runs()[0].fontSize);
}

// After Enter the keys act on the drawing at once: Delete removes the selection, Ctrl+Z undoes.
TEST_F(LabelEditorTest, AfterEnterTheKeysGoToTheCanvas) {
  Canvas().ArmTool(kShpText);
  Click(120, 80);
  Type(u"NaCl");
  Enter();
  ASSERT_EQ(Canvas().objCol().objCount(), 1);
  DoubleClickLabel(*Canvas().objCol().GetAllOBJ()[1]);
  ASSERT_TRUE(Canvas().picFontSize().Visible());
  Type(u"2");
  Enter();
  ASSERT_EQ(ToUtf8(OnlyLabel()->Text), "NaCl2");
  Pointer().PressKey(pui::vk::kDelete);
  EXPECT_EQ(Canvas().objCol().objCount(), 0);
  Pointer().PressKey('Z', pui::kCtrlMask);
  ASSERT_EQ(Canvas().objCol().objCount(), 1);
  EXPECT_EQ(ToUtf8(OnlyLabel()->Text), "NaCl2");
}

TEST_F(LabelEditorTest, TheDialogsSizeListResizesSelectedLabelsAndSetsTheBaseSize) {
  Canvas().ArmTool(kShpText);
  Click(120, 80);
  Type(u"CH3");
  Enter();
  Click(400, 300);  // ends the text tool
  Canvas().SetAddString(u"OH", true);
  Draw(kShpGroup, 100, 200, 160, 200);
  const auto objs = Canvas().objCol().GetAllOBJ();
  const auto text = objs[1]->TextObjFromIndex(1), group = objs[2]->TextObjFromIndex(1);
  // Select both with a band.
  Pointer().Press(20, 20);
  Pointer().MoveTo(600, 350);
  Pointer().Release(600, 350);
  ASSERT_EQ(Canvas().selOBJS().size(), 3u);
  const float before = text->mWidth;
  // The dialog's list, as a teacher picks from it.
  pui::ComboBox* sizes = nullptr;
  for (pui::Window* w : editor.ChemDrawer()->form().FindControl(u"Frame1")->Children()) {
    if (w->Name() == u"cbFontSize") sizes = dynamic_cast<pui::ComboBox*>(w);
  }
  ASSERT_TRUE(sizes);
  sizes->SetListIndex(4);  // "20"
  EXPECT_FLOAT_EQ(Canvas().grbFontSize, 20);
  EXPECT_FLOAT_EQ(text->gFontSize, 20);
  EXPECT_EQ(Shape(*text), ".._");
  EXPECT_GT(text->mWidth, before);
  // Picked with others, a group's label grows with them.
  EXPECT_FLOAT_EQ(group->gFontSize, 20);
  Canvas().SetFontSize(1e6f);
  EXPECT_FLOAT_EQ(Canvas().grbFontSize, 200);
  // Each size kept a state: one undo gives the labels at 20 back (undo rebuilds every object).
  Canvas().rec2Last();
  int texts = 0;
  for (const auto& o : Canvas().objCol().GetAllOBJ()) {
    if (!o || o->shpType != kShpText) continue;
    ++texts;
    EXPECT_FLOAT_EQ(o->TextObjFromIndex(1)->gFontSize, 20);
  }
  EXPECT_EQ(texts, 1);
}

}  // namespace
}  // namespace tarnwick::drawing

// The exam-paper tool: its texts, and the window that writes them at the caret.
#include "commands/PaperText.h"
#include "commands/frmPaperSetting.h"
#include "tests/commands/CommandFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;

// Each case multiplies count by score into the total, while count and score stay in the heading as
// typed. Text that reads as no number gives a total of 0, as "八" and "" do. The separator the
// format does not use for decimals is skipped as a thousands mark: "1,5" with `point` reads as 15,
// so 3 × 15 = 45. A total as large as 10^10 is written in exponent form.
TEST(PaperText, TheHeadingCarriesTheTypedTextsAndTheComputedTotal) {
  const NumberFormat point;
  const NumberFormat comma{u",", u"."};
  struct Case {
    const char16_t *count, *score;
    // A reference: the cases point at `point` and `comma`, so both must outlive `cases`.
    const NumberFormat& format;
    const char16_t* heading;
  };
  const Case cases[] = {
      {u"8", u"4", point, u"一、单项选择题(本题共8题，每题4分，共32分)"},
      {u"10", u"2.5", point, u"一、单项选择题(本题共10题，每题2.5分，共25分)"},
      {u"3", u"1.5", point, u"一、单项选择题(本题共3题，每题1.5分，共4.5分)"},
      {u"八", u"4", point, u"一、单项选择题(本题共八题，每题4分，共0分)"},
      {u"", u"4", point, u"一、单项选择题(本题共题，每题4分，共0分)"},
      {u" 3 ", u"0.1", point, u"一、单项选择题(本题共 3 题，每题0.1分，共0.3分)"},
      // Thousands separators are read past, as the runtime's numeric test does.
      {u"3", u"1,5", point, u"一、单项选择题(本题共3题，每题1,5分，共45分)"},
      // A system that writes decimals with a comma reads and writes them so.
      {u"3", u"1,5", comma, u"一、单项选择题(本题共3题，每题1,5分，共4,5分)"},
      {u"3", u"1.5", comma, u"一、单项选择题(本题共3题，每题1.5分，共45分)"},
      {u"100000", u"100000", point, u"一、单项选择题(本题共100000题，每题100000分，共1E+10分)"},
      // Full-width digits from an input method in full-width mode count, and stay as typed.
      {u"１０", u"２．５", point, u"一、单项选择题(本题共１０题，每题２．５分，共25分)"},
      {u"\u3000８", u"３", point, u"一、单项选择题(本题共\u3000８题，每题３分，共24分)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.count) + " x " + ToUtf8(c.score));
    EXPECT_EQ(HeadingText(u"一、单项选择题", c.count, c.score, c.format), c.heading);
  }
  // TotalLabel is only the heading's tail, from the score's unit to the closing bracket.
  EXPECT_EQ(TotalLabel(u"8", u"4", point), u"分，共32分)");
}

// PaperElements' indices are those of the window's chk array: 16 is Cl, 23 is Ba. Every listed
// mass ends with a space, and so does the line with none ticked.
TEST(PaperText, TheMassesLineListsTheTickedElementsInOrder) {
  EXPECT_EQ(MassesText(PaperElements()),
            u"可能用到的相对原子质量 H:1 C:12 N:14 O:16 S:32 Cl:35.5 Fe:56 Cu:64 ");
  std::vector<ElementMass> none = PaperElements();
  for (auto& e : none) e.ticked = false;
  EXPECT_EQ(MassesText(none), u"可能用到的相对原子质量 ");
  // Listed in element order, not tick order: Cl at 16 comes before Ba at 23.
  none[23].ticked = none[16].ticked = true;
  EXPECT_EQ(MassesText(none), u"可能用到的相对原子质量 Cl:35.5 Ba:137 ");
}

// SetUp opens the window through showZJ, so each test starts with its design values.
class PaperWindow : public ::testing::Test {
 protected:
  Machine m;
  void SetUp() override {
    m.InstallShippedTemplate();
    m.Run(u"showZJ");
  }
  // As the add-in's disconnection does: the window goes before the desktop.
  void TearDown() override {
    // ItKeepsItsTicksUntilClosed closes the window itself, so it is unloaded only if still loaded.
    if (form().IsLoaded()) form().UnloadForm();
  }
  ui::Form& form() { return m.ui.GetForm(frmPaperSetting::kFormName); }
  // An index of -1 matches controls that are not in a control array. An unknown name throws, so a
  // test fails at once.
  ui::Window& Control(std::u16string_view name, int32_t index = -1) {
    for (ui::Window* w : form().Controls())
      if (w->Name() == name && w->Index() == index) return *w;
    throw std::runtime_error("no control " + ToUtf8(name));
  }
  void Click(std::u16string_view name, int32_t index = -1) {
    // The click only queues the press; DoEvents lets the button's handler run before the test
    // reads the result.
    m.ui.Click(m.ui.CentreOf(Control(name, index)));
    m.ui.DoEvents();
  }
};

TEST_F(PaperWindow, ItOpensWithItsDesignValues) {
  ASSERT_TRUE(form().IsLoaded());
  EXPECT_TRUE(form().Visible());
  EXPECT_EQ(form().Caption(), u"组卷辅助");
  EXPECT_TRUE(m.ui.windows().IsTopMost(form().hWnd()));
  EXPECT_EQ(Control(u"chk", 16).Tag(), u"35.5");
}

TEST_F(PaperWindow, TheButtonsWriteAtTheCaret) {
  m.SetText(u"ab");
  m.sel().SetRange(1, 1);
  // The caret moves past each inserted heading, so the second heading follows the first. Its
  // totals come from the design values 8 × 4 = 32.
  Click(u"btnInsTX");
  Click(u"btnInsTX");
  EXPECT_EQ(m.Dump(),
            "a一、单项选择题(本题共8题，每题4分，共32分)一、单项选择题(本题共8题，每题4分，共32分)b");
  m.SetText(u"");
  // Untick H, tick Ba: the line follows the boxes.
  Click(u"chk", 0);
  Click(u"chk", 23);
  Click(u"btnInsYZL");
  EXPECT_EQ(m.Dump(), "可能用到的相对原子质量 C:12 N:14 O:16 S:32 Cl:35.5 Fe:56 Cu:64 Ba:137 ");
  // The caret ends before the document's closing paragraph mark.
  EXPECT_EQ(m.sel().Start(), m.doc().Content()->End() - 1);
}

TEST_F(PaperWindow, TheSealingLineGoesToTheStartOfTheDocument) {
  m.SetText(u"第一题\r第二题");
  m.sel().SetRange(5, 5);
  Click(u"btnInsMFX");
  ASSERT_EQ(m.doc().Shapes()->Count(), 1);
  auto line = Sim(m.doc().Shapes()->Item(1));
  EXPECT_EQ(line->Anchor()->Start(), 0);
  EXPECT_EQ(line->AlternativeText(), u"密封线");
}

// The caret is in the footer, yet the line is anchored at the main text's start. The footer's text
// is untouched and no message appears.
TEST_F(PaperWindow, TheSealingLineGoesToTheStartOfTheMainTextFromACaretInTheFooter) {
  m.SetText(u"第一题\r第二题");
  const pw::RangePtr footer =
      m.doc().Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Range();
  footer->SetText(u"第1页");
  footer->SetRange(2, 2);
  footer->Select();
  Click(u"btnInsMFX");
  ASSERT_EQ(m.doc().Shapes()->Count(), 1);
  EXPECT_EQ(m.doc().Shapes()->Item(1)->Anchor()->Start(), 0);
  EXPECT_EQ(m.Dump(), "第一题\n第二题\n<shape 1>");
  EXPECT_EQ(m.doc().Story(pw::wdPrimaryFooterStory)->TextDump(), u"第1页\n");
  EXPECT_TRUE(m.ui.MsgBoxes().empty());
}

TEST_F(PaperWindow, AMissingSealingLineIsReported) {
  // Without the template's 密封线 entry, the button shows one message and inserts no shape.
  m.word.Templates()->Item(u"C:\\Tarnwick\\VudiZede.dot")->AutoTextEntries()->Item(u"密封线")->Delete();
  Click(u"btnInsMFX");
  EXPECT_EQ(m.doc().Shapes()->Count(), 0);
  ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m.ui.MsgBoxes()[0].prompt, u"抱歉，自动图文集[密封线]不存在！");
  EXPECT_EQ(m.ui.MsgBoxes()[0].title, u"温馨提示");
}

TEST_F(PaperWindow, ItKeepsItsTicksUntilClosed) {
  Click(u"chk", 1);
  // Running showZJ again while the window is open keeps the He tick. Only btnExit and a reopen
  // bring back the defaults.
  m.Run(u"showZJ");
  m.SetText(u"");
  Click(u"btnInsYZL");
  EXPECT_EQ(m.Dump(), "可能用到的相对原子质量 H:1 He:4 C:12 N:14 O:16 S:32 Cl:35.5 Fe:56 Cu:64 ");
  Click(u"btnExit");
  EXPECT_FALSE(form().IsLoaded());
  m.Run(u"showZJ");
  m.SetText(u"");
  Click(u"btnInsYZL");
  EXPECT_EQ(m.Dump(), "可能用到的相对原子质量 H:1 C:12 N:14 O:16 S:32 Cl:35.5 Fe:56 Cu:64 ");
}

}  // namespace
}  // namespace tarnwick::testing

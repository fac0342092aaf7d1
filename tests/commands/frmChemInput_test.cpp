#include "commands/frmChemInput.h"

#include <gtest/gtest.h>

#include "tests/commands/CommandFixture.h"

namespace tarnwick::testing {
namespace {

struct TickCase {
  const char* name;
  std::vector<std::array<std::string, 3>> rules;  // IgnoreCase, srcStr, resStr
  std::u16string typed;
  std::string expected;
};

class TickTable : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickTable, TypedCharacterByCharacter) {
  const TickCase& c = GetParam();
  Machine m(ConfigWithRules(c.rules));
  ASSERT_TRUE(m.Run(u"ChemInputMode"));
  m.Type(c.typed);
  EXPECT_EQ(m.Dump(), c.expected);
  EXPECT_TRUE(m.word.ScreenUpdating());
  EXPECT_EQ(m.sel().Font()->Subscript(), 0);
  EXPECT_EQ(m.sel().Font()->Superscript(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TickTable,
    ::testing::Values(
        TickCase{"KeptAndFormatted", {{"0", "H2O", "H<B>2</B>O"}}, u"H2O", "H<sub>2</sub>O"},
        TickCase{"Retyped", {{"1", "so4", "SO<B>4</B>"}}, u"so4", "SO<sub>4</sub>"},
        TickCase{
            "SubAndSup", {{"0", "SO42-", "SO<B>4</B><P>2-</P>"}}, u"SO42-", "SO<sub>4</sub><sup>2-</sup>"},
        TickCase{"CaseRetyped", {{"1", "CL", "CL"}}, u"cl", "CL"},
        TickCase{"TwoLettersToThemselvesLowerTheSecond", {{"1", "CL", "CL"}}, u"CL", "Cl"},
        TickCase{"SeveralSpans",
                 {{"0", "C6H12O6", "C<B>6</B>H<B>12</B>O<B>6</B>"}},
                 u"C6H12O6",
                 "C<sub>6</sub>H<sub>12</sub>O<sub>6</sub>"},
        TickCase{"FirstRuleWins",
                 {{"0", "O2", "O<P>2</P>"}, {"0", "(O)(2)", "$1<B>$2</B>"}},
                 u"O2",
                 "O<sup>2</sup>"},
        TickCase{"RejectedPatternIsSkipped",
                 {{"0", "(H2", "x"}, {"0", "H2", "H<B>2</B>"}},
                 u"H2",
                 "H<sub>2</sub>"},
        TickCase{"EmptyMatchIsNoMatch", {{"0", "x*", "<B>y</B>"}}, u"ab", "ab"},
        TickCase{"CaseMatters", {{"0", "h2", "H<B>2</B>"}}, u"H2", "H2"},
        TickCase{"TagsInAnyCase", {{"0", "H2", "H<b>2</b>"}}, u"H2", "H<sub>2</sub>"},
        // The groups leave out the O: only what matched (H2O) is rewritten, nothing before it.
        TickCase{"GroupsNotCoveringTheMatch", {{"0", "(H)(2)O", "$1<B>$2</B>"}}, u"xH2O", "xH<sub>2</sub>"},
        TickCase{"GroupReferencesInResult",
                 {{"0", "([A-Z][a-z]?)(\\d+)", "$1<B>$2</B>"}},
                 u"Na2",
                 "Na<sub>2</sub>"},
        TickCase{"LongerResult", {{"0", "ar", "<P>Ar</P>x"}}, u"ar", "<sup>Ar</sup>x"}),
    [](const auto& c) { return std::string(c.param.name); });

// Text already in the document when the mode is turned on: the first tick looks at what stands
// before the caret.
TEST(ChemInputMode, TextBeforeTheCaretOnTheFirstTick) {
  struct Case {
    const char* what;
    std::array<std::string, 3> rule;
    std::u16string text;
    int32_t caret;
    std::string expected;
  };
  const Case cases[] = {
      {"a formula is formatted", {"0", "H2O", "H<B>2</B>O"}, u"H2O", 3, "H<sub>2</sub>O"},
      {"unpaired tags never format the text after the result",
       {"0", "ab", "<B>a<B>b</B>"},
       u"xyab cdef",
       4,
       "xy<sub>ab</sub> cdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m(ConfigWithRules({c.rule}));
    m.SetText(c.text);
    m.sel().SetRange(c.caret, c.caret);
    m.Run(u"ChemInputMode");
    m.ui.Advance(30);
    EXPECT_EQ(m.Dump(), c.expected);
  }
}

// A rule that matches a charge before the word it changes gives the charge back unchanged: it
// stays raised, and the retyped letters are not raised with it.
TEST(ChemInputMode, OnlyTheCharactersTheResultChangesAreRetyped) {
  Machine m(ConfigWithRules({{"0", "(\\+)(n)(a)$", "$1N$3"}}));
  m.SetText(u"Na+na");
  m.doc().Range(2, 3)->Font()->SetSuperscript(true);
  m.sel().SetRange(5, 5);
  m.Run(u"ChemInputMode");
  m.ui.Advance(30);
  EXPECT_EQ(m.Dump(), "Na<sup>+</sup>Na");
  EXPECT_EQ(m.sel().Start(), 5);
}

// The caret in a header or footer: the positions count there, and the paper's text is not
// touched (it was once read, lower-cased and deleted at the same offsets).
TEST(ChemInputMode, TypedInAHeaderOrFooterFormatsThereAndLeavesTheMainText) {
  for (const int32_t story : {pw::wdPrimaryFooterStory, pw::wdPrimaryHeaderStory}) {
    SCOPED_TRACE(story);
    Machine m(ConfigWithRules({{"1", "so4", "SO<B>4</B>"}, {"0", "H2O", "H<B>2</B>O"}, {"1", "CL", "CL"}}));
    // At the first tick (the caret after "第1页 H") "1NaCL" stands before that offset of the main text.
    m.SetText(u"1NaCL写法有误：so4");
    const auto section = m.doc().Sections()->Item(1);
    const auto part = (story == pw::wdPrimaryFooterStory ? section->Footers() : section->Headers())
                          ->Item(pw::wdHeaderFooterPrimary)
                          ->Range();
    part->SetText(u"第1页 ");
    part->SetRange(4, 4);
    part->Select();
    m.Run(u"ChemInputMode");
    m.Type(u"H2O so4 CL");
    EXPECT_EQ(ToUtf8(m.doc().Story(story)->TextDump()), "第1页 H<sub>2</sub>O SO<sub>4</sub> Cl\n");
    EXPECT_EQ(m.Dump(), "1NaCL写法有误：so4");
    EXPECT_EQ(m.sel().Range()->StoryType(), story);
    EXPECT_EQ(m.sel().Start(), 14);
  }
}

TEST(ChemInputMode, ToggleLoadsAndUnloadsTheHiddenWindow) {
  Machine m(ConfigWithRules({{"0", "H2", "H<B>2</B>"}}));
  m.Run(u"ChemInputMode");
  EXPECT_TRUE(m.ctx.chemInputMode.Checked());
  EXPECT_TRUE(frmChemInput::IsLoaded(m.ctx));
  EXPECT_FALSE(m.ui.GetForm(frmChemInput::kFormName).Visible());
  m.Run(u"ChemInputMode");
  EXPECT_FALSE(m.ctx.chemInputMode.Checked());
  EXPECT_FALSE(frmChemInput::IsLoaded(m.ctx));
  m.Type(u"H2");
  EXPECT_EQ(m.Dump(), "H2");
}

TEST(ChemInputMode, AWindowLeftLoadedByAnEarlierConnectionIsReplaced) {
  Machine m(ConfigWithRules({{"0", "H2", "H<B>2</B>"}}));
  m.Run(u"ChemInputMode");
  // The add-in is disconnected with the mode on and connected again: a fresh context.
  AddinContext again(m.machine);
  again.wdApp = &m.word;
  again.regx = std::make_unique<clsRegx>(m.regex);
  again.xmlConfig = std::make_unique<clsXML>(m.files, m.xml);
  again.xmlConfig->xmlFilePath(u"C:\\Tarnwick\\Config.XML");
  m.ctx.wdApp = nullptr;
  ASSERT_TRUE(clsFunc::Run(again, u"ChemInputMode"));
  m.Type(u"H2");
  EXPECT_EQ(m.Dump(), "H<sub>2</sub>");
}

TEST(ChemInputMode, WithoutRulesTheModeIsOnAndChangesNothing) {
  Machine m(ConfigWithRules({}));
  m.Run(u"ChemInputMode");
  EXPECT_TRUE(m.ctx.chemInputMode.Checked());
  m.Type(u"CL2");
  EXPECT_EQ(m.Dump(), "CL2");
}

TEST(ChemInputMode, UnchangedDocumentIsNotExaminedAgain) {
  Machine m(ConfigWithRules({{"1", "CL", "CL"}}));
  m.Run(u"ChemInputMode");
  m.Type(u"CL");
  ASSERT_EQ(m.Dump(), "Cl");
  // The user puts the capital back by hand without changing the length: it stays.
  m.doc().Range(1, 2)->SetText(u"L");
  m.sel().SetRange(2, 2);
  m.ui.Advance(300);
  EXPECT_EQ(m.Dump(), "CL");
}

TEST(ChemInputMode, DeletingACharacterExaminesTheTextAgain) {
  Machine m(ConfigWithRules({{"0", "([A-Z])(\\d)", "$1<B>$2</B>"}}));
  m.Run(u"ChemInputMode");
  m.Type(u"H2x");
  m.doc().Range(0, 3)->Font()->SetSubscript(false);
  m.doc().Range(2, 3)->Delete();
  m.ui.Advance(30);
  EXPECT_EQ(m.Dump(), "H<sub>2</sub>");
}

TEST(ChemInputMode, SelectedTextIsNeverReplaced) {
  Machine m(ConfigWithRules({{"1", "so4", "SO<B>4</B>"}}));
  m.SetText(u"so4 so4");
  m.Run(u"ChemInputMode");
  m.sel().SetRange(4, 7);
  m.ui.Advance(300);
  EXPECT_EQ(m.Dump(), "so4 so4");
  // Once the caret is back the pending change is looked at.
  m.sel().SetRange(7, 7);
  m.ui.Advance(30);
  EXPECT_EQ(m.Dump(), "so4 SO<sub>4</sub>");
}

TEST(ChemInputMode, RulesAreReadWhenTheModeIsTurnedOn) {
  Machine m(ConfigWithRules({{"0", "H2", "H<B>2</B>"}}));
  m.Run(u"ChemInputMode");
  m.ctx.xmlConfig->SetAttr(m.ctx.xmlConfig->GetIDByTagName(u"Item", 1), u"resStr", u"H<P>2</P>");
  m.Type(u"H2 ");
  EXPECT_EQ(m.Dump(), "H<sub>2</sub> ");
  m.Run(u"ChemInputMode");
  m.Run(u"ChemInputMode");
  m.Type(u"H2");
  EXPECT_EQ(m.Dump(), "H<sub>2</sub> H<sup>2</sup>");
}

// A rule pasted into Config.XML with Notepad while Word runs works from the next time the mode is
// turned on.
TEST(ChemInputMode, RulesChangedInTheFileWhileWordRunsAreReadWhenTheModeIsTurnedOn) {
  Machine m(ConfigWithRules({{"0", "H2", "H<B>2</B>"}}));
  m.files.WriteBytes(u"C:\\Tarnwick\\Config.XML",
                     ConfigWithRules({{"0", "H2", "H<B>2</B>"}, {"0", "O3", "O<B>3</B>"}}));
  m.Run(u"ChemInputMode");
  m.Type(u"O3");
  EXPECT_EQ(m.Dump(), "O<sub>3</sub>");
}

TEST(ChemInputMode, NoDocumentOpenEndsTheTickQuietly) {
  Machine m(ConfigWithRules({{"0", "H2", "H<B>2</B>"}}));
  m.Run(u"ChemInputMode");
  m.doc().Close();
  m.ui.Advance(100);
  EXPECT_TRUE(m.word.ScreenUpdating());
}

}  // namespace
}  // namespace tarnwick::testing

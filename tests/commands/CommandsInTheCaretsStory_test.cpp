// F2, F3, AutoScript and the entry window's batch work in whatever story holds the caret, here a
// first page's own header or footer, which no primary header or footer names, and leave every
// other story as it was.
#include <gtest/gtest.h>

#include "tests/commands/EquationFixture.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;

// The command a case drives: F2 chemistry input, F3 search, AutoScript on a selected story, or the
// entry window's batch save.
enum class Command { kChemInput, kSearch, kAutoScript, kBatchEntry };

// One parameter row: name becomes the test's suffix and its printed form, and story picks the
// first-page header or footer that gets the caret.
struct StoryCase {
  const char* name;
  Command command;
  int32_t story;  // wdFirstPageHeaderStory or wdFirstPageFooterStory
};

// Lets gtest show a failing parameter by its name instead of the struct's raw bytes.
void PrintTo(const StoryCase& c, std::ostream* os) { *os << c.name; }

class CommandsInTheCaretsStory : public ::testing::TestWithParam<StoryCase> {
 protected:
  // The library holds one equation for F3 to find, and the main text and primary header and footer
  // carry text, so any stray write there shows up in the before and after comparison.
  CommandsInTheCaretsStory() {
    m.WriteLibrary({{u"Fe + CuSO4 = FeSO4 + Cu", RtfDoc("Fe + CuSO{\\sub 4} = FeSO{\\sub 4} + Cu")}});
    m.SetText(u"1NaCL写法有误：so4\rFe + CuSO4 = FeSO4 + Cu");
    Part(pw::wdPrimaryHeaderStory)->SetText(u"化学试卷 CO2");
    Part(pw::wdPrimaryFooterStory)->SetText(u"第1页 H2O");
  }
  // Any story that is not a header story maps to a footer, and any that is not a first-page story
  // maps to the primary item; for example, wdFirstPageFooterStory gives
  // Footers()->Item(wdHeaderFooterFirstPage) of section 1.
  pw::RangePtr Part(int32_t story) {
    const pw::SectionPtr section = m.doc().Sections()->Item(1);
    const bool header = story == pw::wdPrimaryHeaderStory || story == pw::wdFirstPageHeaderStory;
    const bool firstPage = story == pw::wdFirstPageHeaderStory || story == pw::wdFirstPageFooterStory;
    return (header ? section->Headers() : section->Footers())
        ->Item(firstPage ? pw::wdHeaderFooterFirstPage : pw::wdHeaderFooterPrimary)
        ->Range();
  }
  std::string StoryDump(int32_t story) { return ToUtf8(m.doc().Story(story)->TextDump()); }
  // The caret at `pos` of the story, as a click there puts it.
  void CaretIn(int32_t story, int32_t pos) {
    const pw::RangePtr range = Part(story);
    range->SetRange(pos, pos);
    // Selecting moves Word's selection into that story, so the command that runs next treats it as
    // the caret's story.
    range->Select();
  }
  ui::Form* Window(std::u16string_view name) { return m.Window(name); }

  EquationMachine m;
};

TEST_P(CommandsInTheCaretsStory, WorksThereAndTouchesNothingElse) {
  const StoryCase& c = GetParam();
  // The three stories no case writes to; each one's dump must match before and after the command.
  const int32_t others[] = {pw::wdMainTextStory, pw::wdPrimaryHeaderStory, pw::wdPrimaryFooterStory};
  std::vector<std::string> before;
  for (int32_t other : others) before.push_back(StoryDump(other));
  std::string expected;

  switch (c.command) {
    case Command::kChemInput:
      Part(c.story)->SetText(u"第1页 ");
      // "第1页 " is four characters, so position 4 is just past the space, at the end of the footer
      // or header text.
      CaretIn(c.story, 4);
      ASSERT_TRUE(m.Run(u"ChemInputMode"));
      m.Type(u"CL2、H2O与SO42-");
      m.Run(u"ChemInputMode");
      // While typing, F2 corrects CL to Cl, subscripts the counts and superscripts the charge 2-;
      // the trailing newline is the story's final paragraph mark.
      expected = "第1页 Cl<sub>2</sub>、H<sub>2</sub>O与SO<sub>4</sub><sup>2-</sup>\n";
      break;
    case Command::kSearch:
      Part(c.story)->SetText(u"答：");
      // "答：" is two characters, so the caret sits after the colon, where the picked equation goes.
      CaretIn(c.story, 2);
      ASSERT_TRUE(m.Run(u"SearchEqNow"));
      m.Type(u"Fe CuSO4");
      ASSERT_NE(Window(frmSearch::kFormName), nullptr) << "the search window closed at a key";
      // One box is filled because the library holds a single equation matching "Fe CuSO4"; picking
      // result 0 inserts it at the caret.
      EXPECT_EQ(m.FilledBoxes(), 1);
      m.ctx.windows.searchPickResult(0);
      expected = "答：Fe + CuSO<sub>4</sub> = FeSO<sub>4</sub> + Cu\n";
      break;
    case Command::kAutoScript: {
      const pw::RangePtr part = Part(c.story);
      // Two spaces follow "Fe3+" here; AutoScript drops them, so the text goes from 10 characters
      // to the 8 of "Fe3+和CO2", and the selection ends at 8.
      part->SetText(u"Fe3+  和CO2");
      part->Select();
      ASSERT_TRUE(m.Run(u"AutoScript"));
      expected = "Fe<sup>3+</sup>和CO<sub>2</sub>\n";
      EXPECT_EQ(m.sel().Start(), 0);
      EXPECT_EQ(m.sel().End(), 8);  // the spaces gone from the selection
      break;
    }
    case Command::kBatchEntry: {
      Part(c.story)->SetText(u"C + O2 = CO2\rS + O2 = SO2");
      frmEQ::Show(m.ctx);
      ASSERT_NE(Window(frmEQ::kFormName), nullptr);
      // Turns on batch mode, so each save stores the selection and then moves the selection on to
      // the next paragraph.
      m.ClickControl(frmEQ::kFormName, u"chkBat");
      // The clock moves on before each save, as it does between a user's actions.
      Part(c.story)->Paragraphs()->Item(1)->Range()->Select();
      m.ui.Advance(40);
      m.ClickControl(frmEQ::kFormName, u"btnSave");
      EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
      const pw::RangePtr second = Part(c.story)->Paragraphs()->Item(2)->Range();
      EXPECT_EQ(m.sel().Start(), second->Start());
      EXPECT_EQ(m.sel().End(), second->End());
      m.ui.Advance(40);
      m.ClickControl(frmEQ::kFormName, u"btnSave");
      EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
      // One preloaded row plus the two saved paragraphs gives 3.
      EXPECT_EQ(m.Library().RowCount(), 3u);
      expected = "C + O2 = CO2\nS + O2 = SO2\n";
      break;
    }
  }

  EXPECT_EQ(StoryDump(c.story), expected);
  // After the command, the selection is still in the story the case names.
  EXPECT_EQ(m.sel().Range()->StoryType(), c.story);
  for (size_t k = 0; k < std::size(others); ++k) EXPECT_EQ(StoryDump(others[k]), before[k]) << others[k];
}

// Two stories for each of the four commands gives eight cases, each named by its name field.
INSTANTIATE_TEST_SUITE_P(
    FirstPageStories, CommandsInTheCaretsStory,
    ::testing::Values(
        StoryCase{"F2InTheFirstPageHeader", Command::kChemInput, pw::wdFirstPageHeaderStory},
        StoryCase{"F2InTheFirstPageFooter", Command::kChemInput, pw::wdFirstPageFooterStory},
        StoryCase{"F3InTheFirstPageHeader", Command::kSearch, pw::wdFirstPageHeaderStory},
        StoryCase{"F3InTheFirstPageFooter", Command::kSearch, pw::wdFirstPageFooterStory},
        StoryCase{"AutoScriptInTheFirstPageHeader", Command::kAutoScript, pw::wdFirstPageHeaderStory},
        StoryCase{"AutoScriptInTheFirstPageFooter", Command::kAutoScript, pw::wdFirstPageFooterStory},
        StoryCase{"BatchEntryInTheFirstPageHeader", Command::kBatchEntry, pw::wdFirstPageHeaderStory},
        StoryCase{"BatchEntryInTheFirstPageFooter", Command::kBatchEntry, pw::wdFirstPageFooterStory}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace tarnwick::testing

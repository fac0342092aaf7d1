/*
 * Runs the AutoScript command in a simulated Word and compares the document, rendered with
 * <sub>/<sup> markup, against expected text. A parameterised table covers formulas, charges,
 * powers of ten and partial selections. Separate tests cover a selection in the footer story and a
 * selected shape. They also check that the user's highlight and find settings survive, and the
 * font given to the raised and lowered text.
 */
#include <gtest/gtest.h>

#include "tests/commands/CommandFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

// One row of the table: the whole document text, the selection to run on, and the expected dump.
struct ScriptCase {
  const char* name;
  std::u16string text;  // the whole document
  // The document after the command, with subscript and superscript runs wrapped in <sub> and
  // <sup>.
  std::string expected;
  // The selection, all of the text when start is -1; and where it ends, unchecked when -1.
  int32_t start = -1, end = -1;
  int32_t endStart = -1, endEnd = -1;
};

// Has no members of its own; it only binds ScriptCase as the parameter for the SelectedText rows.
class AutoScriptTable : public ::testing::TestWithParam<ScriptCase> {};

// Word's find object may have wrap-around on (delShiftEnter leaves it so): nothing outside the
// selection changes all the same, and the command ends.
TEST_P(AutoScriptTable, SelectedText) {
  const ScriptCase& c = GetParam();
  Machine m(ConfigWithRules({}));
  m.SetText(c.text);
  m.sel().Find()->SetWrap(pw::wdFindContinue);
  if (c.start < 0) {
    m.sel().SetRange(0, static_cast<int32_t>(c.text.size()));
  } else {
    // A row whose start and end are equal puts the caret without a selection, which the
    // CaretOnlyDoesNothing row relies on.
    m.sel().SetRange(c.start, c.end);
  }
  // The command must report success even when nothing in the selection is a formula.
  ASSERT_TRUE(m.Run(u"AutoScript"));
  EXPECT_EQ(m.Dump(), c.expected);
  // The command has to leave screen updating on, whether or not it changed anything.
  EXPECT_TRUE(m.word.ScreenUpdating());
  if (c.endStart >= 0) {
    EXPECT_EQ(m.sel().Start(), c.endStart);
    // In SelectionStillCoversItsTextAfterSpacesAreRemoved the selection 1..7 ends at 1..5, because
    // the two spaces after "Na+" inside it are removed.
    EXPECT_EQ(m.sel().End(), c.endEnd);
  }
}

// The final lambda names each instance after its name field. A charge swallows the space after it
// ("Fe3+ " becomes "Fe<sup>3+</sup>"), while a plus with spaces on both sides stays an operator.
INSTANTIATE_TEST_SUITE_P(
    Examples, AutoScriptTable,
    ::testing::Values(
        ScriptCase{"CuSO4", u"CuSO4 ", "CuSO<sub>4</sub> "},
        ScriptCase{"CaOH2", u"Ca(OH)2 ", "Ca(OH)<sub>2</sub> "},
        ScriptCase{"FullWidthBracket", u"Ca（OH）2。", "Ca（OH）<sub>2</sub>。"},
        ScriptCase{"NO3", u"NO3- ", "NO<sub>3</sub><sup>-</sup> "},
        ScriptCase{"SO42", u"SO42- ", "SO<sub>4</sub><sup>2-</sup> "},
        ScriptCase{"Fe3", u"Fe3+ ", "Fe<sup>3+</sup>"},
        ScriptCase{"NH4", u"NH4+ 和", "NH<sub>4</sub><sup>+</sup>和"},
        ScriptCase{"Na", u"Na+。", "Na<sup>+</sup>。"},
        ScriptCase{"ClO3", u"ClO3-。", "ClO<sub>3</sub><sup>-</sup>。"},
        ScriptCase{"MnO4FullWidthMinus", u"MnO4－。", "MnO<sub>4</sub><sup>－</sup>。"},
        ScriptCase{"SpaceAfterChargeRemoved", u"Na+ 和", "Na<sup>+</sup>和"},
        ScriptCase{"IdeographicSpacesRemoved", u"K＋　 和", "K<sup>＋</sup>和"},
        ScriptCase{"EquationPlusKeepsSpaces", u"H2 + Cl2", "H<sub>2</sub> + Cl<sub>2</sub>"},
        ScriptCase{"OperatorWithoutSpaceBefore", u"H2+ O2", "H<sub>2</sub>+O<sub>2</sub>"},
        ScriptCase{"AtMostTwoDigits", u"A123", "A<sub>12</sub>3"},
        ScriptCase{"CoefficientStaysNormal", u"2H2O", "2H<sub>2</sub>O"},
        ScriptCase{"CapitalAfterSign", u"Na+Cl-。", "Na+Cl<sup>-</sup>。"},
        ScriptCase{"NoFormula", u"化学方程式", "化学方程式"},
        // Powers of ten: the exponent after "×10" with its sign; no "×", no power.
        ScriptCase{"PowerOfTen", u"c(H+)为1×10-11mol/L", "c(H<sup>+</sup>)为1×10<sup>-11</sup>mol/L"},
        ScriptCase{"PositivePowerOfTen", u"6.02×1023个", "6.02×10<sup>23</sup>个"},
        ScriptCase{"PowerOfTenEndsTheText", u"Kw=1×10－14", "Kw=1×10<sup>－14</sup>"},
        ScriptCase{"NoPowerWithoutTimes", u"图10-1，2010-11，10-11月", "图10-1，2010-11，10-11月"},
        ScriptCase{"PlainNumbersAfterTimes", u"3×100mL，2×10-123，1×10-1.5", "3×100mL，2×10-123，1×10-1.5"},
        // Part of the text selected.
        ScriptCase{"CaretOnlyDoesNothing", u"H2O", "H2O", 3, 3},
        ScriptCase{"ChangesNothingOutsideTheSelection", u"H2O Na+ 和 H2O Na+ 和 H2O",
                   "H2O Na+ 和 H<sub>2</sub>O Na+ 和 H2O", 8, 16, 8, 16},  // "和 H2O Na"
        ScriptCase{"ChargeWhoseSignEndsTheSelectionIsRaised", u"Na+ 和", "Na<sup>+</sup> 和", 0, 3},
        ScriptCase{"SelectionStillCoversItsTextAfterSpacesAreRemoved", u"xNa+  和y", "xNa<sup>+</sup>和y", 1,
                   7, 1, 5}),
    [](const auto& c) { return std::string(c.param.name); });

// A selected shape or picture is no selected text, whatever its anchor's position.
// Text selected in the footer is set there, the spaces counted in the footer's length; the main
// text at the same offsets stays as it was.
TEST(AutoScript, SelectedTextInTheFooter) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"Na2CO3 + 2HCl");
  const auto footer = m.doc().Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Range();
  // The footer's text has two spaces after the charge; the command removes both.
  footer->SetText(u"Fe3+  和CO2");
  footer->Select();
  ASSERT_TRUE(m.Run(u"AutoScript"));
  // The trailing newline is the footer story's own paragraph mark.
  EXPECT_EQ(ToUtf8(m.doc().Story(pw::wdPrimaryFooterStory)->TextDump()), "Fe<sup>3+</sup>和CO<sub>2</sub>\n");
  // The main text contains formulas too, so an unchanged dump shows the command stayed in the
  // footer.
  EXPECT_EQ(m.Dump(), "Na2CO3 + 2HCl");
  EXPECT_EQ(m.sel().Range()->StoryType(), pw::wdPrimaryFooterStory);
  EXPECT_EQ(m.sel().Start(), 0);
  // "Fe3+和CO2" is 8 characters once the two spaces are gone, so the selection shrinks from 10 to 8
  // and still spans the whole footer text.
  EXPECT_EQ(m.sel().End(), 8);
}

TEST(AutoScript, ASelectedShapeOrPictureChangesNothing) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"H2O Na+ 和");
  sim::RichShape box;
  box.kind = pw::msoAutoShape;
  box.width = box.height = 20;
  m.simDoc().AddShape(box);
  m.doc().Shapes()->Item(1)->Select();
  ASSERT_EQ(m.sel().Type(), pw::wdSelectionShape);
  m.Run(u"AutoScript");
  // The trailing \r is the document's final paragraph mark; the text is otherwise exactly as set.
  EXPECT_EQ(m.doc().Content()->Text(), u"H2O Na+ 和\r");
  // Offset 1 is the "2" of H2O, which would be lowered if the text had been processed.
  EXPECT_EQ(m.doc().Range(1, 2)->Font()->Subscript(), 0);
}

TEST(AutoScript, UsersHighlightAndFindSettingsAreLeftAlone) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"H2O 12 ");
  // The user's own yellow highlight on "12" (offsets 4 to 6) must survive the command.
  Sim(m.doc().Range(4, 6))->SetHighlightColorIndex(pw::wdYellow);
  auto find = m.sel().Find();
  find->SetText(u"abc");
  find->SetMatchWildcards(false);
  find->SetForward(false);
  // Selects all 7 characters, so the find settings are changed from a forward wildcard-free search
  // with the text "abc".
  m.sel().SetRange(0, 7);
  m.Run(u"AutoScript");
  EXPECT_EQ(m.Dump(), "H<sub>2</sub>O 12 ");
  EXPECT_EQ(Sim(m.doc().Range(4, 6))->HighlightColorIndex(), pw::wdYellow);
  // No highlight is left behind on the formula the command formatted.
  EXPECT_EQ(Sim(m.doc().Range(0, 4))->HighlightColorIndex(), pw::wdNoHighlight);
  EXPECT_EQ(find->Text(), u"abc");
  EXPECT_FALSE(find->MatchWildcards());
  EXPECT_FALSE(find->Forward());
  // The application-wide default highlight colour is checked as well, not only the document's
  // ranges.
  EXPECT_EQ(m.word.DefaultHighlightColorIndex(), pw::wdYellow);
}

TEST(AutoScript, SubscriptsAreInTimesNewRoman) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"SO42- ");
  m.sel().SetRange(0, 6);
  m.Run(u"AutoScript");
  // Offsets: S=0, O=1, 4=2, then "2-" at 3 to 5, so this is the subscript 4 and the next range is
  // the raised charge.
  EXPECT_EQ(m.doc().Range(2, 3)->Font()->Name(), u"Times New Roman");
  EXPECT_EQ(m.doc().Range(3, 5)->Font()->Name(), u"Times New Roman");
  EXPECT_EQ(m.doc().Range(3, 5)->Font()->Superscript(), pw::wdTrue);
}

}  // namespace
}  // namespace tarnwick::testing

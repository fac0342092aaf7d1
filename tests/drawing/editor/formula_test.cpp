// Formula text to a label's rich text through the editor's rich-text box.
#include <gtest/gtest.h>

#include "base/error.h"
#include "tests/drawing/model/EditorControls.h"

namespace tarnwick::drawing {
namespace {

struct Formula : ::testing::Test, testing::EditorControls {};

TEST_F(Formula, DigitsAreLoweredRaisedOrLeftAlone) {
  // With "-1" and "0" only the digit drops, by the full size 10, and shrinks to 9 while the
  // letters keep 10.
  const std::string ch3 = FormulaToRTF(*rBase, regx, u"CH3", u"-1", u"0", 10);
  EXPECT_EQ(Offsets(ch3), (std::vector<int32_t>{0, 0, -10}));
  EXPECT_EQ(SizeAt(ch3, 0), 10);
  EXPECT_EQ(SizeAt(ch3, 2), 9);
  // With "-1" twice the digits rise by 10 instead.
  EXPECT_EQ(Offsets(FormulaToRTF(*rBase, regx, u"C2H4", u"-1", u"-1", 10)),
            (std::vector<int32_t>{0, 10, 0, 10}));
  // With "0" twice the digit stays on the base line at the full size.
  const std::string water = FormulaToRTF(*rBase, regx, u"H2O", u"0", u"0", 12);
  EXPECT_EQ(Offsets(water), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(SizeAt(water, 1), 12);
}

TEST_F(Formula, PositionListsAndTheirOneEarlySuperscript) {
  const std::string ion = FormulaToRTF(*rBase, regx, u"Fe3+", u"3", u"5", 10);
  // The 3 drops by 10 and the sign rises by 40, shrunk to 8.
  EXPECT_EQ(Offsets(ion), (std::vector<int32_t>{0, 0, -10, 40}));
  EXPECT_EQ(SizeAt(ion, 3), 8);
  // A position list that is not a number throws.
  EXPECT_THROW(FormulaToRTF(*rBase, regx, u"Fe3+", u"x", u"0", 10), PlatformError);
}

TEST_F(Formula, ChineseTextAndTheBoxFontTravelInTheRichText) {
  // The box's font family is set first so it can be read back from the first character.
  platform::Font font = rBase->GetFont();
  font.family = u"Times New Roman";
  rBase->SetFont(font);
  const std::string rtf = FormulaToRTF(*rBase, regx, u"加热CO2", u"-1", u"0", 10.5f);
  rBase->SetTextRTF(rtf);
  EXPECT_EQ(rBase->Text(), u"加热CO2");
  rBase->SetSelStart(0);
  rBase->SetSelLength(1);
  EXPECT_EQ(rBase->SelFontName(), u"Times New Roman");
  // Only the last entry, the digit, is lowered.
  EXPECT_EQ(Offsets(rtf), (std::vector<int32_t>{0, 0, 0, 0, -10}));
}

}  // namespace
}  // namespace tarnwick::drawing

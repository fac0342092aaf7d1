// Formula text to a label's rich text through the work box.
#include <gtest/gtest.h>

#include "base/error.h"
#include "drawing/model/mGdip.h"
#include "platform/sim/SimRegex.h"
#include "services/clsRegx.h"
#include "tests/drawing/model/FakeRichTextBox.h"

namespace tarnwick::drawing {
namespace {

// Each test shares one work box, so after a FormulaToRTF call `box.chars` still holds the
// characters that call formatted and their sizes can be checked.
struct Formula : ::testing::Test {
  sim::SimRegexEngine engine;
  clsRegx regx{engine};
  testing::FakeRichTextBox box;

  // Parses the returned RTF in a fresh box, so the offsets come from the string FormulaToRTF
  // produced, not from the work box's leftover state.
  std::vector<int32_t> Offsets(const std::string& rtf) {
    testing::FakeRichTextBox reader;
    reader.SetTextRTF(rtf);
    std::vector<int32_t> out;
    for (const auto& c : reader.chars) out.push_back(c.offset);
    return out;
  }
};

TEST_F(Formula, DigitsAreLoweredRaisedOrLeftAlone) {
  // With sub "-1" the digits are lowered by the full size: "CH3" at 10 gives offsets 0, 0, -10,
  // and the lowered 3 shrinks to size 9. With sup "-1" the digits of "C2H4" are raised by 10
  // instead.
  EXPECT_EQ(Offsets(FormulaToRTF(box, regx, u"CH3", u"-1", u"0", 10)), (std::vector<int32_t>{0, 0, -10}));
  EXPECT_EQ(box.chars[2].size, 9);
  EXPECT_EQ(Offsets(FormulaToRTF(box, regx, u"C2H4", u"-1", u"-1", 10)),
            (std::vector<int32_t>{0, 10, 0, 10}));
  EXPECT_EQ(Offsets(FormulaToRTF(box, regx, u"H2O", u"0", u"0", 12)), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(box.chars[1].size, 12);
}

// Numeric arguments are read as positions: in "Fe3+" the third character is lowered by 10 and the
// fourth is raised by 40. A non-numeric list throws PlatformError.
TEST_F(Formula, PositionListsAndTheirOneEarlySuperscript) {
  EXPECT_EQ(Offsets(FormulaToRTF(box, regx, u"Fe3+", u"3", u"5", 10)), (std::vector<int32_t>{0, 0, -10, 40}));
  EXPECT_THROW(FormulaToRTF(box, regx, u"Fe3+", u"x", u"0", 10), PlatformError);
}

}  // namespace
}  // namespace tarnwick::drawing

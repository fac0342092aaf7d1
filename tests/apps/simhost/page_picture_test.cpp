// The page's picture stands an equation's condition over its sign, as Word draws the EQ field,
// on a line made taller for it; a field it cannot read shows its result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "apps/simhost/PagePicture.h"
#include "platform/sim/canvas/SimCanvas.h"

namespace tarnwick::testing {
namespace {

namespace rt = richtext;

rt::CharFormat Sized(float size) {
  rt::CharFormat f;
  f.fontName = u"Times New Roman";
  f.size = size;
  return f;
}

// "C + O2 [condition over the sign] CO2" with the field's code as given; its stored result is the
// condition and the sign side by side, as a reader without fields shows them.
rt::RichText Equation(const std::u16string& code) {
  rt::RichText doc;
  doc.Append(u"C + O2 ", Sized(10.5f));
  const auto start = static_cast<int32_t>(doc.text.size());
  doc.Append(u"点燃", Sized(7.5f));
  doc.Append(u"═══", Sized(10.5f));
  const auto end = static_cast<int32_t>(doc.text.size());
  doc.Append(u" CO2", Sized(10.5f));
  rt::RichField field{start, end, code, {}};
  const size_t condition = code.find(u"点燃");
  field.codeRuns.push_back({static_cast<int32_t>(condition), Sized(10.5f)});
  if (condition != std::u16string::npos) {
    field.codeRuns.push_back({2, Sized(7.5f)});
    field.codeRuns.push_back({static_cast<int32_t>(code.size() - condition - 2), Sized(10.5f)});
  }
  doc.fields.push_back(field);
  return doc;
}

// The inked rectangle's width and height.
std::pair<int32_t, int32_t> InkSize(const platform::Image& image) {
  int32_t left = image.width, right = -1, top = image.height, bottom = -1;
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x)
      if ((image.At(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return {right - left + 1, bottom - top + 1};
}

TEST(PagePicture, AConditionStandsOverItsSignOnATallerLine) {
  sim::SimCanvas canvas;
  const auto stacked =
      InkSize(sim::DrawPagePicture(Equation(u"EQ \\o\\ac(\\s\\up8(点燃),═══)"), canvas, 600, 10));
  // Not read: the stored result, condition and sign side by side on a line of text.
  const auto beside =
      InkSize(sim::DrawPagePicture(Equation(u"EQ \\o\\ac(\\s\\up8(点燃),═══"), canvas, 600, 10));
  rt::RichText plain;
  plain.Append(u"C + O2 ═══ CO2", Sized(10.5f));
  const auto line = InkSize(sim::DrawPagePicture(plain, canvas, 600, 10));
  EXPECT_EQ(stacked.first, line.first);  // the condition takes no room beside the sign
  EXPECT_GT(beside.first, line.first + 10);
  EXPECT_GT(stacked.second, line.second + 8);  // 8 points over the sign
}

// A word that would pass the column's edge starts the next line (each Chinese character is a
// word); one wider than the column is broken between its characters.
TEST(PagePicture, LinesBreakAtTheColumnsEdge) {
  sim::SimCanvas canvas;
  for (const std::u16string text : {u"化学方程式", u"CH3CH2CH2OH"}) {
    rt::RichText doc;
    doc.Append(text, Sized(10.5f));
    const auto one = InkSize(sim::DrawPagePicture(doc, canvas, 600, 10));
    const auto wrapped = InkSize(sim::DrawPagePicture(doc, canvas, one.first / 2, 10));
    EXPECT_LE(wrapped.first, one.first / 2);
    EXPECT_GT(wrapped.second, one.second * 2);
  }
}

}  // namespace
}  // namespace tarnwick::testing

#include <gtest/gtest.h>

#include <random>

#include "base/text.h"
#include "commands/AutoScript.h"

namespace tarnwick::testing {
namespace {

// Whatever the text, every formatted span lies inside the selected text (after the spaces went),
// and the removed spaces are spaces.
TEST(PlanAutoScript, SpansStayInsideTheSelection) {
  const std::u16string alphabet = u"NHOSClrna]）)+-＋－ 　2349和\r×10.";
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    std::u16string before, text, after;
    for (int i = rng() % 7; i > 0; --i) before += alphabet[rng() % alphabet.size()];
    for (int i = rng() % 16; i > 0; --i) text += alphabet[rng() % alphabet.size()];
    if (rng() % 2) after += alphabet[rng() % alphabet.size()];
    const AutoScriptPlan plan = PlanAutoScript(before, text, after);
    int32_t removed = 0;
    for (const ScriptSpan& s : plan.removedSpaces) {
      for (int32_t i = s.start; i < s.start + s.length; ++i)
        EXPECT_TRUE(text[i] == u' ' || text[i] == u'\u3000');
      removed += s.length;
    }
    const int32_t length = static_cast<int32_t>(text.size()) - removed;
    for (const auto* spans : {&plan.subscripts, &plan.superscripts}) {
      for (const ScriptSpan& s : *spans) {
        EXPECT_GE(s.start, 0);
        EXPECT_GT(s.length, 0);
        EXPECT_LE(s.start + s.length, length) << "in " << round;
      }
    }
  }
}

// The text around the selection takes part in the tests, but nothing outside it is raised.
TEST(PlanAutoScript, TextAroundTheSelection) {
  struct Case {
    const char16_t *before, *text, *after;
    std::vector<ScriptSpan> superscripts;
  };
  const Case cases[] = {
      // The window reaches in front of the selection: "N" + selected "O3- " still passes test 1.
      {u"N", u"O3- ", u"", {{2, 1}}},
      {u"", u"Na", u"+", {}},  // a sign after the selection is outside it
      // A power of ten running on past the selection is not taken.
      {u"", u"1×10-1", u"1", {}},
      {u"", u"1×10-1", u"。", {{4, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(std::u16string(c.before) + u"[" + c.text + u"]" + c.after));
    EXPECT_EQ(PlanAutoScript(c.before, c.text, c.after).superscripts, c.superscripts);
  }
}

}  // namespace
}  // namespace tarnwick::testing

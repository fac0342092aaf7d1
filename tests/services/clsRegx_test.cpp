/*
 * Checks clsRegx over the PCRE2 engine: listing matches, picking one string, locating tagged
 * spans, testing and replacing. Each test gets a fresh engine and clsRegx from the fixture, and
 * the expected values fix how an empty result, a bad index and a bad pattern come back.
 */
#include "services/clsRegx.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/pcre2/Pcre2Regex.h"

namespace tarnwick {
namespace {

using Strings = std::vector<std::u16string>;

class RegxTest : public ::testing::Test {
 protected:
  platform::Pcre2RegexEngine engine;
  // Declared after engine, so engine is built before regx is made from it.
  clsRegx regx{engine};
};

TEST_F(RegxTest, GetInfo2Arr) {
  EXPECT_EQ(regx.RegxGetInfo2Arr(u"abc", u"\\d"), Strings{u""});  // no match: one empty element
  EXPECT_EQ(regx.RegxGetInfo2Arr(u"a1b22", u"(\\d+)"), (Strings{u"1", u"22"}));
  EXPECT_EQ(regx.RegxGetInfo2Arr(u"a1b22", u"\\d+"), (Strings{u"1", u"22"}));
  EXPECT_EQ(regx.RegxGetInfo2Arr(u"a1b22", u"([a-z])(\\d)"), (Strings{u"a1", u"b2"}));
  EXPECT_EQ(regx.RegxGetInfo2Arr(u"xAy", u"(a)|(y)"), (Strings{u"A", u"y"}));  // unused groups add nothing
}

TEST_F(RegxTest, GetInfo2Str) {
  EXPECT_EQ(regx.RegxGetInfo2Str(u"a1b2", u"([a-z])(\\d)", true, 1), u"1");
  EXPECT_EQ(regx.RegxGetInfo2Str(u"a1b2", u"([a-z])(\\d)"), u"a1");
  EXPECT_EQ(regx.RegxGetInfo2Str(u"a1b2", u"([a-z])(\\d)", true, 2), u"");
  EXPECT_EQ(regx.RegxGetInfo2Str(u"a1b2", u"[a-z]\\d"), u"a1");
  EXPECT_EQ(regx.RegxGetInfo2Str(u"ab", u"\\d"), u"");
  EXPECT_THROW(regx.RegxGetInfo2Str(u"a1", u"(a)", true, -1), PlatformError);
}

TEST_F(RegxTest, TagSpans) {
  // Spans count in the text with the tags removed: "H2O4" puts "2" at 1 and "4" at 3, each one
  // character long.
  EXPECT_EQ(regx.RegxGetTagSpans(u"H<B>2</B>O<B>4</B>", u"<B>(.*?)</B>", true),
            (std::vector<TagSpan>{{1, 1}, {3, 1}}));
  EXPECT_EQ(regx.RegxGetTagSpans(u"SO<P>2-</P>", u"<P>(.*?)</P>", true), (std::vector<TagSpan>{{2, 2}}));
  // No match gives a single span starting at -1 with length 0.
  EXPECT_EQ(regx.RegxGetTagSpans(u"H2O", u"<B>(.*?)</B>", true), (std::vector<TagSpan>{{-1, 0}}));
}

TEST_F(RegxTest, EveryCallSetsItsOwnCaseFlag) {
  EXPECT_TRUE(regx.RegxTest(u"CO", u"co"));
  EXPECT_FALSE(regx.RegxTest(u"CO", u"co", false));
  // The false passed before does not stick: the default call again matches regardless of case.
  EXPECT_TRUE(regx.RegxTest(u"CO", u"co"));
}

TEST_F(RegxTest, RepReplacesEveryMatch) {
  EXPECT_EQ(regx.RegxRep(u"h2so4", u"(\\d)", u"<B>$1</B>"), u"h<B>2</B>so<B>4</B>");
  EXPECT_EQ(regx.RegxRep(u"abc", u"x", u"y"), u"abc");
  EXPECT_THROW(regx.RegxRep(u"abc", u"[", u"y"), PlatformError);
}

}  // namespace
}  // namespace tarnwick

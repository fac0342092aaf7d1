/*
 * Tests the PCRE2-backed regex engine: its matching dialect, groups that took no part in a match,
 * `$`-style replacements, and how bad and repeated patterns are handled. `All` runs `Matches` and
 * returns the text of each whole match.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/text.h"
#include "platform/pcre2/Pcre2Regex.h"

namespace tarnwick {
namespace {

std::vector<std::u16string> All(platform::Pcre2RegexEngine& re, std::u16string_view s, std::u16string_view p,
                                bool ic = false) {
  std::vector<platform::RegexMatch> m;
  re.Matches(s, p, ic, m);
  std::vector<std::u16string> out;
  // `whole.start` and `whole.length` index `s` in UTF-16 code units, so `substr` cuts out exactly
  // the matched text.
  for (const auto& x : m) out.emplace_back(s.substr(x.whole.start, x.whole.length));
  return out;
}

using Strings = std::vector<std::u16string>;

TEST(Regex, DialectOfTheScriptingEngine) {
  platform::Pcre2RegexEngine re;
  EXPECT_EQ(All(re, u"a\nb", u"a.b"), Strings{});  // "." stops at a line feed
  EXPECT_EQ(All(re, u"a\nb", u"a[\\s\\S]b"), Strings{u"a\nb"});
  EXPECT_EQ(All(re, u"x\ny", u"^y"), Strings{});  // "^" anchors the whole text
  EXPECT_EQ(All(re, u"x\n", u"x$"), Strings{});   // "$" only at the very end
  EXPECT_EQ(All(re, u"<B>2</B>x<B>3</B>", u"<B>(.*?)</B>"), (Strings{u"<B>2</B>", u"<B>3</B>"}));
  EXPECT_EQ(All(re, u"\u5316x", u"\\u5316"), Strings{u"\u5316"});
  EXPECT_EQ(All(re, u"aAa", u"a", true), (Strings{u"a", u"A", u"a"}));
  EXPECT_EQ(All(re, u"abc", u"x*"), (Strings{u"", u"", u"", u""}));  // empty matches advance
}

TEST(Regex, GroupsThatTookNoPartAreMarked) {
  platform::Pcre2RegexEngine re;
  std::vector<platform::RegexMatch> m;
  re.Matches(u"b", u"(a)?(b)", false, m);
  ASSERT_EQ(m.size(), 1u);
  ASSERT_EQ(m[0].groups.size(), 2u);
  // A start of -1 marks that `(a)` took no part; `(b)` still starts at 0.
  EXPECT_EQ(m[0].groups[0].start, -1);
  EXPECT_EQ(m[0].groups[1].start, 0);
  // The fifth argument caps the matches at two of the three. `m` is refilled rather than appended
  // to, so it ends with exactly two.
  re.Matches(u"aaa", u"a", false, m, 2);
  EXPECT_EQ(m.size(), 2u);
}

TEST(Regex, Replacements) {
  platform::Pcre2RegexEngine re;
  const struct {
    const char16_t *subject, *pattern, *replacement, *out;
  } cases[] = {
      {u"H2O", u"(\\d)", u"<B>$1</B>", u"H<B>2</B>O"},
      {u"ab", u"(a)(b)", u"$2$1$$", u"ba$"},
      {u"ab", u"a", u"[$&]", u"[a]b"},
      {u"ab", u"(a)", u"$3$0", u"$3$0b"},  // numbers that name no group stay literal
      {u"abc", u"b", u"$`$'", u"aacc"},
      {u"x", u"y", u"z", u"x"},
      {u"a1b2", u"\\d", u"#", u"a#b#"},
  };
  // For example, `$`` gives "a" and `$'` gives "c", so "b" becomes "ac" and the result is "aacc".
  // A replacement with no match returns the subject unchanged.
  for (const auto& c : cases)
    EXPECT_EQ(re.Replace(c.subject, c.pattern, c.replacement, false), c.out) << ToUtf8(c.pattern);
}

TEST(Regex, InvalidPatternFailsAndCompiledPatternsAreKept) {
  platform::Pcre2RegexEngine re;
  std::vector<platform::RegexMatch> m;
  try {
    re.Matches(u"x", u"(a", false, m);
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.code(), kErrRegexSyntax);
  }
  re.Matches(u"x", u"a", false, m);
  re.Matches(u"y", u"a", false, m);
  re.Matches(u"y", u"a", true, m);
  // The failed "(a" is not kept, the second "a" reuses the first, and ignore-case compiles "a"
  // anew, so the count is 2.
  EXPECT_EQ(re.compiledCount(), 2u);
}

}  // namespace
}  // namespace tarnwick

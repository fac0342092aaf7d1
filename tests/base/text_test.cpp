/*
 * Checks the UTF-8 and UTF-16 conversions, case folding, splitting and trimming, and the helpers
 * that build and take apart Windows paths.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/winpath.h"

namespace tarnwick {
namespace {

TEST(Utf8, RoundTripsAndReplacesBadInput) {
  // The emoji lies outside the BMP, so the round trip has to carry a surrogate pair intact.
  const std::u16string text = u"H₂O 化学 \U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  // The literal is split so that 'b', itself a hex digit, is not read as part of the \xFF escape.
  EXPECT_EQ(FromUtf8("a\xFF"
                     "b"),
            u"a\uFFFDb");
  EXPECT_EQ(FromUtf8("\xE4\xB8"), u"\uFFFD");                              // truncated sequence
  EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD");                              // overlong
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // lone surrogate
}

TEST(Case, FoldsTheScriptsWindowsFolds) {
  EXPECT_EQ(UCase(u"abcÀéωж化ｚ"), u"ABCÀÉΩЖ化Ｚ");
  EXPECT_EQ(LCase(u"ABCÉΩЖЁ"), u"abcéωжё");
  EXPECT_TRUE(EqualsNoCase(u"Config.XML", u"config.xml"));
  EXPECT_FALSE(EqualsNoCase(u"Config.XML", u"config.xm"));
}

TEST(Split, BehavesAsTheRuntimeDoes) {
  // Empty input still gives one empty field, not an empty vector.
  EXPECT_EQ(Split(u"", u","), std::vector<std::u16string>{u""});
  EXPECT_EQ(Split(u"a,,b", u","), (std::vector<std::u16string>{u"a", u"", u"b"}));
  // The two-character separator is matched as a whole, so "#@" makes one split and no empty field.
  EXPECT_EQ(Split(u"a#@b", u"#@"), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(Trim(u"  a b  "), u"a b");
}

TEST(WinPath, TrailingBackslashAndJoins) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {{u"C:\\a", u"C:\\a\\"},
               {u"C:\\a\\", u"C:\\a\\"},
               {u"C:\\\\a\\\\b\\\\", u"C:\\a\\b\\"},
               {u"\\\\server\\share", u"\\\\server\\share\\"},
               {u"\\\\server\\\\share\\\\", u"\\\\server\\share\\"},
               {u"", u"\\"},
               {u"C:/a/b", u"C:\\a\\b\\"}};
  // In these cases doubled backslashes collapse to one, forward slashes become backslashes, the
  // UNC leading pair stays, and empty input becomes a lone backslash.
  for (const auto& c : cases) EXPECT_EQ(WithTrailingBackslash(c.in), c.out);
  EXPECT_EQ(PathJoin(u"C:\\a\\", u"b.txt"), u"C:\\a\\b.txt");
  // A separator on both sides is not doubled.
  EXPECT_EQ(PathJoin(u"C:\\a", u"\\b.txt"), u"C:\\a\\b.txt");
  EXPECT_EQ(FolderOf(u"C:\\a\\b.txt"), u"C:\\a");
  // A file in the root keeps the root's backslash, so the result is still "C:\", not "C:".
  EXPECT_EQ(FolderOf(u"C:\\b.txt"), u"C:\\");
  // A bare file name has no folder, so the result is empty.
  EXPECT_EQ(FolderOf(u"b.txt"), u"");
  EXPECT_EQ(FileNameOf(u"C:\\a\\b.txt"), u"b.txt");
}

}  // namespace
}  // namespace tarnwick

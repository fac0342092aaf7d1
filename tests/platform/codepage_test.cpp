#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/sim/SimCodePage.h"

namespace tarnwick {
namespace {

using platform::Unmappable;

TEST(CodePage, ChineseRoundTripsThroughGbk) {
  sim::SimCodePage cp;
  ASSERT_EQ(cp.AnsiCodePage(), 936);
  const std::u16string text = u"化学 H2O";
  const std::string bytes = cp.ToAnsi(text);
  EXPECT_EQ(bytes, "\xBB\xAF\xD1\xA7 H2O");
  EXPECT_EQ(cp.FromAnsi(bytes), text);
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
  sim::SimCodePage cp;
  EXPECT_EQ(cp.ToAnsi(u"a\u0E01b\U0001F600c"), "a?b?c");  // Thai letter, emoji (one "?" per character)
  EXPECT_EQ(cp.ToAnsi(std::u16string(u"x") + char16_t(0xDC00)), "x?");
  EXPECT_EQ(cp.Encode(u"a\u0E01", 936, Unmappable::kXmlCharRef), "a&#3585;");
  EXPECT_EQ(cp.Encode(u"é", 1252), "\xE9");
}

TEST(CodePage, BadBytesDecodeToQuestionMarks) {
  sim::SimCodePage cp;
  EXPECT_EQ(cp.FromAnsi("a\xFF"), u"a?");
  EXPECT_EQ(cp.FromAnsi("\xBB"), u"?");  // lead byte without its trail
}

TEST(CodePage, AnsiCodePageIsASetting) {
  sim::SimCodePage cp;
  cp.SetAnsiCodePage(1252);
  EXPECT_EQ(cp.ToAnsi(u"é化"), "\xE9?");
  EXPECT_THROW(cp.Encode(u"a", 12345), PlatformError);
  EXPECT_EQ(platform::CodePageOfEncodingName(u"GB2312"), 936);
  EXPECT_EQ(platform::CodePageOfEncodingName(u"klingon"), 0);
}

}  // namespace
}  // namespace tarnwick

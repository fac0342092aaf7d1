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

TEST(CodePage, TextSavedAsUtf8ByAnotherEditorIsRecognised) {
  sim::SimCodePage cp;
  struct Case {
    const char* bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF", true},              // the mark alone
      {"\xE5\x8C\x96\xE5\xAD\xA6", true},  // 化学, which also passes for two GBK characters
      {"\xE6\xB0\xB4", true},              // 水
      {"plain ASCII", false},              // the same in both
      {"\xBB\xAF\xD1\xA7", false},         // 化学 in GBK
      {"\xC1\xAA\xCD\xA8", false},         // GBK whose second character alone looks like UTF-8
      {"\xCB\xAE", false},                 // 水 in GBK, valid UTF-8 too (U+02EE)
      {"\xE5\x8C", false},                 // cut short
      {"\xED\xA0\x80", false},             // a surrogate
      {"\xC0\xAF", false},                 // an overlong form
      // Valid in both: the reading with fewer characters a teacher would hardly write wins.
      {"\xE6\xB0\xB4\xE7\x9A\x84\xCE\xB1\xE7\xB2\x92\xE5\xAD\x90", true},  // 水的α粒子
      {"\xE4\xB9\x99\xE9\x86\x87", true},                                  // 乙醇
      {"\xE7\x94\xB2\xE7\x83\xB7\xC2\xB7\xE7\x94\xB5\xE5\xAD\x90", true},  // 甲烷·电子
      {"(\xC2\xB7)(mol|L|s|min)(-1) \xE4\xB9\x99\xE9\x86\x87", true},      // (·)(mol|L|s|min)(-1) 乙醇
      // As many symbols as Chinese characters, or more (μmol·L-1 μg·mL-1 单位): GBK would read rare
      // characters among them.
      {"\xE6\xB5\x93\xE5\xBA\xA6 (\xC2\xB7)(L)(-1) c\xC2\xB7V", true},  // 浓度 (·)(L)(-1) c·V
      {"\xCE\xBCmol\xC2\xB7L-1 \xCE\xBCg\xC2\xB7mL-1 \xE5\x8D\x95\xE4\xBD\x8D", true},  // ... 单位
      {"\xE5\x9D\xA9\xE5\x9F\x9A", true},   // 坩埚: Chinese of GB2312's second level
      {"\xC3\x97", true},                   // ×, which GBK reads as a rare character
      {"25\xC2\xB0\x43", false},            // 25°C alone: 25侣C is as likely, so the code page
      {"\xCB\xAE\xC2\xB7", false},          // 水路 in GBK reads as a letter and ·
      {"\xC4\xBE\xCC\xBF", false},          // 木炭 in GBK reads as two letters
      {"\xD3\xA9\xCA\xAF", false},          // 萤石
      {"\xC7\xB1\xCB\xAE\xCD\xA7", false},  // 潜水艇
      {"\xF0\xA8\xA1\xA4", false},          // 皎· in GBK reads as one rare ideograph beyond U+FFFF
      // GBK with ·, °, α, × is no UTF-8.
      {"\xCB\xAE\xB5\xC4\xA6\xC1\xC1\xA3\xD7\xD3", false},  // 水的α粒子
      {"\xBC\xD7\xCD\xE9\xA1\xA4\xB5\xE7\xD7\xD3", false},  // 甲烷·电子
      {"25\xA1\xE3\x43 \xA1\xC1", false},                   // 25°C ×
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SavedAsUtf8(cp, c.bytes, 936), c.utf8) << c.bytes;
  EXPECT_EQ(platform::DecodeUserText(cp, "\xEF\xBB\xBF\xE5\x8C\x96", 936), u"化");
  EXPECT_EQ(platform::DecodeUserText(cp, "\xBB\xAF", 936), u"化");
  EXPECT_EQ(platform::DecodeUserText(cp, "\xE7\x94\xB2\xE7\x83\xB7\xC2\xB7\xE7\x94\xB5\xE5\xAD\x90", 936),
            u"甲烷·电子");
  EXPECT_EQ(platform::DecodeUserText(cp, "\xE6\xB5\x93\xE5\xBA\xA6 (\xC2\xB7)(L)(-1) c\xC2\xB7V", 936),
            u"浓度 (·)(L)(-1) c·V");
}

TEST(CodePage, TheFirstCharacterACodePageCannotHoldIsNamed) {
  sim::SimCodePage cp;
  EXPECT_EQ(platform::FirstUnmappable(cp, u"化学 H2O", 936), std::nullopt);
  EXPECT_EQ(platform::FirstUnmappable(cp, u"化学\u0E01\U0001F600", 936), u"\u0E01");
  EXPECT_EQ(platform::FirstUnmappable(cp, u"ab\U0001F600", 936), u"\U0001F600");
  EXPECT_EQ(platform::FirstUnmappable(cp, u"\U0001F600", platform::kCodePageUtf8), std::nullopt);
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

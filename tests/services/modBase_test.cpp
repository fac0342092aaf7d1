/*
 * Tests Base64Encode and Base64Decode, which turn text into code-page bytes and then Base64, and
 * back.
 */
#include "services/modBase.h"

#include <gtest/gtest.h>

#include "platform/sim/SimCodePage.h"

namespace tarnwick {
namespace {

class Base64Test : public ::testing::Test {
 protected:
  sim::SimCodePage cp;
  // Both helpers go through the same simulated code page, so non-ASCII text round-trips.
  std::u16string Enc(std::u16string_view s) { return Base64Encode(cp, s); }
  std::u16string Dec(std::u16string_view s) { return Base64Decode(cp, s); }
};

TEST_F(Base64Test, KnownValues) {
  const struct {
    const char16_t *text, *base64;
  } cases[] = {{u"", u""},        {u"a", u"YQ=="},  {u"ab", u"YWI="},
               {u"abc", u"YWJj"}, {u"化", u"u68="}, {u"VLMR:CD:", u"VkxNUjpDRDo="}};
  for (const auto& c : cases) {
    EXPECT_EQ(Enc(c.text), c.base64);
    EXPECT_EQ(Dec(c.base64), c.text);
  }
}

TEST_F(Base64Test, RoundTripsAnyRepresentableText) {
  const std::u16string marker = u"VLMR:CD://Start@\r\n1,2,3|苯环#@乙醇\r\n//End";
  EXPECT_EQ(Dec(Enc(marker)), marker);
  std::u16string longText(10000, u'氢');
  const auto encoded = Enc(longText);
  // Each '氢' takes two bytes here: 10000 characters give 20000 bytes, 6667 groups of three rounded
  // up, so 26668 characters.
  EXPECT_EQ(encoded.size(), 4 * ((2 * longText.size() + 2) / 3));
  // The long output has no line breaks.
  EXPECT_EQ(encoded.find_first_of(u"\r\n"), std::u16string::npos);
  EXPECT_EQ(Dec(encoded), longText);
}

TEST_F(Base64Test, DecodingIsLenient) {
  EXPECT_EQ(Dec(u"YQ"), u"a");  // padding is optional
  EXPECT_EQ(Dec(u"YWI"), u"ab");
  EXPECT_EQ(Dec(u"YQ==YWJj"), u"a");  // nothing after the first "=" counts
  EXPECT_EQ(Dec(u"=YWJj"), u"");
  // Any input decodes to some text, never an error.
  EXPECT_EQ(Dec(u"a picture of a flask").empty(), false);  // some text, never a failure
  // Text decoded from arbitrary input does not start with the marker prefix.
  EXPECT_NE(Dec(u"a picture of a flask").substr(0, 5), u"VLMR:");
}

}  // namespace
}  // namespace tarnwick

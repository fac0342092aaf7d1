// The picture data string on its own: numbers, label escapes, the envelope, the reader's errors
// and limits, and strings written before label separators were escaped.
#include "drawing/model/PicData.h"

#include <gtest/gtest.h>

#include <clocale>

#include "base/error.h"
#include "base/text.h"
#include "drawing/model/PictureMarker.h"

namespace tarnwick::drawing {
namespace {

// Values keep up to seven significant digits, so 1/3 becomes 0.3333333 and 12345678 rounds to
// 1.234568E+07; from 1E+07 up and below 0.0001 the exponent form is used, with a sign and two
// digits, and negative zero prints as 0.
TEST(FormatSingle, SevenDigitsPointAlwaysAndExponentOutsideTheMiddleRange) {
  const struct {
    float v;
    const char16_t* text;
  } cases[] = {
      {12, u"12"},
      {0.5f, u"0.5"},
      {-3.25f, u"-3.25"},
      {-0.0f, u"0"},
      {0, u"0"},
      {1.0f / 3, u"0.3333333"},
      {123456.7f, u"123456.7"},
      {9999999, u"9999999"},
      {1e7f, u"1E+07"},
      {1.5e7f, u"1.5E+07"},
      {12345678, u"1.234568E+07"},
      {0.0001f, u"0.0001"},
      {0.00001f, u"1E-05"},
      {-1.5e-5f, u"-1.5E-05"},
      {1e20f, u"1E+20"},
      {100, u"100"},
      {0.1f, u"0.1"},
      {44, u"44"},
      {-8, u"-8"},
  };
  // Comparing as UTF-8 lets gtest print both strings, and streaming the value names the failing
  // case.
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(FormatSingle(c.v)), ToUtf8(c.text)) << c.v;
}

TEST(FormatSingle, IgnoresTheMachinesLocale) {
  // Under this locale the C library uses a comma as the decimal point, but formatting and parsing
  // must still use '.'; the locale is put back only if setting it worked.
  const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(FormatSingle(2.5f), u"2.5");
  EXPECT_EQ(ParseNumber(u"2.5"), 2.5);
  if (set) std::setlocale(LC_ALL, "C");
}

TEST(ParseNumber, AcceptsSignFractionExponentAndNothingElse) {
  EXPECT_EQ(ParseNumber(u"-12.5"), -12.5);
  EXPECT_EQ(ParseNumber(u" +3 "), 3);
  EXPECT_EQ(ParseNumber(u"1.5E+07"), 1.5e7);
  EXPECT_EQ(ParseNumber(u"1e-5"), 1e-5);
  EXPECT_EQ(ParseNumber(u".5"), 0.5);
  // Rejected: empty or sign-only input, a comma decimal, inf and nan, an exponent without digits,
  // hex, trailing letters, a second point, and 1e400, which lies beyond double's range.
  for (const char16_t* bad :
       {u"", u"-", u"1,5", u"inf", u"nan", u"1e", u"0x10", u"12a", u"1.2.3", u"1e400"}) {
    EXPECT_FALSE(ParseNumber(bad).has_value()) << ToUtf8(bad);
  }
}

TEST(LabelRtf, SeparatorsAreWrittenAsHexEscapesAndReadBack) {
  const std::string rtf = "{\\rtf1 a,b|c#@d Line:e Text:f Arc:g //End\\\\,}";
  const std::string escaped = EscapeLabelRtf(rtf);
  // These characters separate fields, items, objects and sections in the picture string, so none
  // may be left in an escaped label.
  for (char c : {',', '|', '#', ':', '/'}) EXPECT_EQ(escaped.find(c), std::string::npos) << c;
  EXPECT_EQ(UnescapeLabelRtf(escaped), rtf);
  // Escaping text that is already escaped changes nothing.
  EXPECT_EQ(EscapeLabelRtf(escaped), escaped);
}

TEST(LabelRtf, CharactersBeyondBytesComeBackAsUnicodeEscapes) {
  EXPECT_EQ(DataTextToRtf(u"a\u4E2D"), "a\\u20013?");
  EXPECT_EQ(DataTextToRtf(RtfToDataText("\xB4\xF3")), "\xB4\xF3");
}

// The border defaults to false, and every other field of the label keeps its default.
DrawingValue::Text Label(std::string rtf, float x, float y, std::u16string_view name, bool border = false) {
  DrawingValue::Text t;
  t.rich.rtf = std::move(rtf);
  t.x = x;
  t.y = y;
  t.name = name;
  t.border = border;
  return t;
}

DrawingValue::Object EveryKind() {
  DrawingValue::Object o;
  o.gX = -12.5f;
  o.gY = -3;
  // The first line's end links to label 0 by index, and the second line links to none; both name
  // fields stay empty.
  o.lines = {{0, 8, 40, 8, 20, false, true, -1, 0, {}, {}},
             {40, 8, 60, 20.25f, 31, true, false, -1, -1, {}, {}}};
  // The first label's RTF holds every separator and a line break, and the third label has no name.
  o.texts = {Label("{\\rtf1 C,H|3#@x:y/z\r\n}", 40, 0, u"Text 15231234"),
             Label("{\\rtf1 box}", 0, 20, u"Text 15235678", true), Label("{\\rtf1 box}", 0, 40, u"", true)};
  // One filled full circle and one unfilled arc with a negative sweep.
  o.arcs = {{-5, -2.5f, 20, 30, 0, 360, true}, {0, 0, 10, 10, 90, -180, false}};
  return o;
}

std::vector<std::u16string> Names(const DrawingValue::Object& o) {
  std::vector<std::u16string> names;
  for (const auto& t : o.texts) names.push_back(t.name);
  return names;
}

TEST(PicData, EveryKindWrittenAndReadBackIsIdentical) {
  DrawingValue::Object empty;
  // An origin of 1e-5 is written as 1E-05, so the trip also covers reading the exponent form.
  empty.gX = 1e-5f;
  const DrawingValue drawing{{EveryKind(), empty}};
  const std::u16string text = WritePicData(drawing);
  const DrawingValue back = ParsePicData(text);
  EXPECT_EQ(back, drawing);
  EXPECT_EQ(Names(back.objects[0]), Names(drawing.objects[0]));
  // Writing what was read reproduces the same string.
  EXPECT_EQ(WritePicData(back), text);
}

// Links are written as the names of the labels and read back as their places in the object; a
// name that no label of the object has (a bond from a label of another object) stays a name.
TEST(PicData, LinksGoByTheLabelsOfTheirObject) {
  const DrawingValue d = ParsePicData(
      u"0,0Line:0,0,10,0,10,0,0,Text 2,Text 1|0,0,10,0,10,0,0,Text 9,Text 3Text:Arc:"
      u"#@0,0Line:Text:a,1,2,Text 1Arc:"
      u"#@0,0Line:0,0,10,0,10,0,0,Text 1,Text 2Text:a,1,2,Text 1|b,3,4,Text 2Arc:");
  ASSERT_EQ(d.objects.size(), 3u);
  const auto& first = d.objects[0];
  EXPECT_TRUE(first.texts.empty());
  EXPECT_EQ(first.lines[0].startText, -1);  // the label is in another object
  EXPECT_EQ(first.lines[0].startName, u"Text 2");
  EXPECT_EQ(first.lines[1].endText, -1);
  EXPECT_EQ(first.lines[1].endName, u"Text 3");
  // Names that match no label here are written back exactly as they were read.
  EXPECT_EQ(WritePicData({{first}}),
            u"0,0Line:0,0,10,0,10,0,0,Text 2,Text 1|0,0,10,0,10,0,0,Text 9,Text 3Text:Arc:");
  const auto& third = d.objects[2];
  // In the third object the names match its own labels, so they become indices 0 and 1 and are
  // written back as those labels' names.
  EXPECT_EQ(third.lines[0].startText, 0);
  EXPECT_EQ(third.lines[0].endText, 1);
  EXPECT_EQ(WritePicData({{third}}),
            u"0,0Line:0,0,10,0,10,0,0,Text 1,Text 2Text:a,1,2,Text 1|b,3,4,Text 2Arc:");
}

TEST(PicData, LayoutOfTheFormat) {
  DrawingValue::Object arcs_only;
  arcs_only.gX = 3;
  arcs_only.gY = 4;
  arcs_only.arcs = {{1, 2, 3, 4, 0, 360, true}};
  DrawingValue::Object one_line;
  one_line.lines = {{0, 0, 0.5f, 10, 10, false, false, -1, -1, {}, {}}};
  // Each object is its origin followed by the Line:, Text: and Arc: sections, with items joined by
  // '|' and objects by "#@"; flags are 1 or 0, and a line without links ends in two empty name
  // fields.
  EXPECT_EQ(WritePicData({{arcs_only, one_line}}),
            u"3,4Line:Text:Arc:1,2,3,4,0,360,1#@0,0Line:0,0,0.5,10,10,0,0,,Text:Arc:");
  // A label's border is a fifth field, written only for a label that has one.
  DrawingValue::Object labels;
  labels.texts = {Label("a", 1, 2, u"T1", true), Label("b", 3, 4, u"T2", false)};
  EXPECT_EQ(WritePicData({{labels}}), u"0,0Line:Text:a,1,2,T1,1|b,3,4,T2Arc:");
  // No objects write as the empty string, and the empty string reads as no objects.
  EXPECT_EQ(WritePicData({}), u"");
  EXPECT_TRUE(ParsePicData(u"").objects.empty());
}

TEST(PicData, NegativeOriginKeepsItsSignAndFraction) {
  const auto objects = ParsePicData(u"-12.5,-7Line:Text:Arc:0,0,10,10,0,360,0").objects;
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].gX, -12.5f);
  EXPECT_EQ(objects[0].gY, -7);
}

TEST(PicData, ReaderSkipsShortItemsAndReadsFlagsLikeTheWriter) {
  const auto o =
      ParsePicData(u"0,0Line:0,0,10,0,20,1,0,a,b|\r\n|1,1,5,5,30,0,1,,Text:a,0,0,aArc:0,0,4,4,0,360,1\r")
          .objects[0];
  // The lone CR LF between the bars is skipped, leaving two lines; the start name "a" matches the
  // label named "a" and gives index 0, while "b" matches none.
  ASSERT_EQ(o.lines.size(), 2u);
  EXPECT_TRUE(o.lines[0].arrowStart);
  EXPECT_FALSE(o.lines[0].arrowEnd);
  EXPECT_EQ(o.lines[0].startText, 0);
  EXPECT_EQ(o.lines[0].endText, -1);
  EXPECT_TRUE(o.lines[1].arrowEnd);
  // The arc's last field still reads as 1 with a CR after it.
  EXPECT_TRUE(o.arcs[0].fill);
}

TEST(PicData, LabelsOfOlderStringsWithRawCommaOrBarStillRead) {
  const auto o =
      ParsePicData(u"0,0Line:Text:{\\rtf1 a,b|c},4,5,Text 11112222|{\\rtf1 d},6,7,Text 33334444Arc:")
          .objects[0];
  ASSERT_EQ(o.texts.size(), 2u);
  // Although its RTF holds a raw comma and bar, the first label keeps all of it, and the second
  // label still starts after the real separator.
  EXPECT_EQ(o.texts[0].rich.rtf, "{\\rtf1 a,b|c}");
  EXPECT_EQ(o.texts[0].x, 4);
  EXPECT_EQ(o.texts[0].name, u"Text 11112222");
  EXPECT_EQ(o.texts[1].rich.rtf, "{\\rtf1 d}");
}

// A label without a name writes as six characters or fewer; it must still read back, on every
// trip, while stray text between bars stays skipped.
TEST(PicData, LabelsWithoutNameReadBackOnEveryTrip) {
  // The fuzzer's input: "0,.0,0," reads as the label "0", which writes back as "0,0,0,".
  const std::u16string fuzzed =
      *ExtractPicData(u"./StaRtD\r\n-12.5,-7Line:Text:{GGt ||0,.0,0,|t|0,30,0,|t|||||,7,|7,TeArc:\r\n//End");
  const auto first = ParsePicData(fuzzed);
  ASSERT_EQ(first.objects.size(), 1u);
  // Of the bar-separated pieces only "0,.0,0," and "0,30,0," read as labels; the "t" pieces, the
  // empty ones, ",7," and "7,Te" are skipped.
  const std::vector<DrawingValue::Text> expected{Label("0", 0, 0, u""), Label("0", 30, 0, u"")};
  EXPECT_EQ(first.objects[0].texts, expected);
  EXPECT_EQ(Names(first.objects[0]), (std::vector<std::u16string>{u"", u""}));
  const std::u16string written = WritePicData(first);
  // The written form reads back to the same drawing and writes to the same string again.
  EXPECT_EQ(ParsePicData(written), first);
  EXPECT_EQ(WritePicData(ParsePicData(written)), written);

  DrawingValue::Object o;
  // An empty RTF, a one-letter name and a full generated name must each survive the trip.
  o.texts = {Label("", 0, 0, u""), Label("x", 1, 2, u"n"), Label("{\\rtf1 H}", 3, 4, u"Text 12345678")};
  const auto back = ParsePicData(WritePicData({{o}})).objects[0];
  EXPECT_EQ(back.texts, o.texts);
  EXPECT_EQ(Names(back), Names(o));
}

// Numbers that cannot be read or lie out of range give kErrTypeMismatch, while too few fields or a
// missing section give kErrSubscript.
TEST(PicData, BadFieldsGiveAnErrorThatNamesThePlace) {
  const struct {
    const char16_t* text;
    int32_t code;
    const char* where;
  } cases[] = {
      {u"0,0Line:0,0,1x,0,10,0,0,,Text:Arc:", kErrTypeMismatch, "object 1, line 1: end x \"1x\""},
      {u"0,0Line:Text:Arc:#@5Line:Text:Arc:", kErrSubscript, "object 2: the origin"},
      {u"0,0Line:0,0,1,0,10,0,0Text:Arc:", kErrSubscript, "a line needs nine fields"},
      {u"0,0Line:Text:Arc:0,0,1,2,3,4", kErrSubscript, "an arc needs seven fields"},
      {u"0,0Line:Text:{\\rtf1 x},a,b,Text 1Arc:", kErrSubscript, "label 1"},
      {u"0,0Text:Arc:", kErrSubscript, "no \"Line:\""},
      {u"0,0Line:Arc:", kErrSubscript, "no \"Text:\""},
      {u"0,0Line:0,0,1e6,0,10,0,0,,Text:Arc:", kErrTypeMismatch, "outside the drawing's limits"},
      {u"1e9,0Line:Text:Arc:", kErrTypeMismatch, "origin x"},
  };
  // Each bad string must throw a PlatformError with the listed code whose message contains the
  // listed place.
  for (const auto& c : cases) {
    try {
      ParsePicData(c.text);
      ADD_FAILURE() << ToUtf8(c.text);
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.code(), c.code) << ToUtf8(c.text);
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

TEST(PicData, TooManyShapesIsRefused) {
  std::u16string text = u"0,0Line:";
  // The loop adds kMaxPicShapes + 1 lines to one object, one more than the reader accepts.
  for (size_t i = 0; i <= kMaxPicShapes; ++i) text += u"0,0,1,1,10,0,0,,|";
  text += u"Text:Arc:";
  EXPECT_THROW(ParsePicData(text), PlatformError);
}

TEST(Envelope, WrapsAndUnwrapsTheString) {
  const std::u16string data = u"0,0Line:Text:{\\rtf1\r\nx},0,0,Text 1Arc:";
  // A title, empty or not, does not change the extracted data.
  EXPECT_EQ(ExtractPicData(MakeEnvelope(u"", data)), data);
  EXPECT_EQ(ExtractPicData(MakeEnvelope(u"苯环", data)), data);
  EXPECT_EQ(ExtractPicData(u"//Start@\r\n\r\n//End"), u"");
  // Both marks match regardless of case, line breaks around the data may be LF or CR LF and are
  // dropped, and spaces after the end mark are allowed.
  EXPECT_EQ(ExtractPicData(u"//start@x\n\nabc\r\n\r\n//END  "), u"abc");
  // Without a line break after the start mark, or without an end mark, there is no data.
  EXPECT_FALSE(ExtractPicData(u"//Start@ no break //End").has_value());
  EXPECT_FALSE(ExtractPicData(u"//Start@\r\nabc").has_value());
  // The end mark counts only after a line break and after the first line.
  EXPECT_EQ(ExtractPicData(u"//Start@\r\nab//End\r\n//eNd x//End"), u"ab//End");
  // Neither a string that opens with the end mark nor a cut-off end mark gives data.
  EXPECT_FALSE(ExtractPicData(u"//End\r\nabc").has_value());
  EXPECT_FALSE(ExtractPicData(u"\r\n//En").has_value());
}

}  // namespace
}  // namespace tarnwick::drawing

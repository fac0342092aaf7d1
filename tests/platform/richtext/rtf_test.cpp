#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/sim/SimCodePage.h"
#include "tests/platform/richtext/Marked.h"

namespace tarnwick::sim {
namespace {

TEST(Rtf, RoundTripKeepsTextFormatsParagraphsPicturesAndShapes) {
  SimCodePage cp;
  RichText rt;
  CharFormat plain;
  CharFormat sub = plain;
  sub.vertical = VerticalAlign::kSubscript;
  sub.fontName = u"Times New Roman";
  CharFormat sup = plain;
  sup.vertical = VerticalAlign::kSuperscript;
  sup.color = 255;
  CharFormat blank = plain;
  blank.underline = 1;
  blank.underlineColor = 0;
  blank.color = 255;
  blank.position = 3;
  blank.emphasisMark = 4;
  blank.highlight = 7;
  blank.size = 14;
  rt.Append(u"SO", plain);
  rt.Append(u"4", sub);
  rt.Append(u"2-", sup);
  rt.Append(u"\r化学{}\\\t\v", blank);
  rt.paragraphs[1].alignment = 1;
  rt.paragraphs[1].firstLineIndent = 21;
  RichPicture pic;
  pic.data = std::string("\x89PNG\r\n\x1a\n\0\x01", 10);
  pic.widthPx = 40;
  pic.heightPx = 20;
  pic.widthPt = 30;
  pic.heightPt = 15;
  pic.altText = u"VkxNUjpDRDo= 说明";
  rt.AppendPicture(pic, plain);
  rt.Append(u"\r", plain);
  RichShape shape;
  shape.anchor = 3;
  shape.kind = 13;
  shape.left = 10;
  shape.top = 20;
  shape.width = 30;
  shape.height = 15;
  shape.relativeHorizontal = 1;
  shape.relativeVertical = 1;
  shape.flipVertical = true;
  shape.altText = u"箭头";
  shape.picture = pic;
  shape.picture.altText.clear();
  rt.shapes.push_back(shape);

  const std::string rtf = RtfWriter(cp).Write(rt);
  const RichText back = RtfReader(cp).Read(rtf);
  EXPECT_EQ(back.text, rt.text);
  EXPECT_EQ(Marked(back), u"SO_4^2-\r化学{}\\\t\v\x01\r");
  EXPECT_EQ(back.FormatAt(2), sub);
  EXPECT_EQ(back.FormatAt(3), sup);
  EXPECT_EQ(back.FormatAt(6), blank);
  EXPECT_EQ(back.paragraphs[1], rt.paragraphs[1]);
  ASSERT_EQ(back.pictures.size(), 1u);
  EXPECT_EQ(back.pictures[0], pic);
  EXPECT_EQ(back.shapes, rt.shapes);
}

// A line shape travels as Word's line autoshape: frames, flips, width and arrowheads come back.
TEST(Rtf, LineShapesKeepTheirArrowheadsFlipsAndFrames) {
  SimCodePage cp;
  RichText rt;
  rt.Append(u"ab\r", CharFormat{});
  RichShape line;
  line.kind = 9;
  line.anchor = 1;
  line.left = 12;
  line.top = 30;
  line.width = 100;
  line.height = 0;
  line.relativeHorizontal = 3;
  line.relativeVertical = 3;
  line.flipHorizontal = true;
  line.endArrowhead = 1;
  line.beginArrowhead = 2;
  line.lineWeight = 1.5f;
  line.lineColor = 0x0000FF;
  line.name = u"Line 1";
  rt.shapes.push_back(line);
  const std::string rtf = RtfWriter(cp).Write(rt);
  EXPECT_NE(rtf.find("{\\sn shapeType}{\\sv 20}"), std::string::npos);
  EXPECT_NE(rtf.find("{\\sn lineWidth}{\\sv 19050}"), std::string::npos);
  const RichText back = RtfReader(cp).Read(rtf);
  ASSERT_EQ(back.shapes.size(), 1u);
  EXPECT_EQ(back.shapes[0], line);
  // Turned both ways, it is written unturned with its heads swapped: the same line on the page.
  rt.shapes[0].flipVertical = true;
  const RichShape turned = RtfReader(cp).Read(RtfWriter(cp).Write(rt)).shapes.at(0);
  EXPECT_FALSE(turned.flipHorizontal || turned.flipVertical);
  EXPECT_EQ(turned.beginArrowhead, 1);
  EXPECT_EQ(turned.endArrowhead, 2);
  // Word's own writing: the frames as properties after \shpbx words that say nothing.
  const RichText word = RtfReader(cp).Read(
      "{\\rtf1 x{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2000\\shpbottom1000\\shpbxcolumn"
      "\\shpbxignore\\shpbypara\\shpbyignore{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn posrelh}{\\sv 1}}"
      "{\\sp{\\sn posrelv}{\\sv 0}}{\\sp{\\sn fFlipV}{\\sv 1}}{\\sp{\\sn lineEndArrowhead}{\\sv 1}}}}}");
  ASSERT_EQ(word.shapes.size(), 1u);
  EXPECT_EQ(word.shapes[0].kind, 9);
  EXPECT_EQ(word.shapes[0].relativeHorizontal, 1);
  EXPECT_EQ(word.shapes[0].relativeVertical, 0);
  EXPECT_TRUE(word.shapes[0].flipVertical);
  EXPECT_EQ(word.shapes[0].endArrowhead, 1);
  EXPECT_EQ(word.shapes[0].lineWeight, 0.75f);
  EXPECT_EQ(word.shapes[0].width, 100);
}

// A field comes back over its result with its code's own formats; one inside another lives on
// as its result only.
TEST(Rtf, FieldsKeepTheirCodeOverTheirResult) {
  SimCodePage cp;
  const std::string library =
      "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0\\fs21 "
      "a {\\field{\\*\\fldinst {EQ \\\\o\\\\ac(\\\\s\\\\up8(}{\\fs15 MnO}{\\fs15\\sub 2}{),\\u9552?)}}"
      "{\\fldrslt {\\u9552?}{\\fs15\\up6 MnO2}}} b{\\field{\\*\\fldinst PAGE}{\\fldrslt "
      "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 3}}}}\\par}";
  const RichText rt = RtfReader(cp).Read(library);
  EXPECT_EQ(rt.text, u"a ═MnO2 b3\r");
  ASSERT_EQ(rt.fields.size(), 2u);
  EXPECT_EQ(rt.fields[0].start, 2);
  EXPECT_EQ(rt.fields[0].end, 7);
  EXPECT_EQ(rt.fields[0].code, u"EQ \\o\\ac(\\s\\up8(MnO2),═)");
  ASSERT_EQ(rt.fields[0].codeRuns.size(), 4u);
  EXPECT_EQ(rt.fields[0].codeRuns[1].format.size, 7.5f);
  EXPECT_EQ(rt.fields[0].codeRuns[2].format.vertical, VerticalAlign::kSubscript);
  EXPECT_EQ(rt.fields[1].code, u"PAGE");
  EXPECT_EQ(rt.fields[1].start, 9);

  const std::string rtf = RtfWriter(cp).Write(rt);
  EXPECT_NE(rtf.find("{\\field{\\*\\fldinst {"), std::string::npos) << rtf;
  const RichText back = RtfReader(cp).Read(rtf);
  EXPECT_EQ(back.text, rt.text);
  EXPECT_EQ(back.runs, rt.runs);
  EXPECT_EQ(back.fields, rt.fields) << rtf;
  // An EQ field with no result keeps the text drawn from its code as its result.
  const RichText bare = RtfReader(cp).Read("{\\rtf1 H{\\field{\\*\\fldinst EQ \\\\s\\\\do2(2)}}O}");
  EXPECT_EQ(Marked(bare), u"H_2O");
  ASSERT_EQ(bare.fields.size(), 1u);
  EXPECT_EQ(bare.fields[0].start, 1);
  EXPECT_EQ(bare.fields[0].end, 2);
}

TEST(Rtf, ReadsWhatWordAndRichEditWrite) {
  SimCodePage cp;
  // Word: GBK font name and text through \'hh, \uc1\u with fallback, an unknown destination,
  // \up and \dn, colour table with an automatic first entry, a field result.
  const std::string word =
      "{\\rtf1\\adeflang1025\\ansi\\ansicpg936\\uc2\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New "
      "Roman;}"
      "{\\f13\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5{\\*\\falt "
      "SimSun};}}{\\colortbl;\\red255\\green0\\blue0;}"
      "{\\*\\generator Microsoft Word 11.0.5604;}{\\info{\\title x}}\\pard\\plain \\qc "
      "{\\f13\\fs21 \\'bb\\'af\\'d1\\'a7 }{\\f0\\fs21 Fe\\super 3+\\nosupersub  H\\sub 2\\nosupersub O }"
      "{\\cf1\\up6 \\uc1\\u21270?\\dn4 x}{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par }";
  const RichText rt = RtfReader(cp).Read(word);
  EXPECT_EQ(rt.text, u"化学 Fe3+ H2O 化x7\r");
  EXPECT_EQ(Marked(rt), u"化学 Fe^3+ H_2O 化x7\r");
  EXPECT_EQ(rt.FormatAt(0).fontName, u"宋体");
  EXPECT_EQ(rt.FormatAt(0).size, 10.5f);
  EXPECT_EQ(rt.FormatAt(12).color, 255);
  EXPECT_EQ(rt.FormatAt(12).position, 3);
  EXPECT_EQ(rt.FormatAt(13).position, -2);
  EXPECT_EQ(rt.paragraphs[0].alignment, 1);
  // A raise or lower beyond what Word does stops at 1584 pt, also the most negative number.
  for (const auto& [rtf, position] :
       {std::pair{"{\\rtf1 {\\dn-99999999999 x}}", 1584.f}, std::pair{"{\\rtf1 {\\up99999999999 x}}", 1584.f},
        std::pair{"{\\rtf1 {\\dn99999 x}}", -1584.f}}) {
    EXPECT_EQ(RtfReader(cp).Read(rtf).FormatAt(0).position, position) << rtf;
  }
  // RichEdit: \uc1 and \lang, plain ASCII, no trailing \par.
  const std::string richEdit =
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fcharset134 "
      "\\'cb\\'ce\\'cc\\'e5;}}\r\n"
      "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 CO\\sub 2\\nosupersub\\par\r\n}\r\n";
  const RichText re = RtfReader(cp).Read(richEdit);
  EXPECT_EQ(Marked(re), u"CO_2\r");
  EXPECT_EQ(re.FormatAt(0).size, 9);
}

TEST(Rtf, DamagedInputIsAClearError) {
  SimCodePage cp;
  // The error names the line, so the teacher can find what is wrong in the file.
  const struct {
    const char* rtf;
    const char* line;
  } bad[] = {{"", "line 1:"},
             {"hello", "line 1:"},
             {"{\\rtf1\n\n\\'4", "line 3:"},
             {"{\\rtf1 \\", "line 1:"},
             {"{\\rtf1\r\n x\\'zz}", "line 2:"}};
  for (const auto& b : bad) {
    try {
      RtfReader(cp).Read(b.rtf);
      ADD_FAILURE() << b.rtf;
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(b.line), std::string::npos) << e.what();
    }
  }
  // Trailing bytes after the document group are ignored, as Word does.
  EXPECT_EQ(RtfReader(cp).Read("{\\rtf1 ok}garbage").text, u"ok");
}

}  // namespace
}  // namespace tarnwick::sim

// What a document holds besides text and sub- and superscripts: fonts of both kinds, paper,
// metafile pictures, code pages of other systems, list numbers and EQ fields.
#include <gtest/gtest.h>

#include "platform/sim/SimCodePage.h"
#include "platform/sim/rtf/RtfReader.h"
#include "platform/sim/rtf/RtfWriter.h"

namespace tarnwick::sim {
namespace {

// Turns runs back into text with each subscript run prefixed by "_" and each superscript run by
// "^", so formats compare as one string: runs H, 2 (subscript), O give "H_2O". It walks rt.text by
// each run's length, so the runs must cover the text in order.
std::u16string Marked(const RichText& rt) {
  std::u16string out;
  int32_t pos = 0;
  for (const RichRun& run : rt.runs) {
    std::u16string part = rt.text.substr(pos, run.length);
    if (run.format.vertical == VerticalAlign::kSubscript) part = u"_" + part;
    if (run.format.vertical == VerticalAlign::kSuperscript) part = u"^" + part;
    out += part;
    pos += run.length;
  }
  return out;
}

// One Latin font, f0 at charset 0, and two East Asian fonts, f13 and f14 at charset 134, whose
// names are given as code-page bytes.
const std::string kFonts =
    "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f13\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
    "{\\f14\\fnil\\fcharset134 \\'bf\\'ac\\'cc\\'e5;}}";

TEST(RtfDocument, RunsKeepTheirLatinAndEastAsianFonts) {
  SimCodePage cp;
  RichText rt;
  CharFormat digit;
  digit.fontName = u"Times New Roman";  // what F2 gives a subscript; its East Asian font stays 宋体
  digit.vertical = VerticalAlign::kSubscript;
  CharFormat chinese = digit;
  chinese.vertical = VerticalAlign::kBaseline;
  chinese.fontNameFarEast = u"楷体";
  rt.Append(u"4", digit);
  rt.Append(u"个水", chinese);
  const std::string rtf = RtfWriter(cp).Write(rt);
  // Fonts in the table with their charsets, names in the charset's code page.
  EXPECT_NE(rtf.find("\\fcharset0"), std::string::npos) << rtf;
  // A charset 134 font is written with \fprq2 and its name as \'hh bytes in that charset's code
  // page; runs then name their East Asian font through \dbch\af.
  EXPECT_NE(rtf.find("\\fcharset134\\fprq2 \\'cb\\'ce\\'cc\\'e5;"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\dbch\\af"), std::string::npos) << rtf;
  const RichText back = RtfReader(cp).Read(rtf);
  EXPECT_EQ(back.FormatAt(0), digit);
  EXPECT_EQ(back.FormatAt(1), chinese);

  // As other programs write them: \f alone names both fonts only when it is an East Asian font.
  struct Case {
    const char* body;
    const char16_t* latin;
    const char16_t* farEast;
  } cases[] = {
      {"\\f0\\hich\\af0\\dbch\\af13\\loch\\f0 x", u"Times New Roman", u"宋体"},
      {"\\f13\\hich\\af13\\dbch\\af14\\loch\\f13 x", u"宋体", u"楷体"},
      {"\\f14 x", u"楷体", u"楷体"},
      {"\\f0 x", u"Times New Roman", u"宋体"},
      {"\\rtlch\\af14\\ltrch\\f0 x", u"Times New Roman", u"宋体"},  // \af of right-to-left text
  };
  // \f14 alone sets both fonts because f14 has an East Asian charset, while \af14 after \rtlch
  // belongs to right-to-left text and is not taken as the East Asian font.
  for (const Case& c : cases) {
    // \stshfdbch13 makes f13 the default East Asian font, so a body that names only f0 still reads
    // f13 as its East Asian font.
    const RichText read = RtfReader(cp).Read("{\\rtf1\\ansi\\ansicpg936\\deff0\\stshfdbch13" + kFonts +
                                             "\\pard\\plain " + c.body + "}");
    EXPECT_EQ(read.FormatAt(0).fontName, c.latin) << c.body;
    EXPECT_EQ(read.FormatAt(0).fontNameFarEast, c.farEast) << c.body;
  }
}

TEST(RtfDocument, PaperAndMarginsAreWrittenAndRead) {
  SimCodePage cp;
  RichText rt;
  rt.Append(u"x", CharFormat{});
  EXPECT_EQ(RtfWriter(cp).Write(rt).find("\\paperw"), std::string::npos);  // a fragment names no paper
  // Only a RichText with a page setup gets paper and margins; the default PageSetup is written in
  // twips as checked below.
  rt.page = PageSetup{};
  const std::string rtf = RtfWriter(cp).Write(rt);
  EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440"),
            std::string::npos);
  EXPECT_EQ(RtfReader(cp).Read(rtf).page, PageSetup{});
  // Twips divide by 20 into points: 12240 gives 612, 15840 gives 792 and 1440 gives 72. The top
  // margin is absent and falls back to the default's 1440 twips, also 72.
  const RichText letter = RtfReader(cp).Read("{\\rtf1\\paperw12240\\paperh15840\\margl1440\\margr1440 x}");
  ASSERT_TRUE(letter.page);
  EXPECT_EQ(letter.page->width, 612);
  EXPECT_EQ(letter.page->height, 792);
  EXPECT_EQ(letter.page->marginLeft, 72);
  EXPECT_EQ(letter.page->marginTop, 72);  // not named: the default
}

TEST(RtfDocument, MetafilePicturesKeepTheirFormat) {
  SimCodePage cp;
  const std::string wmf =
      "{\\rtf1{\\pict\\wmetafile8\\picw1270\\pich635\\picwgoal720\\pichgoal360 0100090000}"
      "{\\pict\\emfblip\\picw2540\\pich2540 01000000}}";
  // \wmetafile8 gives kWmf with mapMode 8, and the goal width of 720 twips gives 36 pt. The EMF
  // has no goal, so its \picw 2540, in hundredths of a millimetre, is one inch and so 72 pt.
  const RichText rt = RtfReader(cp).Read(wmf);
  ASSERT_EQ(rt.pictures.size(), 2u);
  EXPECT_EQ(rt.pictures[0].format, PictureFormat::kWmf);
  EXPECT_EQ(rt.pictures[0].mapMode, 8);
  EXPECT_EQ(rt.pictures[0].widthPt, 36);
  EXPECT_EQ(rt.pictures[1].format, PictureFormat::kEmf);
  EXPECT_EQ(rt.pictures[1].widthPt, 72);  // 25.4 mm without a goal size
  // Each metafile keeps its own control word and extents instead of becoming PNG, so reading the
  // output gives equal pictures.
  const std::string rtf = RtfWriter(cp).Write(rt);
  EXPECT_NE(rtf.find("\\wmetafile8\\picw1270"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\emfblip\\picw2540"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("pngblip"), std::string::npos) << rtf;
  EXPECT_EQ(RtfReader(cp).Read(rtf).pictures, rt.pictures);
}

TEST(RtfDocument, DeviceBitmapsAreWrittenBackAsTheyCame) {
  SimCodePage cp;
  const std::string in =
      "{\\rtf1{\\pict\\wbitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2\\picw16\\pich2 "
      "ffff0000}{\\pict\\dibitmap0\\picw1\\pich1 28000000}}";
  const RichText rt = RtfReader(cp).Read(in);
  ASSERT_EQ(rt.pictures.size(), 2u);
  // Device bitmaps are written with the same control words and parameters they were read with, not
  // turned into PNG.
  const std::string rtf = RtfWriter(cp).Write(rt);
  EXPECT_NE(rtf.find("\\wbitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2\\picw16"), std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("\\dibitmap0\\picw1"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("pngblip"), std::string::npos) << rtf;
  EXPECT_EQ(RtfReader(cp).Read(rtf).pictures, rt.pictures);
}

// As the cases show, a known non-zero \fcharset picks the code page. Charset 0, an unknown charset
// or no font leaves the document's \ansicpg, and an unknown code page still decodes, here to é as
// 1252 would.
TEST(RtfDocument, BytesDecodeInTheDocumentsCodePageAndTheFontsCharset) {
  SimCodePage cp;  // a Chinese system
  struct Case {
    const char* rtf;
    const char16_t* text;
  } cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial CE;}}\\f0 \\'b9\\'e6}", u"ąć"},
      {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0 \\'b9\\'e6}", u"ąć"},
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8}", u"При"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 \\'e1\\'e2}", u"αβ"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset162 Arial;}}\\f0 \\'fe}", u"ş"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset129 Batang;}}\\f0 \\'c7\\'d1}", u"한"},
      {"{\\rtf1\\mac\\ansicpg10000{\\fonttbl\\f0\\fswiss\\fcharset77 Helvetica;}\\f0 caf\\'8e}", u"café"},
      {"{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}", u"café"},
      // Chinese text under a Latin font, as Word writes it: the document's code page.
      {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\\f0 \\'bb\\'af}",
       u"化"},
      // A font of a charset nobody knows, listed but unused, or used: the document still opens.
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset99 \\'c0X;}}\\f0 \\'e9}",
       u"é"},
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f1\\fcharset99 X;}}\\f1 \\'e9}", u"é"},
      {"{\\rtf1\\ansi\\ansicpg4242 \\'e9}", u"é"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RtfReader(cp).Read(c.rtf).text, c.text) << c.rtf;
  }
  // A Korean font name reads in its own code page.
  const RichText korean =
      RtfReader(cp).Read("{\\rtf1{\\fonttbl{\\f0\\fcharset129 \\'b9\\'d9\\'c5\\'c1;}}\\f0 x}");
  // The font name itself decodes in charset 129's code page.
  EXPECT_EQ(korean.FormatAt(0).fontName, u"바탕");
}

TEST(RtfDocument, ListNumbersAndEqFieldsStayAsText) {
  SimCodePage cp;
  const std::string rtf =
      "{\\rtf1\\ansi{\\listtext 1.\\tab}Q\\par {\\pntext\\f0 (2)\\tab}R\\par "
      "H{\\field{\\*\\fldinst {EQ \\\\s\\\\do2(2)}}{\\fldrslt }}O "
      "{\\field{\\*\\fldinst EQ \\\\s\\\\up8(2-)}}{\\field{\\*\\fldinst EQ \\\\f(1,2)}{\\fldrslt }} "
      "{\\field{\\*\\fldinst EQ \\\\r(3,8)}}{\\field{\\*\\fldinst EQ "
      "\\\\o(\\\\s\\\\up7(\\'b5\\'e3\\'c8\\'bc),=)}}"
      "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}";
  EXPECT_EQ(Marked(RtfReader(cp).Read(rtf)), u"1.\tQ\r(2)\tR\rH_2O ^2-1/2 3√8^点燃=7\r");
}

TEST(RtfDocument, UnicodeFallbackIsAnEscapedQuestionMark) {
  SimCodePage cp;
  RichText rt;
  rt.Append(u"化x", CharFormat{});
  const std::string rtf = RtfWriter(cp).Write(rt);
  EXPECT_NE(rtf.find("\\u21270\\'3fx"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\u21270?"), std::string::npos);
  EXPECT_EQ(RtfReader(cp).Read(rtf).text, u"化x");
}

}  // namespace
}  // namespace tarnwick::sim

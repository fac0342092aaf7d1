// What a document holds besides text and sub- and superscripts: fonts of both kinds, paper,
// metafile pictures, headers and footers, and documents as other programs and systems write them.
#include <gtest/gtest.h>

#include <map>

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/canvas/PictureCodec.h"
#include "tests/platform/richtext/Marked.h"

namespace tarnwick::sim {
namespace {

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
  for (const Case& c : cases) {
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
  rt.page = PageSetup{};
  const std::string rtf = RtfWriter(cp).Write(rt);
  EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440"),
            std::string::npos);
  EXPECT_EQ(RtfReader(cp).Read(rtf).page, PageSetup{});
  const RichText letter = RtfReader(cp).Read("{\\rtf1\\paperw12240\\paperh15840\\margl1440\\margr1440 x}");
  ASSERT_TRUE(letter.page);
  EXPECT_EQ(letter.page->width, 612);
  EXPECT_EQ(letter.page->height, 792);
  EXPECT_EQ(letter.page->marginLeft, 72);
  EXPECT_EQ(letter.page->marginTop, 72);  // not named: the default
}

// A saved header and footer come back as texts of their own, with their formats and the fonts and
// colours they share with the main text, which reads as it did without them.
TEST(RtfDocument, HeadersAndFootersAreReadApartFromTheMainText) {
  SimCodePage cp;
  RichText main;
  main.page = PageSetup{};
  main.Append(u"第一题\r", CharFormat{});
  RichText header;
  CharFormat red;
  red.fontName = u"黑体";
  red.fontNameFarEast = u"黑体";
  red.color = 0x0000FF;
  red.bold = true;
  header.Append(u"化学\r", red);
  header.paragraphs.front().alignment = 1;
  RichText footer;
  CharFormat sub;
  sub.fontName = u"Times New Roman";
  sub.vertical = VerticalAlign::kSubscript;
  CharFormat sup = sub;
  sup.vertical = VerticalAlign::kSuperscript;
  footer.Append(u"H", CharFormat{});
  footer.Append(u"2", sub);
  footer.Append(u"O ", CharFormat{});
  footer.Append(u"SO", CharFormat{});
  footer.Append(u"4", sub);
  footer.Append(u"2-", sup);
  footer.Append(u"\r", CharFormat{});
  const std::string rtf = RtfWriter(cp).Write(main, RtfStories{&header, &footer});
  const RichDocument back = RtfReader(cp).ReadDocument(rtf);
  EXPECT_EQ(back.text, RtfReader(cp).Read(rtf));
  EXPECT_EQ(back.text.text, u"第一题\r");
  ASSERT_EQ(back.headersFooters.size(), 2u);
  const RichText& h = back.headersFooters.at(HeaderFooterKind::kPrimaryHeader);
  EXPECT_EQ(h.text, u"化学\r");
  EXPECT_EQ(h.FormatAt(0).fontName, u"黑体");
  EXPECT_EQ(h.FormatAt(0).color, 0x0000FF);
  EXPECT_TRUE(h.FormatAt(0).bold);
  EXPECT_EQ(h.paragraphs.front().alignment, 1);
  const RichText& f = back.headersFooters.at(HeaderFooterKind::kPrimaryFooter);
  EXPECT_EQ(Marked(f), u"H_2O SO_4^2-\r");
  EXPECT_EQ(f.FormatAt(1).fontName, u"Times New Roman");
  EXPECT_FALSE(f.page);

  // As other programs write them: by the word that opens the group, the first section's only.
  const std::string head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}";
  const struct {
    const char* what;
    std::string rtf;
    std::map<HeaderFooterKind, std::u16string> stories;
  } cases[] = {
      {"a single-sided document's right-hand header and footer",
       head + "{\\headerr \\pard\\plain A\\par}{\\footerr \\pard\\plain B{\\super 2}\\par}x\\par}",
       {{HeaderFooterKind::kPrimaryHeader, u"A\r"}, {HeaderFooterKind::kPrimaryFooter, u"B^2\r"}}},
      {"first page's, even pages' and the primary",
       head + "\\titlepg{\\headerf F}{\\headerl L}{\\header P}{\\footerf G}{\\footerl M}x\\par}",
       {{HeaderFooterKind::kFirstHeader, u"F"},
        {HeaderFooterKind::kEvenHeader, u"L"},
        {HeaderFooterKind::kPrimaryHeader, u"P"},
        {HeaderFooterKind::kFirstFooter, u"G"},
        {HeaderFooterKind::kEvenFooter, u"M"}}},
      {"the first of a kind; a later section's left out",
       head + "{\\header P1}{\\headerr P2}x\\sect{\\footer F2}y\\par}",
       {{HeaderFooterKind::kPrimaryHeader, u"P1"}}},
      {"a header word inside a field or a shape is not the section's",
       head + "{\\field{\\*\\fldinst {\\header H}PAGE}{\\fldrslt 1}}{\\shp{\\*\\shpinst{\\footer F}}}x\\par}",
       {}},
      {"closing braces missing inside the footer",
       head + "x\\par{\\footer {\\sub 2",
       {{HeaderFooterKind::kPrimaryFooter, u"_2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RichDocument read = RtfReader(cp).ReadDocument(c.rtf);
    std::map<HeaderFooterKind, std::u16string> stories;
    for (const auto& [kind, story] : read.headersFooters) stories[kind] = Marked(story);
    EXPECT_EQ(stories, c.stories);
    EXPECT_EQ(read.text, RtfReader(cp).Read(c.rtf));
  }
}

// Pictures in the formats other programs write are written back in their own format, with the
// words that describe it, and never re-encoded as PNG.
TEST(RtfDocument, PicturesKeepTheirFormat) {
  SimCodePage cp;
  const struct {
    const char* what;
    const char* rtf;
    std::vector<const char*> written;
  } cases[] = {
      {"metafiles",
       "{\\rtf1{\\pict\\wmetafile8\\picw1270\\pich635\\picwgoal720\\pichgoal360 0100090000}"
       "{\\pict\\emfblip\\picw2540\\pich2540 01000000}}",
       {"\\wmetafile8\\picw1270", "\\emfblip\\picw2540"}},
      {"device bitmaps",
       "{\\rtf1{\\pict\\wbitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2\\picw16\\pich2 "
       "ffff0000}{\\pict\\dibitmap0\\picw1\\pich1 28000000}}",
       {"\\wbitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2\\picw16", "\\dibitmap0\\picw1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RichText rt = RtfReader(cp).Read(c.rtf);
    ASSERT_EQ(rt.pictures.size(), 2u);
    const std::string rtf = RtfWriter(cp).Write(rt);
    for (const char* words : c.written) EXPECT_NE(rtf.find(words), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("pngblip"), std::string::npos) << rtf;
    EXPECT_EQ(RtfReader(cp).Read(rtf).pictures, rt.pictures);
  }
  // A metafile's size: its goal size, else its extent in hundredths of a millimetre.
  const RichText metafiles = RtfReader(cp).Read(cases[0].rtf);
  EXPECT_EQ(metafiles.pictures[0].format, PictureFormat::kWmf);
  EXPECT_EQ(metafiles.pictures[0].mapMode, 8);
  EXPECT_EQ(metafiles.pictures[0].widthPt, 36);
  EXPECT_EQ(metafiles.pictures[1].format, PictureFormat::kEmf);
  EXPECT_EQ(metafiles.pictures[1].widthPt, 72);  // 25.4 mm
}

// Documents as other programs write them, each case a small document of its own, read as an
// office suite reads them.
TEST(RtfDocument, ReadsWhatOtherProgramsWrite) {
  SimCodePage cp;  // a Chinese system
  std::string deep = "{\\rtf1 a";
  for (int i = 0; i < 3 * RtfReader::kMaxDepth; ++i) deep += "{";
  deep += "b";
  for (int i = 0; i < 3 * RtfReader::kMaxDepth; ++i) deep += "}";
  deep += "c\\par}";
  const std::string fonts =
      "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fcharset2 Symbol;}"
      "{\\f2\\fnil\\fcharset2 Wingdings;}}";
  struct Case {
    const char* what;
    std::string rtf;
    const char16_t* text;
  } cases[] = {
      {"closing braces missing", "{\\rtf1\\ansi Fe{\\sub 3}O{\\sub 4", u"Fe_3O_4"},
      {"cut short inside a picture", "{\\rtf1 x{\\*\\shppict{\\pict\\pngblip 89504e", u"x\x01"},
      {"nesting beyond the limit", deep, u"abc\r"},
      {"a picture in its older forms only",
       "{\\rtf1 a{\\nonshppict{\\pict\\pngblip 89}{\\pict\\wmetafile8 01}}b}",
       u"a\x01"
       u"b"},
      {"Japanese font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'82\\'a0}", u"あ"},
      {"Chinese font on a Western system",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'d6\\'d0}", u"中"},
      {"traditional Chinese font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset136 MingLiU;}}\\f0 \\'a4\\'a4}",
       u"中"},
      {"Hebrew font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset177 David;}}\\f0 \\'e0}", u"א"},
      {"Arabic font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset178 Arial;}}\\f0 \\'c7}", u"ا"},
      {"Baltic font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset186 Arial;}}\\f0 \\'e0}", u"ą"},
      {"Thai font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset222 Tahoma;}}\\f0 \\'a1}", u"ก"},
      {"Central European font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 \\'b9}", u"ą"},
      {"Western text on a Chinese system",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 caf\\'e9\\'85}", u"café…"},
      {"bullets of the symbol fonts",
       "{\\rtf1\\ansi\\ansicpg1252" + fonts +
           "{\\listtext\\f1 \\'b7\\tab}A\\par{\\listtext\\f2 \\'a7\\tab}B\\par"
           "{\\listtext\\f1 \\u-3913 ?\\tab}C\\par{\\listtext\\f0 1.\\tab}D\\par \\f1 \\'b7}",
       u"•\tA\r▪\tB\r•\tC\r1.\tD\r·"},
      {"nested table with its fallback",
       "{\\rtf1\\ansi\\pard\\intbl\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops\\trowd\\nestrow}"
       "{\\nonesttables x\\tab y\\par}\\pard\\intbl z\\cell\\row}",
       u"x\ty\tz\t\r"},
      {"Unicode twin of ANSI text", "{\\rtf1\\ansi\\ansicpg1252 {\\upr{\\'c4\\'e3}{\\*\\ud{\\u20320?}}}!}",
       u"你!"},
      // Bytes decode in the document's code page and the font's charset.
      {"Central European charset",
       "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial CE;}}\\f0 \\'b9\\'e6}", u"ąć"},
      {"Central European code page",
       "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0 \\'b9\\'e6}", u"ąć"},
      {"Cyrillic", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8}",
       u"При"},
      {"Greek", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 \\'e1\\'e2}", u"αβ"},
      {"Turkish", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset162 Arial;}}\\f0 \\'fe}", u"ş"},
      {"Korean", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset129 Batang;}}\\f0 \\'c7\\'d1}", u"한"},
      {"Macintosh", "{\\rtf1\\mac\\ansicpg10000{\\fonttbl\\f0\\fswiss\\fcharset77 Helvetica;}\\f0 caf\\'8e}",
       u"café"},
      {"Western code page, no font", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}", u"café"},
      // Chinese text under a Latin font, as Word writes it: the document's code page.
      {"Chinese under a Latin font",
       "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\\f0 \\'bb\\'af}",
       u"化"},
      // A font of a charset nobody knows, listed but unused, or used: the document still opens.
      {"unknown charset listed",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset99 \\'c0X;}}\\f0 \\'e9}",
       u"é"},
      {"unknown charset used", "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f1\\fcharset99 X;}}\\f1 \\'e9}", u"é"},
      {"unknown code page", "{\\rtf1\\ansi\\ansicpg4242 \\'e9}", u"é"},
      {"list numbers and EQ fields stay as text",
       "{\\rtf1\\ansi{\\listtext 1.\\tab}Q\\par {\\pntext\\f0 (2)\\tab}R\\par "
       "H{\\field{\\*\\fldinst {EQ \\\\s\\\\do2(2)}}{\\fldrslt }}O "
       "{\\field{\\*\\fldinst EQ \\\\s\\\\up8(2-)}}{\\field{\\*\\fldinst EQ \\\\f(1,2)}{\\fldrslt }} "
       "{\\field{\\*\\fldinst EQ \\\\r(3,8)}}{\\field{\\*\\fldinst EQ "
       "\\\\o(\\\\s\\\\up7(\\'b5\\'e3\\'c8\\'bc),=)}}"
       "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}",
       u"1.\tQ\r(2)\tR\rH_2O ^2-1/2 3√8^点燃=7\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RichText rt;
    ASSERT_NO_THROW(rt = RtfReader(cp).Read(c.rtf));
    EXPECT_EQ(Marked(rt), c.text);
  }
  // A Korean font name reads in its own code page.
  const RichText korean =
      RtfReader(cp).Read("{\\rtf1{\\fonttbl{\\f0\\fcharset129 \\'b9\\'d9\\'c5\\'c1;}}\\f0 x}");
  EXPECT_EQ(korean.FormatAt(0).fontName, u"바탕");
}

// The bitmap a metafile fallback draws: its DIB's size and the colour of its pixel (x, y).
struct DrawnBitmap {
  int32_t width = 0, height = 0;
  uint32_t At(int32_t x, int32_t y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
  std::vector<uint32_t> pixels;  // 0xRRGGBB, top row first
};

DrawnBitmap BitmapOf(const RichPicture& wmf) {
  const std::string& d = wmf.data;
  auto u16 = [&](size_t at) { return static_cast<uint32_t>(uint8_t(d.at(at)) | uint8_t(d.at(at + 1)) << 8); };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  DrawnBitmap out;
  for (size_t at = 18; at + 6 <= d.size(); at += 2 * u32(at)) {
    if (u16(at + 4) != 0x0F43) continue;  // META_STRETCHDIB
    const size_t dib = at + 6 + 4 + 2 + 16;
    out.width = static_cast<int32_t>(u32(dib + 4));
    out.height = static_cast<int32_t>(u32(dib + 8));
    const uint32_t bits = u16(dib + 14), colours = u32(dib + 32);
    const size_t palette = dib + 40, rows = palette + 4 * colours;
    const size_t stride = (out.width * bits + 31) / 32 * 4;
    for (int32_t y = 0; y < out.height; ++y) {
      for (int32_t x = 0; x < out.width; ++x) {
        const size_t p = rows + (out.height - 1 - y) * stride + x * bits / 8;
        out.pixels.push_back(bits == 8 ? u32(palette + 4 * uint8_t(d.at(p))) & 0xFFFFFF
                                       : uint32_t(uint8_t(d.at(p + 2))) << 16 | u16(p));
      }
    }
  }
  return out;
}

// Readers that know neither \shppict nor drawn shapes (older word processors, converters) get a
// metafile of each picture and of each shape; our reader takes each picture and shape once.
TEST(RtfDocument, PicturesAndShapesCarryFallbacksForSimplerReaders) {
  SimCodePage cp;
  platform::Image image(4, 3, 0xFFFFFFFF);
  image.At(1, 2) = 0xFFFF0000;  // red
  image.At(3, 0) = 0x00000000;  // transparent: white on the page
  RichPicture png;
  png.data = PictureCodec::EncodePng(image);
  png.widthPx = 4;
  png.heightPx = 3;
  png.widthPt = 30;
  png.heightPt = 22.5f;
  png.altText = u"VLMR";
  RichPicture broken = png;
  broken.data = "\x89PNG not really";
  RichShape arrow;
  arrow.kind = 9;
  arrow.left = 10;
  arrow.width = 60;
  arrow.height = 0;
  arrow.endArrowhead = 1;
  RichShape photo;
  photo.kind = 13;
  photo.width = 40;
  photo.height = 30;
  photo.picture = png;

  RichText rt;
  rt.page = PageSetup{};
  rt.Append(u"a", CharFormat{});
  rt.AppendPicture(png, CharFormat{});
  rt.AppendPicture(broken, CharFormat{});
  rt.shapes = {arrow, photo};
  const std::string rtf = RtfWriter(cp).Write(rt);
  // Each picture and shape has its fallback group; the picture that cannot be decoded has no
  // metafile in it, but is never left out.
  const auto count = [&](const char* what) {
    size_t n = 0;
    for (size_t at = rtf.find(what); at != std::string::npos; at = rtf.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("{\\nonshppict{\\pict\\pngblip"), 2u);
  EXPECT_EQ(count("{\\shprslt{\\pict\\pngblip"), 2u);
  EXPECT_EQ(count("\\wmetafile8"), 1u);

  const RichText back = RtfReader(cp).Read(rtf);
  EXPECT_EQ(back.text, rt.text);
  EXPECT_EQ(back.pictures, rt.pictures);
  ASSERT_EQ(back.shapes.size(), 2u);
  EXPECT_EQ(back.shapes[0].endArrowhead, 1);
  EXPECT_EQ(back.shapes[1].picture.data, png.data);

  // What simpler readers take: the pictures of the first fallback group of its kind: for an
  // inline picture a PNG or JPEG for converters and a metafile for older readers, each drawing
  // the same picture; for a shape a PNG of it.
  const auto fallbacksIn = [&](const char* group, size_t forms) {
    const size_t start = rtf.find(group);
    size_t end = start;
    for (int depth = 0; end < rtf.size(); ++end) {
      depth += rtf[end] == '{' ? 1 : rtf[end] == '}' ? -1 : 0;
      if (depth == 0) break;
    }
    const size_t first = rtf.find("{\\pict", start);
    const RichText read = RtfReader(cp).Read("{\\rtf1 " + rtf.substr(first, end - first) + "}");
    EXPECT_EQ(read.pictures.size(), forms) << group;
    return read.pictures;
  };
  const std::vector<RichPicture> inline0 = fallbacksIn("{\\nonshppict", 2);
  ASSERT_EQ(inline0.size(), 2u);
  EXPECT_EQ(inline0[0].data, png.data);
  EXPECT_EQ(inline0[1].format, PictureFormat::kWmf);
  EXPECT_EQ(inline0[1].widthPt, 30);
  const DrawnBitmap drawn = BitmapOf(inline0[1]);
  ASSERT_EQ(drawn.width, 4);
  ASSERT_EQ(drawn.height, 3);
  EXPECT_EQ(drawn.At(1, 2), 0xFF0000u);
  EXPECT_EQ(drawn.At(3, 0), 0xFFFFFFu);
  EXPECT_EQ(drawn.At(0, 0), 0xFFFFFFu);
  // The arrow as a picture: a level line whose head, at its right end, is wider than its tail.
  const std::vector<RichPicture> arrowForms = fallbacksIn("{\\shprslt", 1);
  ASSERT_EQ(arrowForms.size(), 1u);
  const platform::Image line = PictureCodec::DecodePng(arrowForms[0].data);
  ASSERT_GT(line.width, 80);
  const auto inkIn = [&](int32_t x) {
    int32_t n = 0;
    for (int32_t y = 0; y < line.height; ++y) n += (line.At(x, y) & 0xFFFFFF) == 0;
    return n;
  };
  EXPECT_GT(inkIn(line.width / 2), 0);
  EXPECT_GT(inkIn(line.width - 12), inkIn(line.width / 2) + 3);
}

// Lines of a whole document are exactly as far apart as the layout that places shapes has
// them (a line with a picture grows with it), on the page's line grid; a fragment names none.
TEST(RtfDocument, LinesKeepTheLayoutsPitch) {
  SimCodePage cp;
  RichText rt;
  rt.Append(u"text\r", CharFormat{});
  RichPicture p;
  p.data = "x";
  p.heightPt = 80;
  rt.AppendPicture(p, CharFormat{});
  CharFormat pulled;
  pulled.spacing = -12.5f;
  rt.Append(u"═", pulled);
  EXPECT_EQ(RtfWriter(cp).Write(rt).find("\\sl"), std::string::npos);
  rt.page = PageSetup{};
  const std::string rtf = RtfWriter(cp).Write(rt);
  EXPECT_NE(rtf.find("\\sectd\\sectlinegrid312\\sectspecifyl"), std::string::npos) << rtf;
  const size_t second = rtf.find("\\par}");
  EXPECT_NE(rtf.rfind("\\sl-312\\slmult0", second), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\sl312\\slmult0", second), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\expndtw-250"), std::string::npos) << rtf;
  EXPECT_EQ(RtfReader(cp).Read(rtf).FormatAt(2 + 4), pulled);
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

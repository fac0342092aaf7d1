// A label's rich text read by the model itself: the same characters, offsets and sizes as the
// editor's rich-text box reads, RTF of other writers, and damaged or plain input.
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/text.h"
#include "drawing/model/RichLabel.h"
#include "drawing/model/vbdObject.h"
#include "tests/drawing/model/EditorControls.h"

namespace tarnwick::drawing {
namespace {

struct RichLabels : ::testing::Test, testing::EditorControls {
  // Each character's offset and size, as the box reports them selecting one at a time.
  struct Read {
    std::u16string text;
    std::vector<int32_t> offsets;
    std::vector<double> sizes;
    bool operator==(const Read&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Read& r) {
      os << ToUtf8(r.text) << " |";
      for (size_t i = 0; i < r.offsets.size(); ++i) os << " " << r.offsets[i] << "/" << r.sizes[i];
      return os;
    }
  };
  Read ByBox(const std::string& rtf) {
    Read r;
    rBase->SetTextRTF(rtf);
    r.text = rBase->Text();
    for (int32_t i = 0; i < static_cast<int32_t>(r.text.size()); ++i) {
      rBase->SetSelStart(i);
      rBase->SetSelLength(1);
      r.offsets.push_back(rBase->SelCharOffset().value_or(0));
      r.sizes.push_back(rBase->SelFontSize().value_or(0));
    }
    return r;
  }
  Read ByModel(const std::string& rtf) {
    Read r;
    for (const RichSpan& s : ReadLabelRtf(rtf, &codePage).spans) {
      r.text += s.text;
      r.offsets.insert(r.offsets.end(), s.text.size(), s.offset);
      r.sizes.insert(r.sizes.end(), s.text.size(), s.size);
    }
    return r;
  }
};

TEST_F(RichLabels, TheModelReadsWhatTheBoxReads) {
  const std::string rich[] = {
      Formula(u"CH3"),
      Formula(u"Fe3+", u"3", u"5", 10.5f),
      Formula(u"高温CO2", u"-1", u"0", 14),
      Formula(u"", u"0", u"0", 10),
      Rtf(u"CH3\r\nOH", {0, 0, -60}),
      Rtf(u"CH3\vOH\tx", {0, 0, -60}),
      Rtf(u"CH3\r\n\r\n", {0, 0, 60}),
      Rtf(u"{a\\b}"),
      // Another writer's: hex bytes in the font's character set, \up0 back on the line.
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset134 "
      "\\'cb\\'ce\\'cc\\'e5;}}\r\n"
      "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs20 \\'bc\\'d3\\'c8\\'c8 CH\\dn2\\fs18 3\\up0\\fs20\\par\r\n}",
      // Scripts without an explicit offset, Unicode with its fallback, a skipped destination.
      "{\\rtf1{\\*\\generator x;}{\\info{\\title t}}\\plain\\fs24 SO{\\sub 4}{\\super 2-}\\u8594?\\par}",
      "{\\rtf1\\uc2 A\\u21152\\'bc\\'d3B\\line C\\par\\par}",
  };
  for (const std::string& rtf : rich) {
    SCOPED_TRACE(rtf);
    EXPECT_EQ(ByModel(rtf), ByBox(rtf));
  }
  // The same rules where readers are known to part: bytes before any \f are in the default
  // font's charset, under a Latin font in the document's code page; a \uN's fallback ends at a
  // brace; \* stars only a word of its own group.
  const struct {
    std::string rtf;
    std::u16string text;
  } ruled[] = {
      {"{\\rtf1\\ansi\\ansicpg1252\\deff1{\\fonttbl{\\f1\\fnil\\fcharset134 SimSun ;}}\\'d6\\'d0\\par}",
       u"中"},
      {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\\f0 \\'bb\\'af\\par}",
       u"化"},
      {"{\\rtf1\\uc2 \\u20320{x}y\\par}", u"你xy"},
      {"{\\rtf1 {a\\*}\\b b\\par}", u"ab"},
  };
  for (const auto& c : ruled) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(ByModel(c.rtf).text, c.text);
    EXPECT_EQ(ByModel(c.rtf), ByBox(c.rtf));
  }
}

TEST_F(RichLabels, OtherWritersFontsAndSpansAreKept) {
  const RichLabel l = ReadLabelRtf(
      "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1\\froman Times "
      "New "
      "Roman;}}\\f1\\fs20 CH\\dn2\\fs18 3\\up0\\f0\\fs20 \\'bc\\'d3\\'c8\\'c8\\par}",
      &codePage);
  ASSERT_EQ(l.spans.size(), 3u);
  EXPECT_EQ(l.spans[0], (RichSpan{u"CH", 10, 0, u"Times New Roman"}));
  EXPECT_EQ(l.spans[1], (RichSpan{u"3", 9, -20, u"Times New Roman"}));
  EXPECT_EQ(l.spans[2], (RichSpan{u"加热", 10, 0, u"宋体"}));
  EXPECT_EQ(l.Text(), u"CH3加热");
}

// A crafted picture's raise or lower beyond any font (a double-click reaches it) stops at the
// furthest a run can be moved, 1584 pt, instead of wrapping round.
TEST_F(RichLabels, AHugeRaiseOrLowerStopsAtTheFurthestARunMoves) {
  const struct {
    std::string in;
    int32_t offset;
  } cases[] = {
      {"{\\rtf1 A\\up2147483647 B}", 31680},   {"{\\rtf1 A\\up99999999999 B}", 31680},
      {"{\\rtf1 A\\dn2147483647 B}", -31680},  {"{\\rtf1 A\\up-2147483648 B}", -31680},
      {"{\\rtf1 A\\dn-99999999999 B}", 31680}, {"{\\rtf1 A\\up3168 B}", 31680},
      {"{\\rtf1 A\\dn3167 B}", -31670},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const RichLabel l = ReadLabelRtf(c.in, &codePage);
    ASSERT_EQ(l.spans.size(), 2u);
    EXPECT_EQ(l.spans[0].offset, 0);
    EXPECT_EQ(l.spans[1].offset, c.offset);
  }
}

// Nothing a stored drawing holds makes reading fail: damaged RTF reads as far as it goes, text
// that is not RTF is plain text.
TEST_F(RichLabels, DamagedOrPlainInputReadsAsFarAsItGoes) {
  const struct {
    std::string in;
    std::u16string text;
  } cases[] = {
      {"{\\rtf1 CH\\dn2 3", u"CH3"},
      {"{\\rtf1 A\\'4", u"A4"},
      {"{\\rtf1 A\\'zzB}", u"AzzB"},
      {"{\\rtf1 A}}}}B", u"AB"},
      {"{\\rtf1 A\\bin99999999 B}", u"A"},
      {"{\\rtf1 A\\u-1?B\\",
       u"A\xFFFF"
       u"B"},
      {"{\\rtf1 " + std::string(5000, '{') + "deep" + std::string(5000, '}') + "}", u"deep"},
      {"CH3\r\nOH\nx", u"CH3\r\nOH\r\nx"},
      {"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.substr(0, 40));
    RichLabel l;
    ASSERT_NO_THROW(l = ReadLabelRtf(c.in, &codePage));
    EXPECT_EQ(l.Text(), c.text);
    EXPECT_FALSE(l.spans.empty());
  }
}

// A label is read and measured through the canvas alone: no window, no control.
TEST_F(RichLabels, ALabelNeedsOnlyACanvas) {
  sim::SimCanvas bare;
  auto env = std::make_shared<DrawEnv>();
  env->canvas = &bare;
  vbdObject o;
  o.AttachDict(std::make_shared<ShapeDict>(env));
  const auto t = o.AddText(Formula(u"H2O"), 0, 0);
  EXPECT_EQ(t->Text, u"H2O");
  ASSERT_EQ(t->Runs().size(), 3u);
  EXPECT_GT(t->mWidth, 10);
  EXPECT_EQ(t->Rich().spans.size(), 3u);

  // Without a canvas the label says so and keeps what it had.
  vbdBaseText lone;
  lone.env = std::make_shared<DrawEnv>();
  EXPECT_THROW(lone.set_RTF(Formula(u"OH")), PlatformError);
  EXPECT_EQ(lone.RTF(), "");
  EXPECT_EQ(lone.mWidth, 0);
}

}  // namespace
}  // namespace tarnwick::drawing

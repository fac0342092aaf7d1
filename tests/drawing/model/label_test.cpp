// Labels made from formula rich text, measured and drawn through the editor's real rich-text box
// and measuring surface, in both drawing fonts.
#include <gtest/gtest.h>

#include "drawing/model/vbdObject.h"
#include "tests/drawing/model/EditorControls.h"

namespace tarnwick::drawing {
namespace {

// Inclusive bounds of the dark pixels in an area; right < left when there are none.
struct Ink {
  int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
};

Ink InkIn(const platform::Surface& s, platform::RectI area) {
  Ink ink;
  for (int32_t y = std::max(area.top, 0); y < std::min(area.bottom, s.Height()); ++y)
    for (int32_t x = std::max(area.left, 0); x < std::min(area.right, s.Width()); ++x) {
      const platform::ColorRef c = s.GetPixel(x, y);
      if (platform::RedOf(c) + platform::GreenOf(c) + platform::BlueOf(c) < 3 * 200) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  return ink;
}

struct Labels : ::testing::Test, testing::EditorControls {
  std::shared_ptr<DrawEnv> env = drawEnv;
  std::shared_ptr<ShapeDict> dict = std::make_shared<ShapeDict>(env);
  std::shared_ptr<vbdObject> owner = [this] {
    auto o = std::make_shared<vbdObject>();
    o->AttachDict(dict);
    return o;
  }();

  static constexpr float kX = 30, kTop = 40;

  std::unique_ptr<platform::Surface> Drawn(const vbdBaseText& t) {
    auto pic = canvas.CreateSurface(260, 120);
    pic->FillRect({0, 0, 260, 120}, 0xFFFFFF);
    auto g = pic->CreateGraphics();
    t.DrawThis(*g, platform::Pen{}, kX - t.mStartX(), kTop - t.mStartY());
    return pic;
  }
  // Left edge of each run as DrawThis places it.
  static std::vector<float> RunLefts(const vbdBaseText& t) {
    std::vector<float> lefts;
    float x = kX;
    for (const TextRun& run : t.Runs()) {
      lefts.push_back(x);
      x += run.runWidth + 1;
    }
    return lefts;
  }
};

struct LabelCase {
  std::u16string text, sub, sup;
  std::vector<std::u16string> runs;
};

const LabelCase kLabels[] = {
    {u"CH3", u"-1", u"0", {u"CH", u"3"}},       {u"H2SO4", u"-1", u"0", {u"H", u"2", u"SO", u"4"}},
    {u"Fe3+", u"3", u"5", {u"Fe", u"3", u"+"}}, {u"OH", u"-1", u"0", {u"OH"}},
    {u"加热", u"0", u"0", {u"加热"}},           {u"高温CO2", u"-1", u"0", {u"高温CO", u"2"}},
};

TEST_F(Labels, FormulaLabelsSplitAtOffsetsAndTheirInkStaysInTheirBox) {
  for (const char16_t* family : {u"宋体", u"Times New Roman"}) {
    env->sDrawFontName = family;
    for (float size : {9.0f, 10.5f, 14.0f, 20.0f}) {
      for (const LabelCase& c : kLabels) {
        const auto t = owner->AddText(Formula(c.text, c.sub, c.sup, size), kX, kTop, size);
        SCOPED_TRACE(ToUtf8(std::u16string(family) + u" " + c.text) + " at " + std::to_string(size));
        EXPECT_EQ(t->Text, c.text);
        std::vector<std::u16string> runs;
        for (const TextRun& r : t->Runs()) runs.push_back(r.runText);
        EXPECT_EQ(runs, c.runs);

        const auto pic = Drawn(*t);
        const Ink ink = InkIn(*pic, {0, 0, 260, 120});
        // Tight: from the box's left edge to within a pixel per run of its right edge.
        EXPECT_GE(ink.left, kX);
        EXPECT_LE(ink.left, kX + 2);
        EXPECT_LT(ink.right, kX + t->mWidth);
        EXPECT_GE(ink.right, kX + t->mWidth - static_cast<float>(t->Runs().size()) - 4);
        // Inside the border drawn around a label: from 2 above its top to 1 below its height.
        EXPECT_GE(ink.top, kTop - 2);
        EXPECT_LE(ink.bottom, kTop + t->mHeight + 1);
        EXPECT_GE(ink.bottom, kTop + t->mHeight - 6);
      }
    }
  }
}

TEST_F(Labels, ABordersFrameStandsClearOfTheInkOnBothSides) {
  for (const char16_t* text : {u"海水", u"NaAlO2溶液", u"铝土矿"}) {
    SCOPED_TRACE(ToUtf8(text));
    const auto t = owner->AddText(Formula(text, u"-1", u"0", 10), kX, kTop, 10);
    const Ink ink = InkIn(*Drawn(*t), {0, 0, 260, 120});
    t->bBorder = true;
    const auto framed = Drawn(*t);
    // Between the frame and the letters, at the middle of the label, one blank column at least.
    const int32_t mid = static_cast<int32_t>(kTop + t->mHeight / 2);
    const Ink left = InkIn(*framed, {0, mid, ink.left, mid + 1});
    const Ink right = InkIn(*framed, {ink.right + 1, mid, 260, mid + 1});
    ASSERT_LE(left.left, left.right) << "no frame on the left";
    ASSERT_LE(right.left, right.right) << "no frame on the right";
    EXPECT_LT(left.right, ink.left - 1);
    EXPECT_GT(right.left, ink.right + 1);
  }
}

TEST_F(Labels, SubscriptsSitLowerAndSuperscriptsHigherThanTheLetters) {
  for (const char16_t* family : {u"宋体", u"Times New Roman"}) {
    env->sDrawFontName = family;
    for (float size : {9.0f, 10.5f, 14.0f, 20.0f}) {
      SCOPED_TRACE(ToUtf8(family) + " at " + std::to_string(size));
      const auto t = owner->AddText(Formula(u"Fe3+", u"3", u"5", size), kX, kTop, size);
      ASSERT_EQ(t->Runs().size(), 3u);
      const auto pic = Drawn(*t);
      const std::vector<float> lefts = RunLefts(*t);
      std::vector<Ink> runInk;
      for (size_t i = 0; i < 3; ++i) {
        const auto l = static_cast<int32_t>(lefts[i]);
        runInk.push_back(InkIn(*pic, {l + 1, 0, l + static_cast<int32_t>(t->Runs()[i].runWidth), 120}));
      }
      EXPECT_GT(runInk[1].bottom, runInk[0].bottom);
      EXPECT_LT(runInk[2].top, runInk[0].top);
      EXPECT_LT(t->Runs()[1].fontSize, size);
      EXPECT_LT(t->Runs()[2].fontSize, t->Runs()[1].fontSize);
    }
  }
}

TEST_F(Labels, MeasuresFollowTheTextAndItsSize) {
  for (const char16_t* family : {u"宋体", u"Times New Roman"}) {
    env->sDrawFontName = family;
    SCOPED_TRACE(ToUtf8(family));
    float lastW = 0, lastH = 0;
    for (float size : {9.0f, 10.5f, 14.0f, 20.0f}) {
      const auto t = owner->AddText(Formula(u"CH3", u"-1", u"0", size), 0, 0, size);
      EXPECT_GT(t->mWidth, lastW);
      EXPECT_GT(t->mHeight, lastH);
      lastW = t->mWidth;
      lastH = t->mHeight;
    }
    const auto ch = owner->AddText(Formula(u"CH", u"-1", u"0", 10.5f), 0, 0);
    const auto ch4 = owner->AddText(Formula(u"CH4", u"-1", u"0", 10.5f), 0, 0);
    const auto c2h6 = owner->AddText(Formula(u"C2H6", u"-1", u"0", 10.5f), 0, 0);
    EXPECT_GT(ch4->mWidth, ch->mWidth);
    EXPECT_GT(c2h6->mWidth, ch4->mWidth);
    // Two Chinese characters are about two ems wide and one high.
    const auto heat = owner->AddText(Formula(u"加热", u"0", u"0", 10.5f), 0, 0);
    EXPECT_NEAR(heat->mWidth, 2 * 14 + 3, 4);
    EXPECT_NEAR(heat->mHeight, 14, 3);
  }
}

// A label made after one that ended in a subscript is not lowered by what the box last held.
TEST_F(Labels, EachLabelStartsFromPlainText) {
  owner->AddText(Formula(u"Fe3", u"-1", u"0", 10.5f), 0, 0);
  const auto plain = owner->AddText(Formula(u"OH", u"0", u"0", 10.5f), 0, 0);
  ASSERT_EQ(plain->Runs().size(), 1u);
  EXPECT_EQ(plain->Runs()[0].charOffset, 0);
  EXPECT_EQ(plain->Runs()[0].fontSize, 10.5f);
}

// A run drawn from a blank ("Ba2+ + SO4", "Na2CO3 溶液") keeps the blank's room, so the run after
// it starts past its letters and the label's box holds its last character.
TEST_F(Labels, ABlankStartingARunKeepsItsRoom) {
  const std::u16string ion = u"Ba2+ + SO42-";
  const std::vector<int32_t> ionOffsets = {0, 0, 60, 60, 0, 0, 0, 0, 0, -60, 60, 60};
  for (const char16_t* family : {u"宋体", u"Times New Roman"}) {
    env->sDrawFontName = family;
    SCOPED_TRACE(ToUtf8(family));
    const auto t = owner->AddText(Rtf(ion, ionOffsets), kX, kTop);
    ASSERT_EQ(t->Runs().size(), 5u);
    ASSERT_EQ(t->Runs()[2].runText, u" + SO");
    // The letters before the 4, drawn alone, end before the 4 starts.
    const auto before = owner->AddText(Rtf(ion.substr(0, 9), ionOffsets), kX, kTop);
    const Ink letters = InkIn(*Drawn(*before), {0, 0, 260, 120});
    EXPECT_LT(letters.right, RunLefts(*t)[3]);
    EXPECT_LT(InkIn(*Drawn(*t), {0, 0, 260, 120}).right, kX + t->mWidth);

    const auto solution = owner->AddText(Rtf(u"Na2CO3 溶液", {0, 0, -60, 0, 0, -60}), kX, kTop);
    ASSERT_EQ(solution->Runs().back().runText, u" 溶液");
    EXPECT_LT(InkIn(*Drawn(*solution), {0, 0, 260, 120}).right, kX + solution->mWidth);
  }
}

// Rows of a picture that hold ink, as bands of consecutive rows.
std::vector<std::pair<int32_t, int32_t>> InkBands(const platform::Surface& s) {
  std::vector<std::pair<int32_t, int32_t>> bands;
  for (int32_t y = 0; y < s.Height(); ++y) {
    const Ink row = InkIn(s, {0, y, s.Width(), y + 1});
    if (row.right < row.left) continue;
    if (!bands.empty() && bands.back().second == y - 1) {
      bands.back().second = y;
    } else {
      bands.emplace_back(y, y);
    }
  }
  return bands;
}

// Paragraph marks and manual breaks start new lines: the label is as wide as its widest line and
// as high as its lines together, and draws them one under another (no glyphs for the breaks).
TEST_F(Labels, LinesOfALabelStandOneUnderAnother) {
  using Runs = std::vector<std::pair<std::u16string, int32_t>>;  // text and line of each run
  const struct {
    const char* name;
    std::u16string text;
    std::vector<int32_t> offsets;
    Runs runs;
  } cases[] = {
      {"paragraphs", u"CH3\r\nOH", {0, 0, -60}, {{u"CH", 0}, {u"3", 0}, {u"OH", 1}}},
      {"widest below", u"OH\r\nCH3", {0, 0, 0, 0, 0, 0, -60}, {{u"OH", 0}, {u"CH", 1}, {u"3", 1}}},
      {"manual break", u"CH3\vOH", {0, 0, -60}, {{u"CH", 0}, {u"3", 0}, {u"OH", 1}}},
      {"empty line between", u"CH3\r\n\r\nOH", {0, 0, -60}, {{u"CH", 0}, {u"3", 0}, {u"OH", 2}}},
      {"trailing break", u"CH3\r\n", {0, 0, -60}, {{u"CH", 0}, {u"3", 0}}},
  };
  for (const char16_t* family : {u"宋体", u"Times New Roman"}) {
    env->sDrawFontName = family;
    const auto ch3 = owner->AddText(Rtf(u"CH3", {0, 0, -60}), kX, kTop);
    for (const auto& c : cases) {
      SCOPED_TRACE(ToUtf8(family) + " " + c.name);
      const auto t = owner->AddText(Rtf(c.text, c.offsets), kX, kTop);
      Runs runs;
      for (const TextRun& r : t->Runs()) runs.emplace_back(r.runText, r.line);
      EXPECT_EQ(runs, c.runs);
      EXPECT_EQ(t->mWidth, ch3->mWidth);

      const auto pic = Drawn(*t);
      const Ink ink = InkIn(*pic, {0, 0, 260, 120});
      EXPECT_GE(ink.left, kX);
      EXPECT_LT(ink.right, kX + t->mWidth);
      EXPECT_GE(ink.top, kTop - 2);
      EXPECT_LE(ink.bottom, kTop + t->mHeight + 1);
      EXPECT_GE(ink.bottom, kTop + t->mHeight - 6);
      const auto bands = InkBands(*pic);
      ASSERT_EQ(bands.size(), c.runs.back().second == 0 ? 1u : 2u);
      if (bands.size() == 2) {
        // The second line lies a line height below the first, or two with an empty line between.
        const int32_t gap = bands[1].first - bands[0].first;
        EXPECT_GE(gap, c.runs.back().second * 12);
        EXPECT_LE(gap, c.runs.back().second * 20);
      }
    }
  }
}

}  // namespace
}  // namespace tarnwick::drawing

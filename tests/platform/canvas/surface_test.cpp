/*
 * Tests the simulated canvas's Surface one drawing rule at a time: line end points, right and
 * bottom edges of rectangles, gradients, 3D edges in system colours and OLE colour translation. It
 * also covers block copies and stretches, and keyed, masked and greyed pictures. The text tests
 * check ampersand access keys, clipping, line heights, and that laid-out text kept between calls
 * draws as it did fresh. Every surface comes from the fixture's canvas, whose system colour table
 * SysColor and TranslateColor read.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/sim/canvas/SimCanvas.h"
#ifdef _WIN32
#include "tests/win32/TestWindows.h"
#endif

namespace tarnwick::platform {
namespace {

constexpr ColorRef kBlue = Rgb(0, 0, 255);

class SurfaceTest : public ::testing::Test {
 protected:
  sim::SimCanvas canvas;
};

TEST_F(SurfaceTest, LinesLeaveOutTheirEndPoint) {
  struct Case {
    int x1, y1, x2, y2;
    PointI first, last_drawn, end;
  };
  // Both horizontal directions, vertical and diagonal are covered. A line from 6 to 1 draws 6 and
  // stops at 2.
  for (const Case c : {Case{1, 2, 6, 2, {1, 2}, {5, 2}, {6, 2}}, Case{6, 2, 1, 2, {6, 2}, {2, 2}, {1, 2}},
                       Case{3, 1, 3, 7, {3, 1}, {3, 6}, {3, 7}}, Case{1, 1, 6, 6, {1, 1}, {5, 5}, {6, 6}}}) {
    auto s = canvas.CreateSurface(10, 10);
    s->Line(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(s->GetPixel(c.first.x, c.first.y), kRed);
    EXPECT_EQ(s->GetPixel(c.last_drawn.x, c.last_drawn.y), kRed);
    EXPECT_EQ(s->GetPixel(c.end.x, c.end.y), kWhite);
  }
  // A line far off both ways still draws its on-surface part.
  auto s = canvas.CreateSurface(10, 10);
  // Both ends lie about 2 billion pixels off the surface, yet row 4 must be drawn whole from x 0
  // to 9.
  s->Line(-2'000'000'000, 4, 2'000'000'000, 4, kBlue);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(s->GetPixel(x, 4), kBlue) << x;
}

TEST_F(SurfaceTest, RectanglesExcludeRightAndBottom) {
  auto s = canvas.CreateSurface(10, 10);
  // Covers x 2 to 4 and y 2 to 3.
  s->FillRect({2, 2, 5, 4}, kRed);
  EXPECT_EQ(s->GetPixel(2, 2), kRed);
  EXPECT_EQ(s->GetPixel(4, 3), kRed);
  EXPECT_EQ(s->GetPixel(5, 3), kWhite);
  EXPECT_EQ(s->GetPixel(4, 4), kWhite);
  // Framing the whole surface reaches its last column and row, 9, and leaves (1, 1) inside
  // untouched.
  s->FrameRect({0, 0, 10, 10}, kBlue);
  EXPECT_EQ(s->GetPixel(9, 9), kBlue);
  EXPECT_EQ(s->GetPixel(0, 5), kBlue);
  EXPECT_EQ(s->GetPixel(1, 1), kWhite);
  // Reads off the surface give kInvalidColor.
  EXPECT_EQ(s->GetPixel(10, 0), kInvalidColor);
  EXPECT_EQ(s->GetPixel(-1, 0), kInvalidColor);
}

TEST_F(SurfaceTest, VerticalGradientHitsBothEndColours) {
  auto s = canvas.CreateSurface(4, 30);
  // Rows 5 to 27 carry the gradient.
  s->GradientFillV({0, 5, 4, 28}, Rgb(211, 224, 247), Rgb(167, 197, 237));
  EXPECT_EQ(s->GetPixel(0, 5), Rgb(211, 224, 247));
  EXPECT_EQ(s->GetPixel(3, 27), Rgb(167, 197, 237));
  EXPECT_EQ(s->GetPixel(0, 4), kWhite);
  EXPECT_EQ(s->GetPixel(0, 28), kWhite);
  // Monotonic in between.
  for (int y = 6; y < 28; ++y) EXPECT_LE(RedOf(s->GetPixel(1, y)), RedOf(s->GetPixel(1, y - 1)));
  // A one-row gradient shows only its top colour.
  s->GradientFillV({0, 0, 4, 1}, kRed, kBlue);
  EXPECT_EQ(s->GetPixel(0, 0), kRed);
}

TEST_F(SurfaceTest, EdgesUseTheSystemColours) {
  // The surface starts in button face, which the edge leaves in place at (5, 5).
  auto s = canvas.CreateSurface(20, 12, canvas.SysColor(kColorBtnFace));
  s->DrawEdge({0, 0, 20, 12}, kEdgeRaised, kBfRect);
  EXPECT_EQ(s->GetPixel(0, 0), canvas.SysColor(kColor3DLight));
  EXPECT_EQ(s->GetPixel(1, 1), canvas.SysColor(kColorBtnHighlight));
  EXPECT_EQ(s->GetPixel(19, 11), canvas.SysColor(kColor3DDkShadow));
  EXPECT_EQ(s->GetPixel(18, 10), canvas.SysColor(kColorBtnShadow));
  // The top-right corner takes the dark outer colour, so the right side owns that pixel.
  EXPECT_EQ(s->GetPixel(19, 0), canvas.SysColor(kColor3DDkShadow));
  EXPECT_EQ(s->GetPixel(5, 5), canvas.SysColor(kColorBtnFace));

  s->DrawEdge({0, 0, 20, 12}, kEdgeSunken, kBfRect);
  EXPECT_EQ(s->GetPixel(0, 0), canvas.SysColor(kColorBtnShadow));
  EXPECT_EQ(s->GetPixel(1, 1), canvas.SysColor(kColor3DDkShadow));
  EXPECT_EQ(s->GetPixel(19, 11), canvas.SysColor(kColorBtnHighlight));
  EXPECT_EQ(s->GetPixel(18, 10), canvas.SysColor(kColor3DLight));

  // The test expects Cls to return the surface to its creation colour, button face, which (1, 1)
  // keeps under a one-ring border.
  s->Cls();
  s->DrawEdge({0, 0, 20, 12}, kBdrRaisedInner, kBfRect);
  EXPECT_EQ(s->GetPixel(0, 0), canvas.SysColor(kColorBtnHighlight));
  EXPECT_EQ(s->GetPixel(19, 11), canvas.SysColor(kColorBtnShadow));
  EXPECT_EQ(s->GetPixel(1, 1), canvas.SysColor(kColorBtnFace));
}

TEST_F(SurfaceTest, TranslatesColoursLikeOle) {
  EXPECT_EQ(canvas.TranslateColor(Rgb(1, 2, 3)), Rgb(1, 2, 3));
  // With the canvas's default table, button face translates to (236, 233, 216) and grey text to
  // (172, 168, 153).
  EXPECT_EQ(canvas.TranslateColor(SystemColor(kColorBtnFace)), Rgb(236, 233, 216));
  EXPECT_EQ(canvas.TranslateColor(SystemColor(kColorGrayText)), Rgb(172, 168, 153));
  // Index 77 has no system colour. This value, a value with another high byte, and -1 all
  // translate to kInvalidColor.
  EXPECT_EQ(canvas.TranslateColor(static_cast<ColorRef>(0x80000000u | 77)), kInvalidColor);
  EXPECT_EQ(canvas.TranslateColor(0x01000005), kInvalidColor);
  EXPECT_EQ(canvas.TranslateColor(-1), kInvalidColor);
  // Changing a system colour changes later translations.
  canvas.SetSysColor(kColorWindow, Rgb(9, 9, 9));
  EXPECT_EQ(canvas.TranslateColor(SystemColor(kColorWindow)), Rgb(9, 9, 9));
}

TEST_F(SurfaceTest, OffscreenFrameIsPresentedInOneCopy) {
  auto shown = canvas.CreateSurface(40, 30);
  auto frame = canvas.CreateSurface(40, 30);
  frame->FillRect({5, 5, 20, 20}, kRed);
  frame->Line(0, 29, 40, 29, kBlue);
  shown->BitBlt(0, 0, 40, 30, *frame, 0, 0);
  EXPECT_EQ(shown->GetImage(), frame->GetImage());

  // Overlapping copy within one surface behaves as if through a buffer.
  shown->BitBlt(3, 0, 40, 30, *shown, 0, 0);
  EXPECT_EQ(shown->GetPixel(8, 5), kRed);
  EXPECT_EQ(shown->GetPixel(22, 19), kRed);
  EXPECT_EQ(shown->GetPixel(7, 5), kWhite);
  // A block partly off the source copies only what the source has.
  auto small = canvas.CreateSurface(4, 4, kBlue);
  // With source origin (-2, -2), only destination 2 to 5 each way has source pixels. (1, 1) keeps
  // its white and (9, 6) keeps the shifted red.
  shown->BitBlt(0, 0, 10, 10, *small, -2, -2);
  EXPECT_EQ(shown->GetPixel(2, 2), kBlue);
  EXPECT_EQ(shown->GetPixel(1, 1), kWhite);
  EXPECT_EQ(shown->GetPixel(9, 6), kRed);
}

TEST_F(SurfaceTest, ResizeKeepsTheTopLeftAndStretchDoubles) {
  auto s = canvas.CreateSurface(4, 4);
  s->SetPixel(1, 1, kRed);
  // Growing to 8 wide keeps (1, 1) and fills the new columns white; shrinking to 2 rows keeps row
  // 1.
  s->Resize(8, 2);
  EXPECT_EQ(s->Width(), 8);
  EXPECT_EQ(s->GetPixel(1, 1), kRed);
  EXPECT_EQ(s->GetPixel(7, 1), kWhite);
  // Non-positive sizes are clamped to 1 by 1.
  s->Resize(0, -5);
  EXPECT_EQ(s->Width(), 1);
  EXPECT_EQ(s->Height(), 1);

  auto src = canvas.CreateSurface(2, 2);
  src->SetPixel(1, 0, kRed);
  auto dst = canvas.CreateSurface(4, 4);
  // Doubling maps source (1, 0) to the 2 by 2 block at x 2 to 3, y 0 to 1.
  dst->StretchBlt({0, 0, 4, 4}, *src, {0, 0, 2, 2});
  EXPECT_EQ(dst->GetPixel(2, 0), kRed);
  EXPECT_EQ(dst->GetPixel(3, 1), kRed);
  EXPECT_EQ(dst->GetPixel(1, 1), kWhite);
  EXPECT_EQ(dst->GetPixel(2, 2), kWhite);
}

Image Checker() {
  Image image(2, 2);
  image.At(0, 0) = 0xFFFF0000;  // red
  image.At(1, 0) = 0xFF00FF00;  // green: the key colour below
  image.At(0, 1) = 0x000000FF;  // transparent in an icon
  image.At(1, 1) = 0xFF0000FF;  // blue
  return image;
}

TEST_F(SurfaceTest, PicturesWithMasksKeysAndGrey) {
  auto s = canvas.CreateSurface(10, 10, Rgb(50, 50, 50));
  // Green is the key, so (1, 0) keeps the grey background.
  s->DrawBitmapKeyed(Picture::FromBitmap(Checker()), 0, 0, 2, 2, 0, 0, Rgb(0, 255, 0));
  EXPECT_EQ(s->GetPixel(0, 0), kRed);
  EXPECT_EQ(s->GetPixel(1, 0), Rgb(50, 50, 50));
  EXPECT_EQ(s->GetPixel(1, 1), kBlue);

  // An icon scaled to 4 by 4 keeps its transparent quarter.
  s->DrawPicture(Picture::FromIcon(Checker()), 4, 4, 4, 4);
  EXPECT_EQ(s->GetPixel(4, 4), kRed);
  EXPECT_EQ(s->GetPixel(7, 5), Rgb(0, 255, 0));
  EXPECT_EQ(s->GetPixel(5, 7), Rgb(50, 50, 50));
  EXPECT_EQ(s->GetPixel(7, 7), kBlue);

  // Greyed: (r + g + b) \ 3; a bitmap is opaque, an icon keeps its mask.
  s->Cls();
  // Red (255, 0, 0) greys to 255 / 3 = 85. As a bitmap, the transparent blue pixel is drawn too
  // and also greys to 85.
  EXPECT_TRUE(s->DrawGreyedPicture(Picture::FromBitmap(Checker()), 0, 0));
  EXPECT_EQ(s->GetPixel(0, 0), Rgb(85, 85, 85));
  EXPECT_EQ(s->GetPixel(0, 1), Rgb(85, 85, 85));
  // As an icon at (4, 0), source (0, 1) stays masked out, so (4, 1) keeps the background Cls
  // restored.
  EXPECT_TRUE(s->DrawGreyedPicture(Picture::FromIcon(Checker()), 4, 0));
  EXPECT_EQ(s->GetPixel(4, 1), Rgb(50, 50, 50));
  EXPECT_EQ(s->GetPixel(5, 1), Rgb(85, 85, 85));
  // An empty Picture draws nothing and returns false.
  EXPECT_FALSE(s->DrawGreyedPicture(Picture(), 0, 0));
}

TEST(AccessTextTest, AmpersandRules) {
  struct Case {
    std::u16string caption, text;
    int32_t underline;
    char16_t key;
  };
  // Each case gives the caption, the shown text, the underlined index in the shown text and the
  // access key; in 保存(&S) the S sits at index 3. && is one literal ampersand, so &&&X gives &X
  // with X underlined at 1. A trailing & is dropped and underlines nothing.
  for (const Case& c : {Case{u"保存(&S)", u"保存(S)", 3, u'S'}, Case{u"A&&B", u"A&B", -1, 0},
                        Case{u"&&&X", u"&X", 1, u'X'}, Case{u"end&", u"end", -1, 0}, Case{u"", u"", -1, 0}}) {
    const AccessText a = ParseAccessText(c.caption);
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(a.underline, c.underline);
    EXPECT_EQ(a.key, c.key);
  }
}

// Rows of the surface where some pixel is dark, within columns [x0, x1).
std::vector<int> DarkRows(const Surface& s, int x0, int x1) {
  // Reads the red channel only, and breaks after the first dark pixel so each row is listed once,
  // in ascending order.
  std::vector<int> rows;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = x0; x < x1; ++x)
      if (RedOf(s.GetPixel(x, y)) < 128) {
        rows.push_back(y);
        break;
      }
  return rows;
}

TEST_F(SurfaceTest, AccessKeyUnderlineLiesUnderItsCharacter) {
  const Font font{u"Arial", 20, FontUnit::kPixel};
  // Widths of X and of XB, so B occupies the columns from before to through.
  const int before = canvas.TextExtent(u"X", font).cx;
  const int through = canvas.TextExtent(u"XB", font).cx;
  ASSERT_GT(through, before);

  auto plain = canvas.CreateSurface(80, 40);
  plain->DrawText(u"XB", {0, 0, 80, 40}, font, 0);
  auto marked = canvas.CreateSurface(80, 40);
  marked->DrawText(u"X&B", {0, 0, 80, 40}, font, 0);
  // The underline adds dark rows below the glyphs, under the second character only.
  const std::vector<int> glyph_rows = DarkRows(*plain, 0, 80);
  ASSERT_FALSE(glyph_rows.empty());
  std::vector<int> extra;
  // Columns one pixel inside B's span on each side. Of their dark rows, those below the plain
  // text's lowest glyph row belong to the underline.
  for (int y : DarkRows(*marked, before + 1, through - 1))
    if (y > glyph_rows.back()) extra.push_back(y);
  ASSERT_FALSE(extra.empty());
  // X's columns, stopping short of its right edge. Their lowest dark row must lie above the
  // underline's first row.
  const std::vector<int> first_char = DarkRows(*marked, 0, before - 1);
  ASSERT_FALSE(first_char.empty());
  EXPECT_LT(first_char.back(), extra.front()) << "the underline reaches under the first character";
  // "&&" is a literal ampersand, not an underline.
  auto literal = canvas.CreateSurface(80, 40);
  literal->DrawText(u"X&&B", {0, 0, 80, 40}, font, 0);
  EXPECT_EQ(literal->TextExtent(u"X&B", font).cx, canvas.TextExtent(u"X&B", font).cx);
  // Without prefix handling the ampersand shows and nothing is underlined.
  EXPECT_GT(canvas.TextExtent(u"X&B", font).cx, through);
}

TEST_F(SurfaceTest, TextIsClippedToItsRectangle) {
  const Font font{u"宋体", 12};
  auto s = canvas.CreateSurface(60, 30);
  // Eight glyphs in a 20-pixel-wide rectangle; nothing may reach column 20 or beyond.
  s->DrawText(u"化学化学化学化学", {0, 0, 20, 30}, font, 0);
  EXPECT_FALSE(DarkRows(*s, 0, 20).empty());
  EXPECT_TRUE(DarkRows(*s, 20, 60).empty());
  const SizeI extent = canvas.TextExtent(u"化学", font);
  EXPECT_GT(extent.cx, 20);  // two CJK glyphs of 16 px
  EXPECT_GE(extent.cy, 16);
  // An empty string measures 0 wide.
  EXPECT_EQ(canvas.TextExtent(u"", font).cx, 0);
}

// A line is as high as its face's ascent and descent together, rounded once, on both platforms
// (so a list's lines stand alike there): where each part is rounded on its own, 宋体 and Times New
// Roman of 12 points come out a pixel short.
TEST_F(SurfaceTest, ALineIsAsHighAsItsFacesAscentAndDescentRoundedOnce) {
  struct Case {
    Font font;
    std::u16string_view text;
    int height;
  };
  for (const Case& c : {Case{Font{u"宋体", 12}, u"Ag", 17}, Case{Font{u"宋体", 12}, u"化学", 17},
                        Case{Font{u"宋体", 9}, u"Ag", 13}, Case{Font{u"SimSun", 10.5}, u"化学", 15},
                        Case{Font{u"Times New Roman", 12}, u"Ag", 18}})
    EXPECT_EQ(canvas.TextExtent(c.text, c.font).cy, c.height) << ToUtf8(c.font.family) << " " << c.font.size;
}

// Laid-out texts are kept and shared between calls: a text drawn again after many others, and
// the same text with another option, must each look as when drawn fresh.
TEST_F(SurfaceTest, TextDrawnAgainLooksTheSame) {
  const Font plain{u"Arial", 20, FontUnit::kPixel};
  Font bold = plain, bigger = plain, underlined = plain;
  bold.bold = true;
  bigger.size = 24;
  underlined.underline = true;
  // Each drawing uses a new surface, so only layouts kept by the canvas carry over between calls.
  const auto draw = [&](std::u16string_view text, const Font& font) {
    auto s = canvas.CreateSurface(80, 40);
    s->DrawText(text, {0, 0, 80, 40}, font, 0);
    return s->GetImage().pixels;
  };
  // The same text through GDI+ DrawString, differing only in rendering hint.
  const auto draw_graphics = [&](TextRenderingHint hint) {
    auto s = canvas.CreateSurface(80, 40);
    auto g = s->CreateGraphics();
    g->SetTextRenderingHint(hint);
    g->DrawString(u"XB", plain, {0, 0, 80, 40}, {}, {0xFF000000});
    g.reset();
    return s->GetImage().pixels;
  };
  struct Case {
    std::u16string_view text;
    const Font* font;
  };
  // Five cases, each differing from the first in one thing: prefix, bold, size or underline.
  const Case cases[] = {
      {u"XB", &plain}, {u"X&B", &plain}, {u"XB", &bold}, {u"XB", &bigger}, {u"XB", &underlined}};
  std::vector<std::vector<Argb>> first;
  for (const Case& c : cases) first.push_back(draw(c.text, *c.font));
  const auto smooth = draw_graphics(TextRenderingHint::kClearTypeGridFit);
  const auto mono = draw_graphics(TextRenderingHint::kSingleBitPerPixelGridFit);
  // All first drawings must differ pairwise. If two came out alike, a kept layout that ignored the
  // option between them could pass the redraw check unnoticed.
  for (size_t i = 0; i < first.size(); ++i) {
    for (size_t j = i + 1; j < first.size(); ++j) EXPECT_NE(first[i], first[j]) << i << " and " << j;
  }
#ifdef _WIN32
  if (!win32::UnderWine())  // Wine's GDI+ draws every text rendering hint alike
#endif
  {
    EXPECT_NE(smooth, mono);
  }

  // 600 distinct texts pass through the canvas's kept layouts before the first ones are drawn
  // again.
  for (int i = 0; i < 600; ++i) canvas.TextExtent(u"T" + FromUtf8(std::to_string(i)), plain);
  // Each redraw must match its first drawing pixel for pixel.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(draw(cases[i].text, *cases[i].font), first[i]) << i;
  EXPECT_EQ(draw_graphics(TextRenderingHint::kClearTypeGridFit), smooth);
  EXPECT_EQ(draw_graphics(TextRenderingHint::kSingleBitPerPixelGridFit), mono);
}

}  // namespace
}  // namespace tarnwick::platform

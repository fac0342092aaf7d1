// One case per canvas operation of the page that the canvas_page tool (page/) renders, each on a
// small white surface with the pixels that show the operation right and its expectation in one line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "tests/platform/canvas/OtherPlatform.h"
#include "tests/platform/canvas/page/PageIcon.h"

namespace tarnwick::platform {
namespace {

constexpr ColorRef kGreen = Rgb(0, 128, 0);
// The colours the Icon probes expect at source pixels (3, 8) and (12, 8) of Icon16. Greyed, they
// become their channel means rounded down: (0xE0 + 0x40 + 0x20) / 3 = 320 / 3 = 106, and (0x20 +
// 0x60 + 0xE0) / 3 = 352 / 3 = 117.
constexpr ColorRef kIconLeft = Rgb(0xE0, 0x40, 0x20);
// Drawn at 32 pixels from (2, 2), source pixel (sx, sy) covers (2 + 2sx, 2 + 2sy) and its
// neighbours. So the ScaledIcon probes (8, 18) and (28, 18) read source (3, 8) and (13, 8), and
// (3, 3) and (32, 32) read the masked corners (0, 0) and (15, 15).
constexpr ColorRef kIconRight = Rgb(0x20, 0x60, 0xE0);

// What a probed pixel must be.
enum class Want {
  kExact,     // the colour
  kNear,      // the colour to within 8 levels a channel (antialiasing, compression)
  kSysColor,  // the system colour whose index is given as the colour
  kDark,      // ink: every channel below 128
  kFaint,     // partly covered: darker than white, lighter than the ink
};

// One pixel to check after an operation has drawn, and what it must hold. Only kExact and kNear
// read the colour as a colour. For kSysColor the field carries the system colour index, and kDark
// and kFaint leave it 0.
struct Probe {
  int x, y;
  Want want;
  ColorRef color = 0;
};

Probe Is(int x, int y, ColorRef c) { return {x, y, Want::kExact, c}; }
Probe Near(int x, int y, ColorRef c) { return {x, y, Want::kNear, c}; }
// The index rides in the colour field, and the test casts it back before asking the canvas for
// that system colour.
Probe Sys(int x, int y, int32_t index) { return {x, y, Want::kSysColor, static_cast<ColorRef>(index)}; }
Probe Dark(int x, int y) { return {x, y, Want::kDark}; }
Probe Faint(int x, int y) { return {x, y, Want::kFaint}; }
// A surface made without a colour is white, so Blank says the operation left this pixel alone.
Probe Blank(int x, int y) { return Is(x, y, kWhite); }

// One parameterised case. Its name is both the gtest name and the key under which the result is
// matched with the other platform. draw also receives the canvas, for cases that record metafiles
// or encode pictures.
struct Operation {
  const char* name;
  const char* expectation;
  int width, height;
  std::function<void(sim::SimCanvas&, Surface&)> draw;
  std::vector<Probe> probes;
};

// Lets gtest print a failing parameter as its name rather than dumping the struct's bytes.
void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

// GDI+ graphics on the surface with antialiasing on, for the shapes the drawing model draws
// smoothly.
std::unique_ptr<Graphics> Smooth(Surface& s) {
  auto g = s.CreateGraphics();
  g->SetSmoothingMode(SmoothingMode::kAntiAlias);
  return g;
}

// The five points of a star of radius r around (cx, cy). Joined in order they skip a point each
// time and draw the pentagram in one stroke. The Star case's centre (20, 21) lies in the inner
// pentagon, which the outline encloses twice, so an even-odd fill leaves it empty.
std::vector<PointF> Star(float cx, float cy, float r) {
  std::vector<PointF> star;
  for (int k = 0; k < 5; ++k) {
    // -90 + 144k degrees in radians, starting straight up because screen y grows downward. For
    // Star(20, 20, 18) the first point is (20, 2).
    const double a = (-90 + k * 144) * 3.14159265358979 / 180;
    star.push_back({static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a))});
  }
  return star;
}

// The page's operations, each on a surface just large enough to show it, with probes placed on
// both sides of the boundary it must keep.
const std::vector<Operation> kOperations = {
    // GDI
    {"FillRect",
     "FillRect covers its left and top edges, not its right and bottom",
     12,
     10,
     [](auto&, Surface& s) {
       // Covers columns 2 to 9 and rows 2 to 7, so (9, 7) is the last red pixel while (10, 7) and
       // (9, 8) stay white.
       s.FillRect({2, 2, 10, 8}, kRed);
     },
     {Is(2, 2, kRed), Is(9, 7, kRed), Blank(10, 7), Blank(9, 8)}},
    {"FrameRect",
     "FrameRect draws one pixel inside each edge and leaves the inside",
     12,
     10,
     [](auto&, Surface& s) {
       // Probing (5, 5) shows the frame does not fill, and probing (10, 8) shows it stays inside
       // the rectangle.
       s.FrameRect({2, 2, 10, 8}, kBlack);
     },
     {Is(2, 2, kBlack), Is(9, 7, kBlack), Blank(5, 5), Blank(10, 8)}},
    {"Line",
     "Line draws its start point and leaves out its end point",
     16,
     10,
     [](auto&, Surface& s) { s.Line(2, 5, 12, 5, kRed); },
     {Is(2, 5, kRed), Is(11, 5, kRed), Blank(12, 5)}},
    {"SlantedLine",
     "A slanted Line steps along the diagonal and leaves out its end point",
     16,
     16,
     [](auto&, Surface& s) { s.Line(2, 2, 12, 12, kGreen); },
     {Is(7, 7, kGreen), Is(11, 11, kGreen), Blank(12, 12), Blank(8, 7)}},
    {"DottedLine",
     "A dotted Line draws every other pixel",
     16,
     10,
     [](auto&, Surface& s) { s.Line(2, 5, 12, 5, kBlack, PenStyle::kDot); },
     {Is(2, 5, kBlack), Blank(3, 5), Is(4, 5, kBlack), Is(10, 5, kBlack), Blank(11, 5)}},
    {"SetPixel",
     "SetPixel sets its pixel and no neighbour",
     10,
     10,
     [](auto&, Surface& s) { s.SetPixel(5, 5, kRed); },
     {Is(5, 5, kRed), Blank(4, 5), Blank(6, 5), Blank(5, 4), Blank(5, 6)}},
    {"GradientFillV",
     "GradientFillV has the top colour on its first row and the bottom one on its last",
     8,
     24,
     [](auto&, Surface& s) {
       // Rows 2 to 21 carry the gradient; rows 1 and 22 are probed to show it keeps inside.
       s.GradientFillV({0, 2, 8, 22}, Rgb(211, 224, 247), Rgb(167, 197, 237));
     },
     {Is(0, 2, Rgb(211, 224, 247)), Is(7, 21, Rgb(167, 197, 237)), Blank(0, 1), Blank(0, 22)}},
    {"RaisedEdge",
     "A raised edge is light at the top left, dark at the bottom right, with its face filled",
     20,
     12,
     [](auto&, Surface& s) {
       // kBfMiddle also fills the face, which the probe at (10, 6) checks against the button-face
       // system colour.
       s.DrawEdge({0, 0, 20, 12}, kEdgeRaised, kBfRect | kBfMiddle);
     },
     {Sys(0, 0, kColor3DLight), Sys(19, 11, kColor3DDkShadow), Sys(10, 6, kColorBtnFace)}},
    {"SunkenEdge",
     "A sunken edge is dark at the top left and light at the bottom right, its inside left",
     20,
     12,
     [](auto&, Surface& s) {
       // Without kBfMiddle the inside keeps the surface's white.
       s.DrawEdge({0, 0, 20, 12}, kEdgeSunken, kBfRect);
     },
     {Sys(0, 0, kColorBtnShadow), Sys(19, 11, kColorBtnHighlight), Blank(10, 6)}},
    {"RaisedInnerBorder",
     "A raised inner border is one pixel wide: highlight top left, shadow bottom right",
     20,
     12,
     [](auto&, Surface& s) {
       // Only one ring is drawn, so (1, 1) stays white.
       s.DrawEdge({0, 0, 20, 12}, kBdrRaisedInner, kBfRect);
     },
     {Sys(0, 0, kColorBtnHighlight), Sys(19, 11, kColorBtnShadow), Blank(1, 1)}},

    // Pictures
    {"Icon",
     "An icon draws its colours where its mask is set and leaves the rest",
     20,
     20,
     [](auto&, Surface& s) { s.DrawPicture(Picture::FromIcon(Icon16()), 2, 2); },
     {Is(5, 10, kIconLeft), Is(14, 10, kIconRight), Blank(2, 2), Blank(17, 17)}},
    {"ScaledIcon",
     "An icon drawn at twice its size scales its colours and its mask",
     36,
     36,
     [](auto&, Surface& s) { s.DrawPicture(Picture::FromIcon(Icon16()), 2, 2, 32, 32); },
     {Is(8, 18, kIconLeft), Is(28, 18, kIconRight), Blank(3, 3), Blank(32, 32)}},
    {"KeyedBitmap",
     "DrawBitmapKeyed leaves out the key colour and draws the rest",
     20,
     20,
     [](auto&, Surface& s) {
       // 0xFFECE9D8 as ARGB is the same colour as the key Rgb(236, 233, 216) passed below, so
       // every pixel but the diagonals is left out.
       Image keyed(16, 16, 0xFFECE9D8);  // the key colour
       // Both diagonals are black. At (2, 2), source (0, 0), (15, 0) and (7, 7) land on the probes
       // (2, 2), (17, 2) and (9, 9). The probes (3, 2) and (9, 4) come from key pixels (1, 0) and
       // (7, 2).
       for (int i = 0; i < 16; ++i) keyed.At(i, i) = keyed.At(15 - i, i) = 0xFF000000;
       s.DrawBitmapKeyed(Picture::FromBitmap(keyed), 2, 2, 16, 16, 0, 0, Rgb(236, 233, 216));
     },
     {Is(2, 2, kBlack), Is(17, 2, kBlack), Is(9, 9, kBlack), Blank(3, 2), Blank(9, 4)}},
    {"GreyedIcon",
     "A greyed icon shows each colour as its channels' mean and keeps its mask",
     20,
     20,
     [](auto&, Surface& s) { s.DrawGreyedPicture(Picture::FromIcon(Icon16()), 2, 2); },
     {Is(5, 10, Rgb(106, 106, 106)), Is(14, 10, Rgb(117, 117, 117)), Blank(2, 2)}},
    {"GreyedBitmap",
     "A greyed bitmap is opaque: its clear pixels turn black",
     20,
     20,
     [](auto&, Surface& s) { s.DrawGreyedPicture(Picture::FromBitmap(Icon16()), 2, 2); },
     {Is(5, 10, Rgb(106, 106, 106)), Is(2, 2, kBlack), Blank(1, 1)}},
    {"Metafile",
     "A metafile drawn at three times its size replays its shapes at that size",
     124,
     64,
     [](sim::SimCanvas& canvas, Surface& s) {
       // A 40 by 20 recording drawn at 120 by 60 is scaled three times. The line at y 10 lands on
       // row 30, where Near(60, 30) expects red. The ellipse's top at (20, 2) lands on (60, 6).
       auto recorder = canvas.RecordMetafile(40, 20);
       // Recorded antialiased, so replayed colours are checked with Near and Dark rather than
       // exactly.
       recorder->graphics().SetSmoothingMode(SmoothingMode::kAntiAlias);
       // The box spans x 2 to 38 and y 2 to 18. Surface row 18 is recording y 6, inside the
       // ellipse and above the line, hence Blank(60, 18).
       recorder->graphics().DrawEllipse({0xFF000000, 1}, {2, 2, 36, 16});
       recorder->graphics().DrawLine({0xFFFF0000, 1}, 2, 10, 38, 10);
       s.DrawPicture(recorder->Finish(), 0, 0, 120, 60);
     },
     {Near(60, 30, kRed), Dark(60, 6), Blank(60, 18), Blank(2, 2)}},
    {"Jpeg",
     "A JPEG read back keeps a flat colour to within a few levels",
     20,
     20,
     [](sim::SimCanvas& canvas, Surface& s) {
       // 0xFF2878C8 is opaque Rgb(40, 120, 200), the colour the probes accept to within 8 levels
       // after the round trip at quality 80.
       const Image flat(16, 16, 0xFF2878C8);
       // Drawn at (2, 2) the decoded 16 by 16 image covers 2 to 17 both ways, so (2, 17) is its
       // bottom-left corner.
       s.DrawPicture(canvas.LoadPicture(canvas.EncodeJpeg(flat, 80)), 2, 2);
     },
     {Near(10, 10, Rgb(40, 120, 200)), Near(2, 17, Rgb(40, 120, 200)), Blank(1, 1), Blank(18, 18)}},

    // GDI+, antialiased as the drawing model draws
    {"ThinPen",
     "A 0.6-pixel pen draws a faint line on its own row only",
     32,
     10,
     [](auto&, Surface& s) {
       // The probes two rows above and below show the thin pen spreads no further.
       Smooth(s)->DrawLine({0xFF000000, 0.6f}, 2, 5, 30, 5);
     },
     {Faint(15, 5), Blank(15, 3), Blank(15, 7)}},
    {"Arrowhead",
     "FillPolygon fills an arrowhead up to its tip",
     24,
     20,
     [](auto&, Surface& s) {
       // (14, 10) lies inside near the base, (22, 10) two pixels beyond the tip at (20, 10), and
       // (13, 6) above the top corner.
       Smooth(s)->FillPolygon({0xFF000000}, {{12, 8}, {20, 10}, {12, 12}});
     },
     {Dark(14, 10), Blank(22, 10), Blank(13, 6)}},
    {"Star",
     "A star drawn in one stroke fills even-odd: its points filled, its centre empty",
     40,
     40,
     [](auto&, Surface& s) { Smooth(s)->FillPolygon({0xFF000000}, Star(20, 20, 18)); },
     {Dark(20, 6), Blank(20, 21), Blank(2, 2)}},
    {"LabelBox",
     "DrawRectangle outlines its box; FillRectangle paints the near-white label ground inside",
     30,
     24,
     [](auto&, Surface& s) {
       // Not antialiased, so outline and fill land on whole pixels and the probes can ask for
       // exact colours.
       auto g = s.CreateGraphics();
       // A one-pixel pen outlines x 4 to 24 and y 4 to 18 inclusive, so unlike FillRect the
       // outline owns (24, 18).
       g->DrawRectangle({0xFF000000, 1}, {4, 4, 20, 14});
       // Covers 6 to 21 by 6 to 15, leaving (5, 5) white between the outline and the fill.
       g->FillRectangle({0xFFFFFEFF}, {6, 6, 16, 10});
     },
     {Is(4, 4, kBlack), Is(24, 18, kBlack), Is(10, 10, Rgb(255, 254, 255)), Blank(5, 5)}},
    {"Ellipse",
     "DrawEllipse outlines the ellipse inscribed in its box",
     40,
     30,
     [](auto&, Surface& s) {
       // The box spans x 4 to 34 and y 4 to 24, so (19, 4) is the ellipse's top, (4, 14) its left
       // end and (19, 14) its empty centre.
       Smooth(s)->DrawEllipse({0xFF000000, 1}, {4, 4, 30, 20});
     },
     {Dark(19, 4), Dark(4, 14), Blank(19, 14), Blank(5, 5)}},
    {"ArcClockwise",
     "DrawArc from 0 through 90 degrees draws the lower right quarter only",
     40,
     30,
     [](auto&, Surface& s) {
       // Angles grow clockwise on screen because y points down, so 0 to 90 runs from the right end
       // near (34, 14) round to the bottom near (19, 24).
       Smooth(s)->DrawArc({0xFF000000, 1}, {4, 4, 30, 20}, 0, 90);
     },
     {Dark(21, 24), Dark(34, 15), Blank(19, 4), Blank(4, 14)}},
    {"ArcAnticlockwise",
     "DrawArc from 0 through -90 degrees draws the upper right quarter only",
     40,
     30,
     [](auto&, Surface& s) {
       // A negative sweep runs the other way, from the right end up towards the top.
       Smooth(s)->DrawArc({0xFF000000, 1}, {4, 4, 30, 20}, 0, -90);
     },
     {Dark(21, 4), Dark(34, 13), Blank(19, 24), Blank(4, 14)}},
    {"Dot",
     "FillEllipse fills a dot of its box's size around its centre",
     20,
     20,
     [](auto&, Surface& s) {
       // The box covers 10 to 16 each way around (13, 13); (8, 13) and (18, 13) lie two pixels
       // beyond either side.
       Smooth(s)->FillEllipse({0xFF000000}, {10, 10, 6, 6});
     },
     {Is(13, 13, kBlack), Blank(8, 13), Blank(18, 13)}},
    {"Handle",
     "A selection handle is a red dot with a thin dark rim",
     20,
     20,
     [](auto&, Surface& s) {
       auto g = Smooth(s);
       // Fill first, then the rim over the same box, so the rim's partial coverage falls on the
       // fill's edge.
       g->FillEllipse({0xFFFF0000}, {7, 7, 6, 6});
       // The 0.6 pen leaves (7, 10), on the box's left edge, only faint.
       g->DrawEllipse({0xFF000000, 0.6f}, {7, 7, 6, 6});
     },
     {Is(10, 10, kRed), Faint(7, 10), Blank(4, 10), Blank(15, 10)}},
};

class CanvasOperation : public ::testing::TestWithParam<Operation> {};

TEST_P(CanvasOperation, DrawsThePixelsThatMatter) {
  const Operation& op = GetParam();
  // Every probe failure below carries the case's expectation sentence.
  SCOPED_TRACE(op.expectation);
  sim::SimCanvas canvas;
  auto s = canvas.CreateSurface(op.width, op.height);
  op.draw(canvas, *s);
  for (const Probe& p : op.probes) {
    // The channels are split out for the tolerance checks below.
    const ColorRef got = s->GetPixel(p.x, p.y);
    const int r = RedOf(got), g = GreenOf(got), b = BlueOf(got);
    const std::string at = "pixel (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    switch (p.want) {
      case Want::kExact:
        EXPECT_EQ(got, p.color) << at;
        break;
      case Want::kNear:
        // Up to 8 levels each channel: red read back as (250, 4, 0) passes for (255, 0, 0).
        EXPECT_NEAR(r, RedOf(p.color), 8) << at;
        EXPECT_NEAR(g, GreenOf(p.color), 8) << at;
        EXPECT_NEAR(b, BlueOf(p.color), 8) << at;
        break;
      case Want::kSysColor:
        // The index is resolved on this canvas at probe time.
        EXPECT_EQ(got, canvas.SysColor(static_cast<int32_t>(p.color))) << at;
        break;
      case Want::kDark:
        EXPECT_TRUE(r < 128 && g < 128 && b < 128) << at << " is " << std::hex << got;
        break;
      case Want::kFaint:
        // Faint needs a channel sum below 705, so white's 765 fails, and some channel above 40, so
        // solid black fails. A grey of (180, 180, 180), with sum 540, passes.
        EXPECT_TRUE(r + g + b < 3 * 235 && std::max({r, g, b}) > 40) << at << " is " << std::hex << got;
        break;
    }
  }
  // After the probes the surface also goes to MatchOtherPlatform under the case's name, with the
  // pixel comparison.
  MatchOtherPlatform(canvas, op.name, *s, Compare::kPixels);
}

// Test names come from each case's name, so names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Page, CanvasOperation, ::testing::ValuesIn(kOperations),
                         [](const auto& c) { return std::string(c.param.name); });

// Text: where the ink lies, not its exact pixels, which belong to the fonts.

// How much ink a surface holds: each pixel counts by how far it is from white.
int InkWeight(const Surface& s) {
  // Only red is read: black ink moves all channels together, so a black pixel adds 255 and white
  // adds nothing.
  int n = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) n += 255 - RedOf(s.GetPixel(x, y));
  return n;
}

class CanvasText : public ::testing::Test {
 protected:
  sim::SimCanvas canvas;
};

// Each family of the font map draws its text within the cell TextOut puts at its point.
TEST_F(CanvasText, TextOutInkLiesInItsCellForEveryMappedFamily) {
  for (const std::u16string family : {u"宋体", u"Times New Roman", u"Tahoma", u"Segoe UI", u"Arial"}) {
    SCOPED_TRACE(ToUtf8(family));
    const Font font{family, 10.5f};
    auto s = canvas.CreateSurface(200, 40);
    s->TextOut(10, 8, u"化学 CH3COOH Na+", font, kBlack);
    // The ink must start at or after the TextOut point and end within the extent TextExtent
    // reports, with one pixel's allowance on the right.
    const RectI ink = InkBox(*s);
    const SizeI cell = s->TextExtent(u"化学 CH3COOH Na+", font);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 8);
    EXPECT_LE(ink.right, 10 + cell.cx + 1);
    EXPECT_LE(ink.bottom, 8 + cell.cy);
  }
}

// Bold text carries more ink than the same text in the regular weight.
TEST_F(CanvasText, BoldCarriesMoreInk) {
  // Same text, family and size on two surfaces; only the bold flag differs, the fourth Font field
  // after the unit.
  auto regular = canvas.CreateSurface(120, 30);
  auto bold = canvas.CreateSurface(120, 30);
  regular->TextOut(4, 4, u"Bold CH3", {u"Times New Roman", 10.5f}, kBlack);
  bold->TextOut(4, 4, u"Bold CH3", {u"Times New Roman", 10.5f, FontUnit::kPoint, true}, kBlack);
  // Bold must exceed regular by more than a fifth: a regular weight of 10000 needs bold above
  // 12000. Integer division rounds the threshold down.
  EXPECT_GT(InkWeight(*bold), InkWeight(*regular) * 6 / 5);
}

// DrawText with centring puts a single line in the middle of its rectangle, both ways.
TEST_F(CanvasText, DrawTextCentresItsLine) {
  auto s = canvas.CreateSurface(80, 30);
  // Centres the single line both ways in the 60 by 24 box at (10, 2).
  s->DrawText(u"确定(&O)", {10, 2, 70, 26}, {u"宋体", 9}, kBlack, kDtSingleLine | kDtCenter | kDtVCenter);
  const RectI ink = InkBox(*s);
  ASSERT_FALSE(ink.IsEmpty());
  // The side margins may differ by 2 pixels and the top and bottom ones by 3. Ink from 22 to 57
  // leaves 12 and 13, which passes.
  EXPECT_NEAR(ink.left - 10, 70 - ink.right, 2);
  EXPECT_NEAR(ink.top - 2, 26 - ink.bottom, 3);
}

// Text lies where the other platform puts it, in the families whose fonts both machines share
// (the font map's stand-ins). Lines do not mix Chinese and Latin: the two platforms take the space
// between them from different fonts.
TEST_F(CanvasText, InkLiesWhereTheOtherPlatformPutsIt) {
  struct Case {
    const char* name;
    Font font;
    std::u16string_view text;
    int flags;  // DrawText's in a 140 by 30 box, or TextOut at (10, 8) for -1
  };
  // The brace form needs the unit before the bold flag.
  const Font bold{u"Times New Roman", 10.5f, FontUnit::kPoint, true};
  for (const Case& c :
       {Case{"SongChinese", {u"宋体", 10.5f}, u"化学方程式配平", -1},
        Case{"SongLatin", {u"宋体", 10.5f}, u"CH3COOH Na+", -1},
        Case{"TimesNewRoman", {u"Times New Roman", 10.5f}, u"CH3COOH Na+", -1},
        Case{"TimesNewRomanBold", bold, u"Bold CH3", -1},
        Case{"Arial", {u"Arial", 10.5f}, u"CH3COOH Na+", -1},
        Case{"CentredCaption", {u"宋体", 9}, u"确定(&O)", kDtSingleLine | kDtCenter | kDtVCenter}}) {
    SCOPED_TRACE(c.name);
    auto s = canvas.CreateSurface(160, 40);
    // A negative flags value selects TextOut instead of DrawText.
    if (c.flags < 0) {
      s->TextOut(10, 8, c.text, c.font, kBlack);
    } else {
      s->DrawText(c.text, {10, 5, 150, 35}, c.font, kBlack, c.flags);
    }
    ASSERT_FALSE(InkBox(*s).IsEmpty());
    MatchOtherPlatform(canvas, c.name, *s, Compare::kInk);
  }
  // A drawing's label: GDI+ text centred across its box. (Not up and down: the line heights of the
  // two machines' font engines differ by a pixel, a Windows one rounding the cell's parts up.)
  auto s = canvas.CreateSurface(160, 40);
  auto g = s->CreateGraphics();
  g->SetTextRenderingHint(TextRenderingHint::kClearTypeGridFit);
  // Centred across the 140-pixel box and top-aligned in it; this font's size is in pixels, not
  // points.
  g->DrawString(u"CH3COOH", {u"Times New Roman", 14, FontUnit::kPixel}, {10, 5, 140, 30},
                {StringAlignment::kCenter, StringAlignment::kNear}, {0xFF000000});
  // The Graphics is released before the surface is read.
  g.reset();
  ASSERT_FALSE(InkBox(*s).IsEmpty());
  MatchOtherPlatform(canvas, "LabelCentred", *s, Compare::kInk);
}

// A window's text (captions, list lines, a bold caption whose face has no bold font) has the
// other platform's weight and placement pixel for pixel, not only its ink box: text drawn lighter
// or narrower there makes every window's snapshot differ.
TEST_F(CanvasText, WindowTextLooksAsOnTheOtherPlatform) {
  struct Case {
    const char* name;
    Font font;
    std::u16string_view text;
  };
  // Bold is set as a field, so the font keeps the two-argument form's defaults otherwise.
  Font bold_caption{u"宋体", 9};
  bold_caption.bold = true;
  for (const Case& c : {Case{"WindowListLine", {u"宋体", 12}, u"化学方程式 CH3COOH"},
                        Case{"WindowBoldCaption", bold_caption, u"试卷“化学”(&P)"},
                        Case{"WindowLatin", {u"Times New Roman", 12}, u"Na2CO3 + 2HCl"}}) {
    SCOPED_TRACE(c.name);
    auto s = canvas.CreateSurface(180, 24);
    // Left-aligned from x 2, since kDtCenter is absent, and centred only up and down in the
    // 24-pixel height.
    s->DrawText(c.text, {2, 0, 178, 24}, c.font, kBlack, kDtSingleLine | kDtVCenter);
    ASSERT_FALSE(InkBox(*s).IsEmpty());
    // Compared pixel for pixel, unlike the ink comparisons in the test above.
    MatchOtherPlatform(canvas, c.name, *s, Compare::kPixels);
  }
}

}  // namespace
}  // namespace tarnwick::platform

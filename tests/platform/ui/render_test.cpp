#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "platform/canvas/Graphics.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWidgets.h"
#include "platform/sim/ui/SimWindowSystem.h"
#include "tests/support/FormsReading.h"

namespace tarnwick::sim {
namespace {

using namespace platform::ui;
using platform::ArgbOf;
using platform::Rgb;
using tarnwick::testing::ImageOf;

using platform::kRed;
constexpr platform::ColorRef kBlue = Rgb(0, 0, 255);
constexpr platform::ColorRef kGreen = Rgb(0, 160, 0);
using platform::kWhite;

class SurfacesTest : public ::testing::Test {
 protected:
  SimCanvas canvas;
  SimWindowSystem ws{&canvas};
  Form& form = ws.GetForm(u"frmDraw");

  void SetUp() override {
    form.SetBorderStyle(BorderStyle::kNone);
    form.LoadForm();
    form.Move(0, 0, 6000, 4500);  // 400 x 300 pixels
    form.Show();
  }
  // A borderless rich-text box at the top left of a white form, white itself.
  RichTextBox& WhiteRichBox(int32_t width, int32_t height) {
    form.SetBackColor(kWhite);
    RichTextBox& rich = form.AddRichTextBox(u"rShow");
    rich.SetHasBorder(false);
    rich.SetBackColor(kWhite);
    rich.Move(0, 0, width, height);
    return rich;
  }
  bool Ink(const platform::Image& img, platform::RectI r, platform::ColorRef back) {
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x)
        if (img.At(x, y) != ArgbOf(back)) return true;
    return false;
  }
};

TEST_F(SurfacesTest, PictureBoxKeepsItsDrawingThroughRepaintsAndResizesAndClsClearsIt) {
  PictureBox& pic = form.AddPictureBox(u"picCanvas");
  pic.Move(150, 150, 1500, 1500);  // 10,10 100x100 with a 2-pixel border
  pic.SetBackColor(kWhite);
  pic.SetAutoRedraw(true);
  EXPECT_EQ(pic.ScaleWidth(), 96 * 15);
  platform::Surface& s = pic.surface();
  EXPECT_EQ(s.Width(), 96);
  s.FillRect({10, 10, 20, 20}, kRed);
  pic.Refresh();
  pic.Move(150, 150, 3000, 3000);
  EXPECT_EQ(pic.surface().GetPixel(15, 15), kRed);
  EXPECT_EQ(pic.surface().Width(), 196);
  EXPECT_EQ(ImageOf(pic).PixelSize().cx, 196);
  // On the form the drawing lies inside the border, at the client origin.
  platform::Image shot = ws.RenderWindow(form);
  EXPECT_EQ(shot.At(10 + 2 + 15, 10 + 2 + 15), ArgbOf(kRed));
  EXPECT_EQ(shot.At(10 + 2 + 25, 10 + 2 + 25), ArgbOf(kWhite));
  EXPECT_NE(shot.At(10, 10), ArgbOf(kWhite));  // the sunken edge
  pic.Cls();
  EXPECT_EQ(pic.surface().GetPixel(15, 15), kWhite);
  // A picture is the background that Cls returns to; AutoSize fits it with the border.
  platform::Image blue(8, 6, ArgbOf(kBlue));
  pic.SetAutoSize(true);
  pic.SetPicture(platform::Picture::FromBitmap(blue));
  EXPECT_EQ(pic.ScreenRect().Width(), 12);
  pic.surface().FillRect({0, 0, 8, 6}, kRed);
  pic.Cls();
  EXPECT_EQ(pic.surface().GetPixel(3, 3), kBlue);
  // A new back colour clears the drawing too.
  pic.SetBackColor(kGreen);
  EXPECT_EQ(pic.surface().GetPixel(3, 3), kBlue);
}

TEST_F(SurfacesTest, UserControlSurfaceShowsOnItsHostAndAWindowSystemWithoutCanvasRefuses) {
  UserControl& uc = form.AddUserControl(u"btnOK", u"Quillon.ucXPBtn");
  uc.Move(1500, 750, 1200, 450);  // 100,50 80x30
  Subscriptions subs;
  subs += uc.events.Paint.Subscribe([&] {
    uc.surface().GradientFillV({0, 0, 80, 30}, kBlue, kWhite);
    uc.surface().FrameRect({0, 0, 80, 30}, kRed);
  });
  uc.Refresh();
  platform::Image shot = ws.RenderWindow(form);
  EXPECT_EQ(shot.At(100, 50), ArgbOf(kRed));
  EXPECT_EQ(shot.At(140, 51), ArgbOf(uc.surface().GetPixel(40, 1)));
  EXPECT_EQ(ImageOf(uc).PixelSize(), (platform::SizeI{80, 30}));
  // Rendering a control alone gives its own rectangle.
  EXPECT_EQ(ws.RenderWindow(uc).width, 80);

  SimWindowSystem bare;
  Form& f = bare.GetForm(u"f");
  f.LoadForm();
  PictureBox& p = f.AddPictureBox(u"p");
  EXPECT_THROW(p.surface(), PlatformError);
  EXPECT_THROW(bare.RenderWindow(f), PlatformError);
}

TEST_F(SurfacesTest, ChildrenAreClippedToTheirContainerAndWindowlessControlsLieUnderWindows) {
  form.SetBackColor(kWhite);
  PictureBox& box = form.AddPictureBox(u"picBox");
  box.SetBorderStyle(BorderStyle::kNone);
  box.SetBackColor(kGreen);
  box.Move(0, 0, 750, 750);  // 50 x 50
  PictureBox& inner = form.AddPictureBox(u"picInner", &box);
  inner.SetBorderStyle(BorderStyle::kNone);
  inner.SetBackColor(kBlue);
  inner.Move(600, 600, 750, 750);  // 40,40 inside, spilling over the edge
  Shape& shape = form.AddShape(u"shpUnder");
  shape.SetFillStyle(0);
  shape.SetFillColor(kRed);
  shape.Move(300, 300, 1500, 1500);  // 20,20 100x100, partly under the box
  platform::Image shot = ws.RenderWindow(form);
  EXPECT_EQ(shot.At(45, 45), ArgbOf(kBlue));
  EXPECT_EQ(shot.At(55, 55), ArgbOf(kRed));    // the inner box stops at its container's edge
  EXPECT_EQ(shot.At(25, 25), ArgbOf(kGreen));  // the window covers the windowless shape
  EXPECT_EQ(shot.At(20, 60), ArgbOf(0));       // the shape's border
  EXPECT_EQ(shot.At(150, 150), ArgbOf(kWhite));
  box.SetVisible(false);
  EXPECT_EQ(ws.RenderWindow(form).At(25, 25), ArgbOf(kRed));
}

TEST_F(SurfacesTest, LabelsWrapToTheirWidthAndRichTextKeepsItsOffsets) {
  form.SetBackColor(kWhite);
  Label& label = form.AddLabel(u"lblHint");
  label.SetBackColor(kWhite);
  label.Move(0, 0, 900, 900);  // 60 x 60
  label.SetCaption(u"一二三四五六七八九十");
  RichTextBox& rich = form.AddRichTextBox(u"rShow");
  rich.SetHasBorder(false);
  rich.Move(1500, 0, 1500, 900);  // 100,0 100x60
  rich.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 H{\\dn6\\fs20 2}}");
  platform::Image shot = ws.RenderWindow(form);
  int32_t line = canvas.TextExtent(u"Ag", label.GetFont()).cy;
  EXPECT_TRUE(Ink(shot, {0, 0, 60, line}, kWhite));
  EXPECT_TRUE(Ink(shot, {0, line, 60, 2 * line}, kWhite));  // the rest of the caption on a second line
  EXPECT_FALSE(Ink(shot, {0, 2 * line, 60, 60}, kWhite));
  // The subscript's ink reaches lower than the letter's.
  auto lowest = [&](int32_t left, int32_t right) {
    int32_t found = -1;
    for (int32_t y = 0; y < 60; ++y)
      if (Ink(shot, {left, y, right, y + 1}, kWhite)) found = y;
    return found;
  };
  int32_t h = canvas.TextExtent(u"H", {u"Times New Roman", 14}).cx;
  EXPECT_GT(lowest(100 + 1 + h, 200), lowest(101, 100 + 1 + h) + 2);
}

// Scripts are drawn smaller, and raised or lowered even on the first line: the line makes room
// for the raise rather than the raise being cut back to the box's top.
TEST_F(SurfacesTest, ScriptsAreSmallerAndRaisedOnTheFirstLine) {
  RichTextBox& rich = WhiteRichBox(3000, 1200);  // 200 x 80
  rich.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 K{\\super 2} H{\\sub 2}}");
  const platform::Image shot = ws.RenderWindow(form);
  // The ink's top and bottom rows between two columns.
  auto rows = [&](int32_t left, int32_t right) {
    std::pair<int32_t, int32_t> r{-1, -1};
    for (int32_t y = 0; y < 80; ++y) {
      if (!Ink(shot, {left, y, right, y + 1}, kWhite)) continue;
      if (r.first < 0) r.first = y;
      r.second = y;
    }
    return r;
  };
  const platform::Font big{u"Times New Roman", 14};
  const int32_t k = canvas.TextExtent(u"K", big).cx,
                kSup = k + canvas.TextExtent(u"2", {u"Times New Roman", 14.0f * 2 / 3}).cx;
  const int32_t h = kSup + canvas.TextExtent(u" ", big).cx, hEnd = h + canvas.TextExtent(u"H", big).cx;
  // Serifs reach past a letter's advance: each is read away from its neighbour's edge.
  const auto letterK = rows(1, 1 + k / 2), sup = rows(3 + k, 1 + kSup), letterH = rows(1 + h, 1 + h + k / 2),
             sub = rows(3 + hEnd, 200);
  ASSERT_GE(sup.first, 0);
  ASSERT_GE(sub.first, 0);
  EXPECT_LT(sup.second, letterK.second - 2);  // raised off the baseline
  EXPECT_LT(sup.first, letterK.first + 2);    // up to the letter's top, not held level with it
  EXPECT_GT(sub.second, letterH.second + 2);  // lowered below it
  EXPECT_LT(sup.second - sup.first, (letterK.second - letterK.first) * 5 / 6);  // smaller
  EXPECT_LT(sub.second - sub.first, (letterH.second - letterH.first) * 5 / 6);
}

// A raise or a lower grows with the screen, as the Windows control draws it: a digit raised by
// 6 points stands 8 pixels above its twin at 96 dpi, 10 at 120 and 12 at 144, and one lowered by
// 3 points 4, 5 and 6 pixels below it.
TEST(RichTextAtDpi, RaiseAndLowerGrowWithTheScreen) {
  for (const int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(dpi);
    SimCanvas::Options options;
    options.dpi = dpi;
    SimCanvas canvas(options);
    SimWindowSystem ws(&canvas, dpi);
    Form& form = ws.GetForm(u"frmRise");
    form.SetBorderStyle(BorderStyle::kNone);
    form.LoadForm();
    form.Move(0, 0, 6000, 3000);
    form.SetBackColor(kWhite);
    form.Show();
    RichTextBox& rich = form.AddRichTextBox(u"rShow");
    rich.SetHasBorder(false);
    rich.SetBackColor(kWhite);
    rich.Move(0, 0, 6000, 3000);
    rich.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 1 {\\up12 1} {\\dn6 1}}");
    const platform::Image shot = ws.RenderWindow(form);
    // The lowest inked row of each digit, the columns read left to right.
    std::vector<int32_t> bottoms;
    int32_t bottom = -1;
    for (int32_t x = 0; x < shot.width; ++x) {
      int32_t low = -1;
      for (int32_t y = 0; y < shot.height; ++y)
        if (shot.At(x, y) != ArgbOf(kWhite)) low = y;
      if (low >= 0) {
        bottom = std::max(bottom, low);
      } else if (bottom >= 0) {
        bottoms.push_back(bottom);
        bottom = -1;
      }
    }
    ASSERT_EQ(bottoms.size(), 3u);
    EXPECT_EQ(bottoms[0] - bottoms[1], 8 * dpi / 96);
    EXPECT_EQ(bottoms[2] - bottoms[0], 4 * dpi / 96);
  }
}

// Lines are spaced by the Windows fonts' own heights (10.5 pt: Times New Roman 16 px, SimSun 14 px),
// not by their stand-ins' taller cells, and a formula's counts do not push them apart: two lines of
// a search result fit the 32 px between its box and the next, counts and all.
TEST_F(SurfacesTest, RichTextLinesAreSpacedAsWindowsSpacesThem) {
  RichTextBox& rich = WhiteRichBox(1500, 1500);  // 100 x 100
  const struct {
    const char* family;
    int32_t line;
  } cases[] = {{"Times New Roman", 16}, {"SimSun", 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    rich.SetTextRTF(std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 ") + c.family +
                    ";}}\\f0\\fs21 2H{\\sub 2}O\\par 2H{\\sub 2}O}");
    const platform::Image shot = ws.RenderWindow(form);
    std::vector<int32_t> inked;
    for (int32_t y = 0; y < 100; ++y)
      if (Ink(shot, {0, y, 100, y + 1}, kWhite)) inked.push_back(y);
    ASSERT_FALSE(inked.empty());
    // The second line's ink starts after the first blank row, one line below the first's.
    const auto second =
        std::adjacent_find(inked.begin(), inked.end(), [](int32_t a, int32_t b) { return b > a + 1; });
    ASSERT_NE(second, inked.end());
    EXPECT_EQ(*(second + 1) - inked[0], c.line);
    EXPECT_LT(inked.back(), 32);
  }
}

// A line that passes the box's right edge goes on below, broken between words (a formula with its
// counts stays whole) or between ideographs, as the Windows control wraps.
TEST_F(SurfacesTest, RichTextWrapsAtTheBoxWidth) {
  RichTextBox& rich = WhiteRichBox(1500, 1500);  // 100 x 100
  const platform::Font big{u"Times New Roman", 14};
  const int32_t line = canvas.TextExtent(u"Ag", big).cy;
  const int32_t word = canvas.TextExtent(u"2NaCl + ", big).cx;
  rich.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 2NaCl + 2NaCl + Cl{\\sub 2}}");
  platform::Image shot = ws.RenderWindow(form);
  EXPECT_TRUE(Ink(shot, {0, 0, 100, line}, kWhite));
  EXPECT_FALSE(Ink(shot, {2 * word + 2, 0, 100, line - 2}, kWhite));  // Cl2 does not start on line 1
  EXPECT_TRUE(Ink(shot, {0, line + 2, 40, 2 * line}, kWhite));        // it stands whole on line 2

  rich.SetTextRTF(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 SimSun;}}\\f0\\fs28 "
      "\\u19968?\\u20108?\\u19977?\\u22235?\\u20116?\\u20845?\\u19971?\\u20843?}");
  shot = ws.RenderWindow(form);
  EXPECT_TRUE(Ink(shot, {0, line + 2, 100, 100}, kWhite));  // eight ideographs need two lines
  EXPECT_FALSE(Ink(shot, {99, 0, 100, 100}, kWhite));       // and none is cut at the edge
}

// A small window with a few of each widget, written to out/ui/ for a look.
TEST_F(SurfacesTest, SmallFormRendersItsCaptionBordersAndWidgets) {
  Form& f = ws.GetForm(u"frmSample");
  f.SetBorderStyle(BorderStyle::kFixedDialog);
  f.LoadForm();
  f.SetCaption(u"温馨提示 Settings");
  f.Move(1500, 1500, 5400, 4200);  // 360 x 280
  platform::Image icon(16, 16, 0xFF2060C0);
  ws.windows().SetSmallIcon(f.hWnd(), platform::Picture::FromIcon(icon));
  Label& label = f.AddLabel(u"lblName");
  label.SetCaption(u"名称(&N):");
  label.Move(150, 180, 1200, 270);
  TextField& text = f.AddTextField(u"txtName", false);
  text.Move(1350, 150, 2700, 330);
  text.SetText(u"H2SO4 硫酸");
  ComboBox& combo = f.AddComboBox(u"cboKind");
  combo.Move(1350, 600, 2700, 330);
  combo.AddItem(u"有机结构", std::nullopt);
  combo.AddItem(u"流程图", std::nullopt);
  combo.SetListIndex(0);
  Frame& frame = f.AddFrame(u"fraOptions");
  frame.SetCaption(u"选项");
  frame.Move(150, 1050, 2400, 1500);
  Shape& circle = f.AddShape(u"shpDot", &frame);
  circle.SetKind(3);
  circle.SetFillStyle(0);
  circle.SetFillColor(kRed);
  circle.Move(300, 450, 600, 600);
  Line& line = f.AddLine(u"linRule");
  line.SetEnds(150, 2700, 5100, 2700);
  line.SetBorderColor(kBlue);
  TreeView& tree = f.AddTreeView(u"tvwKinds");
  tree.Move(2700, 1050, 2400, 1500);
  int32_t root = tree.AddNode(0, u"k1", u"仪器", 0, 0);
  tree.AddNode(root, u"k2", u"烧杯", 0, 0);
  tree.AddNode(root, u"k3", u"试管", 0, 0);
  tree.SetNodeExpanded(root, true);
  tree.SetSelectedIndex(2);
  PictureBox& pic = f.AddPictureBox(u"picPreview");
  pic.Move(150, 2850, 1500, 900);
  pic.SetBackColor(kWhite);
  auto g = pic.surface().CreateGraphics();
  g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
  g->DrawLine({0xFF000000, 1.5f}, 10, 40, 40, 10);
  g->DrawLine({0xFF000000, 1.5f}, 40, 10, 70, 40);
  UserControl& button = f.AddUserControl(u"btnOK", u"Quillon.ucXPBtn");
  button.Move(3900, 3150, 1200, 450);
  button.surface().GradientFillV({0, 0, 80, 30}, kWhite, Rgb(200, 210, 230));
  button.surface().FrameRect({0, 0, 80, 30}, Rgb(0, 60, 116));
  button.surface().DrawText(u"确定", {0, 0, 80, 30}, button.GetFont(), 0,
                            platform::kDtSingleLine | platform::kDtCenter | platform::kDtVCenter);
  RichTextBox& rich = f.AddRichTextBox(u"rtView");
  rich.Move(1800, 2850, 1950, 900);
  rich.SetTextRTF(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs28 Fe{\\dn4\\fs20 2}O{\\dn4\\fs20 3}"
      " + 3CO\\par SO{\\up6\\fs20 2-}\\par}");
  f.Show();

  std::filesystem::path file = std::filesystem::path(TARNWICK_BUILD_DIR) / "out" / "sample_form.png";
  ws.SaveWindowPng(f, file);
  ASSERT_TRUE(std::filesystem::exists(file));
  platform::Image shot = ws.RenderWindow(f);
  ASSERT_EQ(shot.width, 360);
  ASSERT_EQ(shot.height, 280);
  // The active caption's blue, the client's button face, ink in the label, the field and the tree.
  EXPECT_EQ(shot.At(180, 3), ArgbOf(canvas.SysColor(platform::kColorActiveCaption)));
  EXPECT_EQ(shot.At(200, 30 + 3 + 0), ArgbOf(canvas.SysColor(platform::kColorBtnFace)));
  PixelPoint c = {3, 26};  // client origin within the window
  EXPECT_TRUE(Ink(shot, {c.x + 10, c.y + 12, c.x + 90, c.y + 30}, canvas.SysColor(platform::kColorBtnFace)));
  EXPECT_TRUE(Ink(shot, {c.x + 93, c.y + 12, c.x + 270, c.y + 30}, kWhite));
  EXPECT_EQ(shot.At(c.x + 10 + 20 + 20, c.y + 70 + 30 + 20), ArgbOf(kRed));  // circle inside the frame
  EXPECT_EQ(shot.At(c.x + 200, c.y + 180), ArgbOf(kBlue));                   // the line
  EXPECT_EQ(shot.At(c.x + 260, c.y + 210), ArgbOf(Rgb(0, 60, 116)));         // the button's own surface
}

}  // namespace
}  // namespace tarnwick::sim

/*
 * Checks the ucContainer panel: a header strip (Picture1 with Label1 and imgIcon) over a bordered
 * body, all hosted in a fixture frame. Make builds the frame first, then the control on it, then
 * loads properties (none for a new control, or a saved bag), repaints and drains queued events, so
 * each test starts with a painted surface and an empty event log. Assertions compare palette
 * getters and pixels from both the frame and the header surfaces, along with saved keys, caption
 * placement and header mouse events.
 */
#include "controls/ucContainer.h"

#include <memory>

#include "ControlFixture.h"

namespace tarnwick::controls::testing {
namespace {

using platform::Rgb;

class ContainerTest : public ControlFixture {
 protected:
  ucContainer& Make(int w, int h, const ui::PropertyBag* layout = nullptr) {
    frame = &AddFrame(u"ct", u"Quillon.ucContainer", 10, 10, w, h);
    panel = std::make_unique<ucContainer>(*frame, env());
    frame->LoadProperties(layout);
    panel->Refresh();
    TakeEvents();
    return *panel;
  }
  platform::ColorRef Px(int x, int y) { return frame->surface().GetPixel(x, y); }
  // Reads from the header's own surface, so the coordinates are relative to Picture1 rather than
  // to the frame.
  platform::ColorRef HeaderPx(int x, int y) { return panel->Picture1().surface().GetPixel(x, y); }
  ui::UserControl* frame = nullptr;
  std::unique_ptr<ucContainer> panel;
};

TEST_F(ContainerTest, NewPanelPaletteAndThemes) {
  ucContainer& c = Make(200, 100);
  EXPECT_EQ(c.Theme(), 0);
  EXPECT_EQ(c.BackLightColor(), Rgb(239, 244, 252));
  EXPECT_EQ(Px(100, 24), Rgb(239, 244, 252));  // first body row below the header
  EXPECT_EQ(Px(100, 98), Rgb(220, 232, 250));  // row H - 2 is the dark colour
  EXPECT_EQ(Px(0, 50), Rgb(173, 193, 220));
  EXPECT_EQ(Px(199, 99), Rgb(173, 193, 220));
  EXPECT_EQ(HeaderPx(5, 0), Rgb(211, 224, 247));
  EXPECT_EQ(HeaderPx(5, 22), Rgb(167, 197, 237));
  // The header is 198 wide in a 200-wide frame, leaving columns 0 and 199 for the border colour
  // checked just above.
  EXPECT_EQ(c.Picture1().Width(), 198);

  c.SetTheme(4);
  EXPECT_EQ(c.HeaderLightColor(), Rgb(200, 227, 241));
  EXPECT_EQ(c.TextColor(), Rgb(0, 57, 85));
  EXPECT_EQ(c.Label1().ForeColor(), Rgb(0, 57, 85));
  c.SetTheme(12);  // no preset: colours stay, the number is kept
  EXPECT_EQ(c.Theme(), 12);
  EXPECT_EQ(c.HeaderLightColor(), Rgb(200, 227, 241));
  // Theme 0's preset dark colour (241, 247, 252) differs from a new panel's (220, 232, 250), even
  // though a new panel already reports Theme() as 0.
  c.SetTheme(0);
  EXPECT_EQ(c.BackDarkColor(), Rgb(241, 247, 252));
}

TEST_F(ContainerTest, PlainStyleAndDegenerateSizes) {
  ucContainer& c = Make(50, 40);
  // With the header hidden, the border takes row 0 and the body starts at row 1; in a 40-high
  // frame, row 38 is H - 2, as row 98 is in the 100-high panel.
  c.Setstyle(5);
  EXPECT_FALSE(c.Picture1().Visible());
  EXPECT_EQ(Px(20, 0), Rgb(173, 193, 220));  // border
  EXPECT_EQ(Px(20, 1), Rgb(239, 244, 252));
  EXPECT_EQ(Px(20, 38), Rgb(220, 232, 250));  // the last body row above the border is the dark colour
  // A header panel 26 high has no divisor for its body: the cleared background shows.
  c.Setstyle(0);
  // Move takes twips at 15 per pixel, so this makes the frame 50 x 26 pixels.
  frame->Move(frame->Left(), frame->Top(), 50 * 15.0, 26 * 15.0);
  EXPECT_EQ(Px(20, 24), canvas.TranslateColor(platform::SystemColor(platform::kColorBtnFace)));
}

TEST_F(ContainerTest, PersistedKeysAndCaption) {
  ucContainer& c = Make(200, 100);
  c.SetCaption(u"更改图片名称");
  EXPECT_EQ(c.Caption(), u"更改图片名称");
  EXPECT_EQ(c.Label1().Caption(), u"更改图片名称");
  c.SetTheme(4);
  ui::PropertyBag bag = frame->SaveProperties();
  std::string keys;
  for (const auto& e : bag.Entries()) keys += ToUtf8(e.first) + " ";
  EXPECT_EQ(keys,
            "headerlightcolor headerdarkcolor backlightcolor backdarkcolor bordercolor textcolor caption "
            "theme icon showclose ");
  // The key is saved in lower case, and it is read back here under a mixed-case name.
  EXPECT_EQ(std::get<bool>(bag.ReadProperty(u"ShowClose")), false);

  // Reading keeps stored colours over the theme's.
  bag.WriteProperty(u"BackLightColor", Rgb(1, 2, 3));
  // The control is destroyed before its frame is removed, so Make can add a fresh frame under the
  // same name and reload it from the bag.
  panel.reset();
  form.RemoveControl(*frame);
  ucContainer& r = Make(200, 100, &bag);
  EXPECT_EQ(r.Theme(), 4);
  EXPECT_EQ(r.BackLightColor(), Rgb(1, 2, 3));
  EXPECT_EQ(Px(100, 24), Rgb(1, 2, 3));
}

TEST_F(ContainerTest, IconPlacesCaption) {
  ucContainer& c = Make(200, 100);
  auto icon = std::make_shared<const platform::Picture>(
      platform::Picture::FromIcon(platform::Image(16, 16, 0xFF2040C0)));
  c.SetIcon(icon);
  EXPECT_EQ(c.Label1().Left(), 22);
  // The icon's top is row 11 less half the icon's height of 16, which is 3.
  EXPECT_EQ(c.imgIcon().Top(), 11 - 8);
  c.SetIcon(nullptr);
  EXPECT_EQ(c.Label1().Left(), 3);
}

// Right-button presses and drags on the header raise nothing. With the left button held, a move
// raises MouseMove, whose first argument is the x position in header coordinates.
TEST_F(ContainerTest, HeaderMouseEventsOnlyWithTheLeftButton) {
  ucContainer& c = Make(200, 100);
  ws.MoveMouse(At(c.Picture1(), 140, 5));
  ws.PressButton(ui::kRightButton);
  ws.MoveMouse(At(c.Picture1(), 145, 5));
  ws.ReleaseButton(ui::kRightButton);
  EXPECT_TRUE(TakeEvents().empty());
  ws.PressButton(ui::kLeftButton);
  ws.MoveMouse(At(c.Picture1(), 150, 6));
  ASSERT_EQ(lastArgs.size(), 2u) << Names(events);
  EXPECT_EQ(std::get<double>(lastArgs[0]), 150);
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_EQ(Names(TakeEvents()), "MouseDown MouseMove MouseUp");
  ws.Click(At(*frame, 100, 60));
  EXPECT_EQ(Names(TakeEvents()), "Click");
}

}  // namespace
}  // namespace tarnwick::controls::testing

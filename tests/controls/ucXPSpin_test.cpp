/*
 * Tests the spin control's arrows stepping the text by LargeChange up to Max, with Change raised
 * only when the text actually changes. It also checks the picture indices of both arrows under
 * hover, press and enabled state, and the frame's forced size, saved keys and selection style.
 * Make drains events after loading, so each test starts with no creation events. ClickUp and
 * ClickDown wait a second, then click at (7, 4) inside the arrow image.
 */
#include "controls/ucXPSpin.h"

#include <memory>

#include "ControlFixture.h"

namespace tarnwick::controls::testing {
namespace {

using platform::Rgb;

class SpinTest : public ControlFixture {
 protected:
  // Adds the frame, builds the control on it, loads the optional bag, then drains events. The
  // reference stays valid while spin holds the control.
  ucXPSpin& Make(int w = 81, int h = 22, const ui::PropertyBag* layout = nullptr) {
    frame = &AddFrame(u"spin", u"Quillon.ucXPSpin", 10, 10, w, h);
    spin = std::make_unique<ucXPSpin>(*frame, env());
    frame->LoadProperties(layout);
    TakeEvents();
    return *spin;
  }
  void ClickUp() {
    ws.Advance(1000);
    ws.Click(At(spin->ImgUp(), 7, 4));
  }
  void ClickDown() {
    ws.Advance(1000);
    ws.Click(At(spin->ImgDown(), 7, 4));
  }
  ui::UserControl* frame = nullptr;
  std::unique_ptr<ucXPSpin> spin;
};

TEST_F(SpinTest, Stepping) {
  struct Case {
    std::u16string text;
    int32_t max;
    double step;
    std::vector<bool> ups;  // true: up arrow, false: down arrow
    std::u16string result;
    int changes;
  };
  // Text with no leading number counts as 0, and a leading number is read, so "12ab" steps to 13.
  // At Max the up click is refused with no Change. Max is checked against the value before the
  // step: 9 with Max 10 steps to 12, and the second click from 12 does nothing, so there is one
  // Change. Steps of 0.1 read back as "0.3".
  const Case cases[] = {
      {u"abc", 32000, 1, {true}, u"1", 1},
      {u"12ab", 32000, 1, {true}, u"13", 1},
      {u"32000", 32000, 1, {true}, u"32000", 0},
      {u"32000", 32000, 1, {false}, u"31999", 1},
      {u"9", 10, 3, {true, true}, u"12", 1},
      {u"50", 32000, 5, {true, false, false}, u"45", 3},
      {u"0", 32000, 0.1, {true, true, true}, u"0.3", 3},
  };
  ucXPSpin& s = Make();
  for (const Case& c : cases) {
    s.SetText(c.text);
    s.SetMax(c.max);
    s.SetLargeChange(c.step);
    // Drops events raised by SetText and the setters, so only Change events raised by the clicks
    // are counted.
    TakeEvents();
    for (bool up : c.ups) up ? ClickUp() : ClickDown();
    EXPECT_EQ(s.Text(), c.result) << ToUtf8(c.text);
    int changes = 0;
    for (const auto& e : TakeEvents()) changes += e == u"Change";
    EXPECT_EQ(changes, c.changes) << ToUtf8(c.text);
  }
  // Checked after all cases: clicking an arrow leaves the focus outside the text box.
  EXPECT_FALSE(HasFocus(ws, s.TxtSpin()));  // the click took the focus away
}

// Pressing on the up arrow shows picture 4. Releasing it over the frame, away from the arrow,
// leaves the text at "5".
TEST_F(SpinTest, ReleaseAwayDoesNotStep) {
  ucXPSpin& s = Make();
  s.SetText(u"5");
  ws.MoveMouse(At(s.ImgUp(), 7, 4));
  ws.PressButton(ui::kLeftButton);
  EXPECT_EQ(s.UpPicture(), 4);
  ws.MoveMouse(At(*frame, 10, 10));
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_EQ(s.Text(), u"5");
}

// Idle pictures are 2 up and 1 down; hovering up gives 5. Moving onto the down arrow resets up to
// 2 and sets down to 0. Leaving for the host keeps down at 0 until the pointer reaches the text
// box. Disabled gives 6 and 7 with a grey border.
TEST_F(SpinTest, ArrowLooks) {
  ucXPSpin& s = Make();
  EXPECT_EQ(s.UpPicture(), 2);
  EXPECT_EQ(s.DownPicture(), 1);
  ws.MoveMouse(At(s.ImgUp(), 7, 4));
  EXPECT_EQ(s.UpPicture(), 5);
  ws.MoveMouse(At(s.ImgDown(), 7, 4));
  EXPECT_EQ(s.UpPicture(), 2);
  EXPECT_EQ(s.DownPicture(), 0);
  ws.MoveMouse({1500, 900});  // leaving for the host changes nothing
  EXPECT_EQ(s.DownPicture(), 0);
  ws.MoveMouse(At(s.TxtSpin(), 3, 3));
  EXPECT_EQ(s.DownPicture(), 1);
  s.SetEnabled(false);
  EXPECT_EQ(s.UpPicture(), 6);
  EXPECT_EQ(s.DownPicture(), 7);
  EXPECT_EQ(BorderColorOf(s.ShapeBorder()), Rgb(192, 192, 192));
  s.SetEnabled(true);
  EXPECT_EQ(s.UpPicture(), 2);
  EXPECT_EQ(BorderColorOf(s.ShapeBorder()), Rgb(127, 157, 185));
}

TEST_F(SpinTest, LayoutPersistenceAndSelStyle) {
  ui::PropertyBag layout;
  layout.WriteProperty(u"Text", std::u16string(u"50"));
  layout.WriteProperty(u"LargeChange", 5.0);
  layout.WriteProperty(u"Enabled", false);
  layout.WriteProperty(u"Font", platform::Font{u"Tahoma", 10});
  // The requested 20 x 33 pixel frame comes out 27 x 22, and the text box sits 30 twips (two
  // pixels) down.
  ucXPSpin& s = Make(20, 33, &layout);
  EXPECT_EQ(frame->ScreenRect().Width(), 27);
  EXPECT_EQ(frame->ScreenRect().Height(), 22);
  EXPECT_EQ(s.TxtSpin().Top(), 30);
  EXPECT_FALSE(s.Enabled());
  // Enabled is false from the bag, yet the up arrow keeps picture 2, so loading does not apply the
  // disabled look.
  EXPECT_EQ(s.UpPicture(), 2);  // still looks enabled
  ui::PropertyBag bag = frame->SaveProperties();
  std::string keys;
  for (const auto& e : bag.Entries()) keys += ToUtf8(e.first) + " ";
  // Saved key order differs from the written order, and SelStyle is saved as false.
  EXPECT_EQ(keys, "enabled text largechange font selstyle ");
  EXPECT_FALSE(bag.Read<bool>(u"SelStyle", true));

  s.SetEnabled(true);
  s.SetSelStyle(false);
  EXPECT_TRUE(HasFocus(ws, s.TxtSpin()));
  // After SetSelStyle(false) the text box has the focus with both characters of "50" selected.
  EXPECT_EQ(s.TxtSpin().SelLength(), 2);
}

}  // namespace
}  // namespace tarnwick::controls::testing

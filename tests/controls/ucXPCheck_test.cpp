/*
 * Tests the check box control on a fixture frame. It covers the caption taken from the host's
 * name, the single leave report driven by its timer, and the value cycle as a host Click handler
 * sees it. It also covers the glyph index chosen from value, hover, press and enabled state, and
 * which properties are saved. Every test builds the control through Make, so the control exists
 * before LoadProperties runs. Time moves only through ws.Advance, so timer output appears only
 * after an advance.
 */
#include "controls/ucXPCheck.h"

#include <memory>

#include "ControlFixture.h"

namespace tarnwick::controls::testing {
namespace {

using platform::Rgb;

class CheckTest : public ControlFixture {
 protected:
  // Adds the host frame at pixel (10, 10) with the given size, builds the control on it, and only
  // then loads the optional bag; a null layout goes straight to LoadProperties. The reference
  // stays valid while chk holds the control.
  ucXPCheck& Make(int w = 120, int h = 17, const ui::PropertyBag* layout = nullptr) {
    frame = &AddFrame(u"chkBat", u"Quillon.ucXPCheck", 10, 10, w, h);
    chk = std::make_unique<ucXPCheck>(*frame, env());
    frame->LoadProperties(layout);
    return *chk;
  }
  ui::UserControl* frame = nullptr;
  std::unique_ptr<ucXPCheck> chk;
};

// The first 10 ms advance brings exactly one MouseOut, after which Timer1 is stopped and 100 ms
// more bring nothing.
TEST_F(CheckTest, NewBoxRaisesMouseOutOnce) {
  ucXPCheck& c = Make();
  EXPECT_EQ(c.Caption(), u"chkBat");
  // Drains what creation raised, so the next check sees only timer output.
  TakeEvents();
  ws.Advance(10);
  EXPECT_EQ(Names(TakeEvents()), "MouseOut");
  EXPECT_FALSE(Running(c.Timer1()));
  ws.Advance(100);
  EXPECT_TRUE(TakeEvents().empty());
}

// The host's Click handler reads Value before the new value lands: three clicks from 0 show 0, 1,
// 0 and leave 1.
TEST_F(CheckTest, ClicksCycleAndHostSeesTheOldValue) {
  ucXPCheck& c = Make();
  std::vector<int32_t> seen;
  subs += frame->HostEvent.Subscribe([&](std::u16string_view name, std::vector<ui::PropValue>&) {
    if (name == u"Click") seen.push_back(c.Value());
  });
  for (int i = 0; i < 3; ++i) {
    // The one-second advance before each click keeps successive clicks apart.
    ws.Advance(1000);
    ws.Click(At(c.p(), 6, 6));
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(c.Value(), 1);
  EXPECT_EQ(c.Glyph(), 4);  // the normal look of the new value after a click
  // Value 2 clicks over to 0, while the unknown value 3 survives a click unchanged.
  c.SetValue(2);
  ws.Advance(1000);
  ws.Click(At(c.p(), 6, 6));
  EXPECT_EQ(c.Value(), 0);
  c.SetValue(3);
  EXPECT_EQ(c.Glyph(), 0);  // an unknown value keeps the glyph on show
  ws.Advance(1000);
  ws.Click(At(c.p(), 6, 6));
  EXPECT_EQ(c.Value(), 3);
}

// Traces the glyph index: value 1 hovered is 5 and pressed is 6. After the leave timer it is 4,
// and disabled it is 7. Value 2 disabled is 11, and enabled with the pointer outside it is 8.
TEST_F(CheckTest, GlyphLooks) {
  ucXPCheck& c = Make();
  c.SetValue(1);
  ws.MoveMouse(At(*frame, 60, 8));
  EXPECT_EQ(c.Glyph(), 5);
  ws.PressButton(ui::kRightButton);
  EXPECT_EQ(c.Glyph(), 6);
  ws.MoveMouse(At(*frame, 61, 8));
  EXPECT_EQ(c.Glyph(), 5);  // moving with the right button shows hot
  ws.ReleaseButton(ui::kRightButton);
  // The pointer leaves the frame, and the 10 ms advance lets the leave timer drop the hot look.
  ws.MoveMouse({1500, 900});
  ws.Advance(10);
  EXPECT_EQ(c.Glyph(), 4);
  c.SetEnabled(false);
  EXPECT_EQ(c.Glyph(), 7);
  EXPECT_EQ(c.lbl().ForeColor(), ucXPCheck::kDisabledText);
  c.SetValue(2);
  EXPECT_EQ(c.Glyph(), 11);
  c.SetEnabled(true);
  EXPECT_EQ(c.Glyph(), 8);
  EXPECT_EQ(c.lbl().ForeColor(), 0);
}

// With the left button held, a move outside raises nothing at once. Each outside move restarts the
// timer, so MouseOut comes again after each 10 ms advance.
TEST_F(CheckTest, DragOutRestartsTheLeaveTimer) {
  ucXPCheck& c = Make();
  ws.MoveMouse(At(c.p(), 6, 6));
  ws.PressButton(ui::kLeftButton);
  TakeEvents();
  ws.MoveMouse({1500, 900});  // held: the move still reaches the control, outside
  EXPECT_TRUE(TakeEvents().empty());
  ws.Advance(10);
  EXPECT_EQ(Names(TakeEvents()), "MouseOut");
  ws.MoveMouse({1501, 900});
  ws.Advance(10);
  EXPECT_EQ(Names(TakeEvents()), "MouseOut");
  ws.ReleaseButton(ui::kLeftButton);
}

TEST_F(CheckTest, LayoutAndPersistence) {
  // At 15 twips a pixel, the label's 240-twip left edge is 16 pixels in.
  ucXPCheck& c = Make(60, 10);  // 150 twips high
  EXPECT_EQ(c.p().Top(), -15);  // -22 twips, kept to the pixel
  EXPECT_EQ(c.lbl().Left(), 240);
  c.SetValue(1);
  c.SetBackColor(Rgb(255, 255, 255));
  ui::PropertyBag bag = frame->SaveProperties();
  std::string keys;
  for (const auto& e : bag.Entries()) keys += ToUtf8(e.first) + " ";
  EXPECT_EQ(keys, "value backcolor ");  // the caption equals the host's name: not saved
  // The control is destroyed before its frame is removed, then rebuilt from the saved bag under
  // the same host name.
  chk.reset();
  form.RemoveControl(*frame);
  ucXPCheck& r = Make(60, 10, &bag);
  EXPECT_EQ(r.Value(), 1);
  EXPECT_EQ(r.Caption(), u"chkBat");
  EXPECT_EQ(r.Glyph(), 4);
}

}  // namespace
}  // namespace tarnwick::controls::testing

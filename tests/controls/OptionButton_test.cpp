#include "controls/OptionButton.h"

#include <memory>

#include "ControlFixture.h"

namespace tarnwick::controls::testing {
namespace {

class OptionTest : public ControlFixture {
 protected:
  OptionButton& Make(int index, ui::Window* container = nullptr, bool group = false) {
    ui::UserControl& f = form.AddUserControl(u"opCond", u"Quillon.OptionButton", container, index);
    f.Move(150.0, (10 + 20 * index) * 15.0 + (container ? 0 : 0), 33 * 15.0, 17 * 15.0);
    subs += f.HostEvent.Subscribe([this, index](std::u16string_view event, std::vector<ui::PropValue>& args) {
      events.emplace_back(FromUtf8(std::to_string(index)) + u":" + std::u16string(event));
      lastArgs = args;
    });
    opts.push_back(std::make_unique<OptionButton>(f, env(), &list));
    ui::PropertyBag layout;
    layout.WriteProperty(u"Group", group);
    f.LoadProperties(&layout);
    return *opts.back();
  }
  OptionButtonList list;
  std::vector<std::unique_ptr<OptionButton>> opts;
};

TEST_F(OptionTest, ClickSetsAndClearsItsGroupOnly) {
  OptionButton& a = Make(0);
  OptionButton& b = Make(1);
  OptionButton& c = Make(2, nullptr, true);  // the other group in the same container
  ui::Frame& box = form.AddFrame(u"frameCond");
  box.Move(3000, 0, 3000, 3000);
  OptionButton& d = Make(3, &box);
  a.SetValue(true);
  c.SetValue(true);
  d.SetValue(true);
  b.SetEnabled(true);
  a.SetEnabled(false);  // a disabled one is cleared too
  ws.Click(At(b.p(), 6, 6));
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  EXPECT_TRUE(c.Value());
  EXPECT_TRUE(d.Value());
  // A click on a set button changes nothing; setting Value from code never enforces the group.
  ws.Advance(1000);
  ws.Click(At(b.p(), 6, 6));
  EXPECT_TRUE(b.Value());
  a.SetValue(true);
  EXPECT_TRUE(b.Value());
  EXPECT_EQ(a.Glyph(), 7);
}

TEST_F(OptionTest, HoverRaisesOneMouseMoveAndLeaveTimer) {
  OptionButton& a = Make(0);
  TakeEvents();
  EXPECT_FALSE(Running(a.Timer1()));
  ws.MoveMouse(At(a.frame(), 20, 8));
  ws.MoveMouse(At(a.frame(), 21, 8));
  EXPECT_EQ(Names(TakeEvents()), "0:MouseMove");
  EXPECT_EQ(a.Glyph(), 1);
  ws.MoveMouse({1500, 900});
  ws.Advance(50);
  EXPECT_EQ(Names(TakeEvents()), "0:MouseOut");
  EXPECT_EQ(a.Glyph(), 0);
  // Held on the control: moves raise nothing and the timer waits for the release.
  ws.MoveMouse(At(a.p(), 6, 6));
  ws.PressButton(ui::kLeftButton);
  TakeEvents();
  ws.MoveMouse({1500, 900});
  ws.Advance(100);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(a.Glyph(), 2);
  ws.ReleaseButton(ui::kLeftButton);
  // The press gave the glyph box the focus, which stops the timer: the look stays.
  ws.Advance(50);
  EXPECT_EQ(a.Glyph(), 2);
  OptionButton& b = Make(1);
  b.p().SetFocus();
  EXPECT_EQ(a.Glyph(), 1);  // losing the focus shows the hot look afresh
  ws.Advance(50);
  EXPECT_EQ(a.Glyph(), 0);
}

TEST_F(OptionTest, SpaceBarSelects) {
  OptionButton& a = Make(0);
  a.p().SetFocus();
  TakeEvents();
  ws.KeyDown(ui::vk::kSpace);
  EXPECT_EQ(Names(TakeEvents()), "0:KeyDown 0:KeyPress 0:Click 0:MouseDown");
  EXPECT_FALSE(a.Value());
  ws.KeyUp(ui::vk::kSpace);
  EXPECT_EQ(Names(TakeEvents()), "0:KeyUp");
  EXPECT_TRUE(a.Value());
  ws.PressKey('A');
  EXPECT_EQ(Names(TakeEvents()), "0:KeyDown");
}

TEST_F(OptionTest, PersistenceAndDisabledLook) {
  OptionButton& a = Make(0);
  a.SetCaption(u"Option");
  a.SetEnabled(false);
  EXPECT_EQ(a.Glyph(), 3);
  EXPECT_EQ(a.lbl().ForeColor(), platform::SystemColor(platform::kColorGrayText));
  ui::PropertyBag bag = a.frame().SaveProperties();
  std::string keys;
  for (const auto& e : bag.Entries()) keys += ToUtf8(e.first) + " ";
  EXPECT_EQ(keys, "enabled caption ");
  a.SetCaption(u"Option1");
  EXPECT_FALSE(a.frame().SaveProperties().Contains(u"Caption"));
}

}  // namespace
}  // namespace tarnwick::controls::testing

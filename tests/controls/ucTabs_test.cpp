#include "controls/ucTabs.h"

#include <memory>

#include "ControlFixture.h"

namespace tarnwick::controls::testing {
namespace {

using platform::Rgb;

class TabsTest : public ControlFixture {
 protected:
  ucTabs& Make(int w, int h, std::u16string caps, int width) {
    frame = &AddFrame(u"tabs", u"Quillon.ucTabs", 10, 10, w, h);
    tabs = std::make_unique<ucTabs>(*frame, env());
    ui::PropertyBag layout;
    layout.WriteProperty(u"TabCaps", caps);
    layout.WriteProperty(u"TabWidth", width);
    frame->LoadProperties(&layout);
    TakeEvents();
    return *tabs;
  }
  void PressAt(int x) {
    ws.MoveMouse(At(*frame, x, 10));
    ws.PressButton(ui::kLeftButton);
  }
  int32_t LastIndex() { return std::get<int32_t>(lastArgs.at(0)); }
  platform::ColorRef Px(int x, int y) { return frame->surface().GetPixel(x, y); }
  ui::UserControl* frame = nullptr;
  std::unique_ptr<ucTabs> tabs;
};

TEST_F(TabsTest, HitRuleAndSelection) {
  ucTabs& t = Make(200, 25, u"1,2,3,4,5", 30);
  EXPECT_EQ(t.tabCount(), 5);
  EXPECT_EQ(t.curTab(), 0);  // loading makes no tab current
  EXPECT_EQ(t.ActiveTabIndex(), 1);
  const std::pair<int, int> cases[] = {{30, 1}, {31, 2}, {60, 2}, {61, 3}, {150, 5}};
  for (auto [x, tab] : cases) {
    ws.Advance(1000);
    PressAt(x);
    ws.ReleaseButton(ui::kLeftButton);
    if (tab != t.curTab() || !events.empty()) {
      ASSERT_EQ(Names(TakeEvents()), "TabChange") << x;
      EXPECT_EQ(LastIndex(), tab) << x;
    }
    EXPECT_EQ(t.curTab(), tab);
    EXPECT_EQ(t.pressedTab(), -1);
  }
  ws.Advance(1000);
  PressAt(152);  // beyond the fifth tab
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(t.curTab(), 5);
  EXPECT_EQ(t.ActiveTabIndex(), 1);  // a click does not change it

  // A second press before the release is ignored; a press on the current tab raises nothing.
  ws.Advance(1000);
  PressAt(45);
  ws.MoveMouse(At(*frame, 100, 10));
  ws.PressButton(ui::kRightButton);
  ws.ReleaseButton(ui::kRightButton);
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_EQ(t.curTab(), 2);
  EXPECT_EQ(Names(TakeEvents()), "TabChange");
}

TEST_F(TabsTest, ColumnZeroSelectsTabZero) {
  ucTabs& t = Make(200, 25, u"1,2,3", 30);
  t.SetActiveTabIndex(2);
  TakeEvents();
  PressAt(0);
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_EQ(Names(TakeEvents()), "TabChange");
  EXPECT_EQ(LastIndex(), 0);
  EXPECT_EQ(t.curTab(), 0);
  ws.Advance(1000);
  PressAt(0);
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(TabsTest, ActiveTabIndexAssignment) {
  ucTabs& t = Make(300, 25, u"a,b,c", 80);
  t.SetActiveTabIndex(3);
  EXPECT_EQ(Names(TakeEvents()), "TabChange");
  EXPECT_EQ(LastIndex(), 3);
  t.SetActiveTabIndex(3);
  EXPECT_TRUE(TakeEvents().empty());
  t.SetActiveTabIndex(9);  // no such tab: stored all the same
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(t.ActiveTabIndex(), 9);
  EXPECT_EQ(t.curTab(), 3);
  ui::PropertyBag bag = frame->SaveProperties();
  EXPECT_EQ(bag.Read<int32_t>(u"activetabindex", 0), 9);
  EXPECT_EQ(bag.Read<std::u16string>(u"TabCaps", u""), u"a,b,c");
}

TEST_F(TabsTest, PaintedLooks) {
  ucTabs& t = Make(300, 25, u"a,b,c", 80);
  EXPECT_EQ(t.captionTop(), 4);
  EXPECT_EQ(Px(40, 24), ucTabs::kLineColor);  // the base line under a plain tab
  EXPECT_EQ(Px(80, 5), ucTabs::kLineColor);   // separator between tabs 1 and 2
  EXPECT_EQ(Px(250, 0), Rgb(252, 251, 246));  // background beyond the last tab
  EXPECT_EQ(Px(250, 23), Rgb(246, 243, 227));
  t.SetActiveTabIndex(2);
  EXPECT_EQ(Px(82, 24), Rgb(250, 250, 250));  // the current tab is open towards the page
  EXPECT_EQ(Px(82, 1), Rgb(250, 250, 250));
  EXPECT_EQ(Px(40, 24), ucTabs::kLineColor);
  TakeEvents();
  // Pressing the current tab redraws only it, at the release.
  PressAt(120);
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(Px(82, 24), Rgb(250, 250, 250));
}

TEST_F(TabsTest, CaptionTopFollowsHeight) {
  ucTabs& t = Make(300, 33, u"a", 80);
  EXPECT_EQ(t.captionTop(), 8);
  t.SetTabCaps(u"");
  EXPECT_EQ(t.tabCount(), 0);
  EXPECT_EQ(Px(0, 10), ucTabs::kLineColor);  // only the separator at column 0
  EXPECT_NE(Px(80, 10), ucTabs::kLineColor);
}

}  // namespace
}  // namespace tarnwick::controls::testing

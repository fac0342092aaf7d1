// Owner-drawn controls made from a description: made as a window's code would make them, their
// saved layout read as they load, their other properties set through their setters afterwards,
// and their events going to the handler named for them.
#include "controls/FormControls.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "controls/ucText.h"
#include "controls/ucXPBtn.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace tarnwick::controls {
namespace {

namespace ui = platform::ui;

TEST(FormControls, MakesDescribedControlsAsCodeWould) {
  sim::SimCanvas canvas;
  sim::SimWindowSystem ws(&canvas);
  ui::Form& form = ws.GetForm(u"frmTest");
  form.LoadForm();
  const forms::FormDescription d = forms::LoadFormDescription(R"(Form frmTest 3000,2000
Quillon.ucXPBtn btn(0) 150,150,900,375 ButtonStyle=14 Caption="添加" Visible=False
Quillon.ucXPBtn btn(1) 150,600,900,375 Caption="退出"
Quillon.ucText txt 150,1200,1500,330 @Locked=True MultiLine=True
)",
                                                              DescribedControlTypes());
  std::vector<std::u16string> changed;
  ui::Subscriptions subs;
  std::vector<std::string> clicks;
  const auto click = [&](std::string what) -> HostEvent {
    return [&clicks, what](std::u16string_view event, std::vector<ui::PropValue>&) {
      if (event == u"Click") clicks.push_back(what);
    };
  };
  FormControls controls(form, {ws, canvas});
  controls.Place(d, {{u"btn(1)", click("second")}, {u"txt", click("text")}});

  ucXPBtn& first = controls.Get<ucXPBtn>(u"btn", 0);
  EXPECT_EQ(first.ButtonStyle(), 14);
  EXPECT_EQ(first.Caption(), u"添加");
  // A property the button does not know is its frame's.
  EXPECT_FALSE(controls.Get<ui::UserControl>(u"btn", 0).Visible());
  EXPECT_EQ(&controls.FrameOf(&first), &controls.Get<ui::UserControl>(u"btn", 0));

  ucText& text = controls.Get<ucText>(u"txt");
  EXPECT_TRUE(text.Locked());
  EXPECT_TRUE(text.MultiLine());
  // Read from the saved layout, Locked is no change the host hears of; MultiLine, set after, is.
  subs += controls.Get<ui::UserControl>(u"txt").HostPropertyChanged.Subscribe(
      [&](std::u16string_view name) { changed.emplace_back(name); });
  text.SetMultiLine(false);
  EXPECT_EQ(changed, std::vector<std::u16string>{u"MultiLine"});

  // Only the element named has the handler.
  std::vector<ui::PropValue> none;
  controls.Get<ui::UserControl>(u"btn", 0).RaiseEvent(u"Click", none);
  controls.Get<ui::UserControl>(u"btn", 1).RaiseEvent(u"Click", none);
  EXPECT_EQ(clicks, std::vector<std::string>{"second"});

  // Asked for as the wrong class, or by a name the description lacks: the code and the
  // description disagree, and it says so.
  EXPECT_THROW(controls.Get<ucText>(u"btn", 1), tarnwick::PlatformError);
  EXPECT_THROW(controls.Get<ucXPBtn>(u"btnMissing"), tarnwick::PlatformError);
}

}  // namespace
}  // namespace tarnwick::controls

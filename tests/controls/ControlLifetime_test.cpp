// A control object and its frame may go in either order: the control's handlers leave with the
// control, and a control outliving its frame has nothing left to detach from.
#include <functional>
#include <memory>

#include "ControlFixture.h"
#include "controls/Combo.h"
#include "controls/OptionButton.h"
#include "controls/VScroll.h"
#include "controls/ucContainer.h"
#include "controls/ucLOGO.h"
#include "controls/ucTabs.h"
#include "controls/ucText.h"
#include "controls/ucXPBtn.h"
#include "controls/ucXPCheck.h"
#include "controls/ucXPSpin.h"

namespace tarnwick::controls::testing {
namespace {

struct Kind {
  const char16_t* className;
  std::function<std::shared_ptr<void>(ui::UserControl&, ControlEnv)> make;
};

template <typename T>
Kind KindOf(const char16_t* className) {
  return {className, [](ui::UserControl& f, ControlEnv e) {
            return std::static_pointer_cast<void>(std::make_shared<T>(f, e));
          }};
}

const Kind kKinds[] = {
    KindOf<ucXPBtn>(u"Quillon.ucXPBtn"),
    KindOf<ucXPCheck>(u"Quillon.ucXPCheck"),
    KindOf<OptionButton>(u"Quillon.OptionButton"),
    KindOf<Combo>(u"Quillon.Combo"),
    KindOf<ucText>(u"Quillon.ucText"),
    KindOf<ucXPSpin>(u"Quillon.ucXPSpin"),
    KindOf<VScroll>(u"Quillon.VScroll"),
    KindOf<ucContainer>(u"Quillon.ucContainer"),
    KindOf<ucTabs>(u"Quillon.ucTabs"),
    KindOf<ucLOGO>(u"Quillon.ucLOGO"),
};

class ControlLifetimeTest : public ControlFixture {
 protected:
  // Clicks, types, resizes and lets the hover timers run.
  void Exercise(ui::UserControl& frame) {
    ws.Click(ws.CentreOf(frame));
    ws.PressKey('A');
    frame.SetWidth(frame.Width() + 150);
    ws.Advance(500);
    ws.MoveMouse({5, 5});
    ws.Advance(500);
  }
};

TEST_F(ControlLifetimeTest, ControlWhoseFrameGoesFirstIsDestroyedSafely) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(ToUtf8(kind.className));
    ui::UserControl& frame = AddFrame(u"ctl", kind.className, 10, 10, 120, 40);
    std::shared_ptr<void> control = kind.make(frame, env());
    frame.LoadProperties(nullptr);
    Exercise(frame);
    ui::Subscription probe = frame.events.Resize.Subscribe([] {});
    form.RemoveControl(frame);
    ws.Advance(1000);                 // timers of the frame went with it
    ASSERT_FALSE(probe.Connected());  // the frame is gone
    control.reset();
    TakeEvents();
  }
  // The same when the whole form unloads under the controls.
  std::vector<std::shared_ptr<void>> controls;
  for (const Kind& kind : kKinds) {
    ui::UserControl& frame =
        form.AddUserControl(u"ctl", kind.className, nullptr, static_cast<int32_t>(controls.size()));
    controls.push_back(kind.make(frame, env()));
    frame.LoadProperties(nullptr);
  }
  ui::Subscription probe = form.Controls().back()->events.Resize.Subscribe([] {});
  EXPECT_TRUE(form.UnloadForm());
  ws.Advance(1000);
  ASSERT_FALSE(probe.Connected());
  controls.clear();
}

TEST_F(ControlLifetimeTest, FrameOutlivingItsControlRaisesNothingToTheHost) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(ToUtf8(kind.className));
    ui::UserControl& frame = AddFrame(u"ctl", kind.className, 10, 10, 120, 40);
    std::shared_ptr<void> control = kind.make(frame, env());
    frame.LoadProperties(nullptr);
    control.reset();
    TakeEvents();
    Exercise(frame);
    EXPECT_EQ(Names(TakeEvents()), "");
    EXPECT_EQ(frame.SaveProperties().Entries().size(), 0u);
    form.RemoveControl(frame);
  }
}

}  // namespace
}  // namespace tarnwick::controls::testing

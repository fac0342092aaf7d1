// The event generator: points of a window reach the control under them, a pressed button keeps
// the capture, quick clicks make a double-click unless a pause parts them, and modifier keys are
// held around the action.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/EventGenerator.h"
#include "platform/sim/ui/SimWidgets.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace tarnwick::sim {
namespace {

using namespace platform::ui;

struct EventGeneratorTest : ::testing::Test {
  SimWindowSystem ws;
  Form& form = ws.GetForm(u"frmTest");
  PictureBox* left = nullptr;
  PictureBox* right = nullptr;
  std::vector<std::string> got;
  Subscriptions subs;

  EventGeneratorTest() {
    form.SetScaleMode(ScaleMode::kPixels);
    form.LoadForm();
    form.Move(600, 600, 6000, 4500);  // 400 x 300 pixels, away from the screen's corner
    const auto box = [&](std::u16string_view name, int32_t x) {
      PictureBox& p = form.AddPictureBox(name);
      p.SetBorderStyle(BorderStyle::kNone);
      p.SetScaleMode(ScaleMode::kPixels);
      p.Move(x, 10, 100, 100);
      const std::string n(name.begin(), name.end());
      const auto log = [this, n](const char* what) {
        return [this, n, what](int16_t b, int16_t s, float px, float py) {
          got.push_back(n + " " + what + " b" + std::to_string(b) + " s" + std::to_string(s) + " " +
                        std::to_string(static_cast<int>(px)) + "," + std::to_string(static_cast<int>(py)));
        };
      };
      subs += p.events.MouseDown.Subscribe(log("down"));
      subs += p.events.MouseUp.Subscribe(log("up"));
      subs += p.events.DblClick.Subscribe([this, n] { got.push_back(n + " dbl"); });
      subs += p.events.KeyDown.Subscribe([this, n](int16_t& k, int16_t& s) {
        got.push_back(n + " key " + std::to_string(k) + " s" + std::to_string(s));
      });
      return &p;
    };
    left = box(u"Left", 10);
    right = box(u"Right", 200);
    form.Show();
  }
  // What the mouse did, without the modifier keys going down on the way.
  std::vector<std::string> Mouse() const {
    std::vector<std::string> out;
    for (const std::string& g : got)
      if (g.find(" key ") == std::string::npos) out.push_back(g);
    return out;
  }
};

TEST_F(EventGeneratorTest, PointsOfTheFormReachTheControlUnderThemAndTheCaptureHoldsTheDrag) {
  forms::EventGenerator onForm(ws, form);
  onForm.Click(20, 30);  // inside Left, 10 pixels from its corner
  onForm.Pause();
  onForm.Click(250, 50, kRightButton, kShiftMask | kCtrlMask);
  EXPECT_EQ(Mouse(), (std::vector<std::string>{"Left down b1 s0 10,20", "Left up b1 s0 10,20",
                                               "Right down b2 s3 50,40", "Right up b2 s3 50,40"}));
  // Pressed on Left and released over Right: Left holds the mouse to the end.
  got.clear();
  onForm.Pause();
  forms::EventGenerator(ws, *left).Drag(5, 5, 240, 60);
  EXPECT_EQ(Mouse(), (std::vector<std::string>{"Left down b1 s0 5,5", "Left up b1 s0 240,60"}));
  EXPECT_EQ(ws.input().GetCapture(), 0);
  EXPECT_EQ(ws.input().GetKeyState(vk::kShift), 0) << "the modifiers were let go";
}

TEST_F(EventGeneratorTest, QuickClicksDoubleClickAndAPausePartsThem) {
  forms::EventGenerator gen(ws, *left);
  gen.DoubleClick(40, 40);
  EXPECT_EQ(got, (std::vector<std::string>{"Left down b1 s0 40,40", "Left up b1 s0 40,40", "Left dbl",
                                           "Left up b1 s0 40,40"}));
  got.clear();
  gen.Click(40, 40);
  gen.Pause();
  gen.Click(40, 40);
  EXPECT_EQ(std::count(got.begin(), got.end(), "Left down b1 s0 40,40"), 2);
}

TEST_F(EventGeneratorTest, KeysGoToTheFocusedControlWithTheirModifiers) {
  forms::EventGenerator gen(ws, *right);
  gen.Click(10, 10);  // the press gives Right the focus
  got.clear();
  gen.PressKey('Z', kCtrlMask);
  gen.KeyDown(vk::kDelete, kShiftMask);
  EXPECT_LT(ws.input().GetKeyState(vk::kShift), 0) << "held until the key comes up";
  gen.KeyUp(vk::kDelete, kShiftMask);
  EXPECT_EQ(ws.input().GetKeyState(vk::kShift), 0);
  EXPECT_NE(std::find(got.begin(), got.end(), "Right key 90 s2"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "Right key 46 s1"), got.end());
}

}  // namespace
}  // namespace tarnwick::sim

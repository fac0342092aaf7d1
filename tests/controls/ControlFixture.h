#pragma once
// A shown form on a simulated desktop with a canvas, where tests place one control at a time,
// drive it with the mouse, keyboard and clock, and record what it raises to its host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ControlEnv.h"
#include "platform/forms/FormsShape.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWindowSystem.h"
#include "tests/support/FormsReading.h"

namespace tarnwick::controls::testing {

namespace ui = platform::ui;
using tarnwick::testing::AccessKeys;
using tarnwick::testing::DroppedDown;
using tarnwick::testing::HasFocus;
using tarnwick::testing::Running;
using tarnwick::testing::WindowRgn;

class ControlFixture : public ::testing::Test {
 protected:
  ControlFixture() : form(ws.GetForm(u"frmHost")) {
    form.Move(0, 0, 9000, 6000);
    form.LoadForm();
    form.Show();
    ws.MoveMouse({1800, 1000});
  }
  ControlEnv env() { return ControlEnv{ws, canvas}; }

  // A control frame of the given client size in pixels at (x, y) pixels of the form.
  ui::UserControl& AddFrame(std::u16string_view name, std::u16string_view className, int x, int y, int w,
                            int h) {
    ui::UserControl& uc = form.AddUserControl(name, className);
    uc.Move(x * 15.0, y * 15.0, w * 15.0, h * 15.0);
    subs += uc.HostEvent.Subscribe([this](std::u16string_view event, std::vector<ui::PropValue>& args) {
      events.emplace_back(event);
      lastArgs = args;
    });
    return uc;
  }
  ui::PixelPoint At(const ui::Window& w, int x, int y) { return ws.input().ClientToScreen(w.hWnd(), {x, y}); }
  std::vector<std::u16string> TakeEvents() { return std::exchange(events, {}); }
  static std::string Names(const std::vector<std::u16string>& v) {
    std::string out;
    for (const auto& e : v) out += (out.empty() ? "" : " ") + ToUtf8(e);
    return out;
  }

  sim::SimCanvas canvas;
  sim::SimWindowSystem ws{&canvas};
  ui::Form& form;
  std::vector<std::u16string> events;
  std::vector<ui::PropValue> lastArgs;
  ui::Subscriptions subs;
};

// The colour a control's border shape is drawn in, as the forms engine keeps it.
inline platform::ColorRef BorderColorOf(ui::Shape& shape) {
  return dynamic_cast<forms::FormsShape&>(shape).BorderColor();
}

}  // namespace tarnwick::controls::testing

#pragma once
// What every control needs from the platform besides its own frame: the window system (timers,
// cursor, capture, keystrokes) and the canvas (colour translation, text measuring).
//
// A control object holds the subscriptions of its handlers on its frame and parts, so the control
// and its frame may go in either order.
#include <cstdint>
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/ui/UserControl.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::controls {

struct ControlEnv {
  platform::ui::WindowSystem& ws;
  platform::Canvas& canvas;
};

// Between twips and the units of a control's container, so that size rules written in twips hold
// whatever scale the host uses.
double ToContainerUnits(const platform::ui::Window& w, platform::ui::WindowSystem& ws, double twips,
                        bool vertical);
double FromContainerUnits(const platform::ui::Window& w, platform::ui::WindowSystem& ws, double units,
                          bool vertical);

// A number as the runtime writes it, at most 15 significant digits (0.1 added three times to 0
// shows 0.3).
std::u16string ShortNumberText(double value);
// Twips up for each point of font size above 8, the flat text fields' rule.
int32_t FontLift(float pointSize);
}  // namespace tarnwick::controls

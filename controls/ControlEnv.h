#pragma once
// What every control needs from the platform besides its own frame: the window system (timers,
// cursor, capture, keystrokes) and the canvas (colour translation, text measuring).
#include "platform/canvas/Canvas.h"
#include "platform/ui/UserControl.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::controls {

struct ControlEnv {
  platform::ui::WindowSystem& ws;
  platform::Canvas& canvas;
};

// Twips of the container's scale of a control, so size rules written in twips hold whatever the
// host's scale mode.
double ToContainerUnits(const platform::ui::Window& w, platform::ui::WindowSystem& ws, double twips, bool vertical);
double FromContainerUnits(const platform::ui::Window& w, platform::ui::WindowSystem& ws, double units, bool vertical);

}  // namespace tarnwick::controls

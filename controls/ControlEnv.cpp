/*
 * Converts sizes between twips and a container's units, and formats numbers and font lifts for the
 * text controls.
 */
#include "controls/ControlEnv.h"

namespace tarnwick::controls {

namespace {
bool ContainerInPixels(const platform::ui::Window& w) {
  const platform::ui::Window* c = w.Container();
  return c != nullptr && c->GetScaleMode() == platform::ui::ScaleMode::kPixels;
}
}  // namespace

double ToContainerUnits(const platform::ui::Window& w, platform::ui::WindowSystem& ws, double twips,
                        bool vertical) {
  // Only a pixel-scaled container converts; with no container or any other scale the value passes
  // through unchanged, so 1440 twips at 15 twips per pixel become 96 in a pixel container and stay
  // 1440 elsewhere.
  if (!ContainerInPixels(w)) return twips;
  return twips / (vertical ? ws.TwipsPerPixelY() : ws.TwipsPerPixelX());
}

double FromContainerUnits(const platform::ui::Window& w, platform::ui::WindowSystem& ws, double units,
                          bool vertical) {
  if (!ContainerInPixels(w)) return units;
  return units * (vertical ? ws.TwipsPerPixelY() : ws.TwipsPerPixelX());
}

}  // namespace tarnwick::controls

#include <cstdio>
#include <cstdlib>

#include "base/vbnum.h"

namespace tarnwick::controls {

std::u16string ShortNumberText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return NumberText(std::strtod(buf, nullptr));
}

int32_t FontLift(float pointSize) {
  if (pointSize <= 8) return 0;
  // 8.5 pt gives RoundHalfEven(0.5) = 0, so no lift; 10 pt gives 15 * 2 = 30 twips.
  return 15 * static_cast<int32_t>(RoundHalfEven(pointSize - 8.0));
}

}  // namespace tarnwick::controls

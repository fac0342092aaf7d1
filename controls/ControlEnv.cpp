#include "controls/ControlEnv.h"

namespace tarnwick::controls {

namespace {
bool ContainerInPixels(const platform::ui::Window& w) {
  const platform::ui::Window* c = w.Container();
  return c != nullptr && c->GetScaleMode() == platform::ui::ScaleMode::kPixels;
}
}  // namespace

double ToContainerUnits(const platform::ui::Window& w, platform::ui::WindowSystem& ws, double twips, bool vertical) {
  if (!ContainerInPixels(w)) return twips;
  return twips / (vertical ? ws.TwipsPerPixelY() : ws.TwipsPerPixelX());
}

double FromContainerUnits(const platform::ui::Window& w, platform::ui::WindowSystem& ws, double units, bool vertical) {
  if (!ContainerInPixels(w)) return units;
  return units * (vertical ? ws.TwipsPerPixelY() : ws.TwipsPerPixelX());
}

}  // namespace tarnwick::controls

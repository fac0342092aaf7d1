/*
 * Builds the parts of one simulated desktop and wires them to each other, destroys the forms
 * before any part goes, and helps tests find a window's centre and render it.
 */
#include "platform/sim/ui/SimWindowSystem.h"

#include "base/error.h"
#include "platform/forms/FormsRenderer.h"

namespace tarnwick::sim {

using namespace platform::ui;

// windows_ is built before clock_, input_ and hotkeys_, so it may only keep these references, not
// use them, while it is being built.
SimWindowSystem::SimWindowSystem(platform::Canvas* canvas, int32_t dpi, int32_t screenWidth,
                                 int32_t screenHeight)
    : canvas_(canvas),
      dpi_(dpi),
      windows_({canvas, dpi, screenWidth, screenHeight}, {clock_, input_, hotkeys_, dialogs_, clipboard_}),
      clock_(windows_),
      input_(windows_, clock_, hooks_, hotkeys_),
      hotkeys_(windows_),
      forms_(windows_) {
  dialogs_.SetOnAnswered([this] { input_.EndClickSequence(); });
}

// DestroyAll runs before any member's destructor, while the windows and parts the forms use still
// exist.
SimWindowSystem::~SimWindowSystem() { forms_.DestroyAll(); }

PixelPoint SimWindowSystem::CentreOf(const Window& w) const {
  PixelRect r = w.ScreenRect();
  // Integer halves round down: left 100 and width 51 give x = 125.
  return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

platform::Image SimWindowSystem::RenderWindow(const Window& window) {
  if (canvas_ == nullptr) throw PlatformError(kErrObjectNotSet, "no canvas: windows cannot be rendered");
  return forms::FormsRenderer(*canvas_).Render(window);
}

void SimWindowSystem::SaveWindowPng(const Window& window, const std::filesystem::path& file) {
  if (canvas_ == nullptr) throw PlatformError(kErrObjectNotSet, "no canvas: windows cannot be rendered");
  forms::FormsRenderer(*canvas_).SavePng(window, file);
}

}  // namespace tarnwick::sim

// The wheel on the simulated machine's windows.
#include <ostream>

#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

namespace ui = platform::ui;

// The offset counts from the top-left of Word's client area or of the control's screen rectangle.
// The mouse moves there before the wheel turns by notches.
void SimSession::Wheel(std::u16string_view target, ui::PixelPoint offset, int32_t notches) {
  ui::PixelPoint origin;
  if (target == u"Word") {
    origin = m_.ui.input().ClientToScreen(m_.wordHwnd, {0, 0});
  } else {
    const ui::PixelRect r = ResolveControl(target).ScreenRect();
    origin = {r.left, r.top};
  }
  m_.ui.MoveMouse({origin.x + offset.x, origin.y + offset.y});
  m_.ui.Wheel(notches);
  m_.ui.DoEvents();
}

}  // namespace tarnwick::sim

// The wheel and the pointer's target points; the other pointer verbs (move, press, release,
// click, dblclick, drag) are the editor's file's.
//   wheel TARGET X Y N             the pointer moves there and the wheel turns N notches (positive
//                                  away from the user, as the system counts: the view scrolls up)
// TARGET is "Word" (Word's main window; its client area is the document, pixels from its top-left
// corner) or WINDOW[.CONTROL] of the add-in (pixels from the control's top-left corner).
#include <ostream>

#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

namespace ui = platform::ui;

ui::PixelPoint SimSession::TargetPoint(std::u16string_view target, std::u16string_view x,
                                       std::u16string_view y) {
  ui::PixelPoint origin;
  if (target == u"Word") {
    origin = m_.ui.input().ClientToScreen(m_.wordHwnd, {0, 0});
  } else {
    const ui::PixelRect r = ResolveControl(target).ScreenRect();
    origin = {r.left, r.top};
  }
  return {origin.x + ScriptNumber(x), origin.y + ScriptNumber(y)};
}

std::optional<bool> SimSession::RunPointerVerb(const std::vector<std::u16string>& t) {
  const std::u16string& action = t[0];
  if (action == u"wheel") {
    if (t.size() != 5) Fail("wheel takes TARGET X Y N");
    m_.ui.MoveMouse(TargetPoint(t[1], t[2], t[3]));
    m_.ui.Wheel(ScriptNumber(t[4]));
    m_.ui.DoEvents();
    return true;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim

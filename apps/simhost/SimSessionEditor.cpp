// The pointer on the simulated machine: at a point of Word's window or of a control, with its
// button and the modifier keys held around it.
#include <ostream>

#include "apps/session/ScriptDrawing.h"
#include "apps/session/ScriptPointer.h"
#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/forms/FormsForm.h"
#include "platform/ui/ControlReading.h"

namespace tarnwick::sim {

namespace ui = platform::ui;

void SimSession::Pointer(const PointerAction& a) {
  using Kind = PointerAction::Kind;
  // "Word" is Word's document window; anything else a window or control of the add-in.
  ui::Window* control = a.OnWord() ? nullptr : &ResolveControl(a.target);
  const ui::PixelPoint origin = control
                                    ? ui::PixelPoint{control->ScreenRect().left, control->ScreenRect().top}
                                    : m_.ui.input().ClientToScreen(m_.wordHwnd, {0, 0});
  std::vector<ui::PixelPoint> at = a.At(origin, m_.canvas.ScreenDpi());
  if (a.closeBox) {
    const auto* form = dynamic_cast<const forms::FormsForm*>(control);
    const ui::PixelRect box = form ? form->CloseBox() : ui::PixelRect{};
    if (box.Width() <= 0) Fail(ToUtf8(a.target) + " has no close box");
    at.push_back({origin.x + (box.left + box.right) / 2, origin.y + (box.top + box.bottom) / 2});
  }
  if (at.empty()) at.push_back(m_.ui.CentreOf(*control));
  // The modifier keys are held around the pointer's action, as the user holds them.
  const std::vector<int32_t> held = ModifierKeys(a.shift);
  for (int32_t vk : held) m_.ui.KeyDown(vk);
  switch (a.kind) {
    case Kind::kMove:
      m_.ui.MoveMouse(at[0]);
      break;
    case Kind::kPress:
      m_.ui.MoveMouse(at[0]);
      m_.ui.PressButton(a.button);
      break;
    case Kind::kRelease:
      m_.ui.MoveMouse(at[0]);
      m_.ui.ReleaseButton(a.button);
      break;
    case Kind::kClick:
      m_.ui.Click(at[0], a.button);
      break;
    case Kind::kDoubleClick:
      m_.ui.DoubleClick(at[0], a.button);
      break;
    case Kind::kDrag:
      m_.ui.MoveMouse(at[0]);
      m_.ui.PressButton(a.button);
      for (const ui::PixelPoint& p : DragPath(at[0], at[1])) m_.ui.MoveMouse(p);
      m_.ui.ReleaseButton(a.button);
      break;
  }
  for (int32_t vk : held) m_.ui.KeyUp(vk);
  m_.ui.DoEvents();
}

}  // namespace tarnwick::sim

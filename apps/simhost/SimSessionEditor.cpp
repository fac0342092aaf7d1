// The session's verbs for the structure editor: the pointer on a control with its button and
// modifier keys (move, press, release, click, dblclick, drag), choosing a list item (pick), the
// checks of a canvas's drawing (read as every host reads them) and of the last message shown.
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

std::optional<bool> SimSession::RunEditorVerb(const std::vector<std::u16string>& t) {
  const DrawingOf drawingOf = [this](std::u16string_view window) {
    ui::Form* form = m_.ui.FindForm(window);
    if (!form || !form->IsLoaded()) throw ScriptError("no open window " + ToUtf8(window));
    if (auto drawing = ui::CanvasDrawingOf(*form)) return *drawing;
    throw ScriptError(ToUtf8(window) + " has no drawing canvas");
  };
  if (auto checked = RunDrawingCheck(t, drawingOf, m_.codePage, err_)) return checked;
  const std::u16string& action = t[0];
  if (const auto a = ParsePointerAction(t)) {
    using Kind = PointerAction::Kind;
    // "Word" is Word's document window; anything else a window or control of the add-in.
    ui::Window* control = a->OnWord() ? nullptr : &ResolveControl(a->target);
    const ui::PixelPoint origin = control
                                      ? ui::PixelPoint{control->ScreenRect().left, control->ScreenRect().top}
                                      : m_.ui.input().ClientToScreen(m_.wordHwnd, {0, 0});
    std::vector<ui::PixelPoint> at;
    for (const ui::PixelPoint& o : a->offsets) at.push_back({origin.x + o.x, origin.y + o.y});
    if (a->closeBox) {
      const auto* form = dynamic_cast<const forms::FormsForm*>(control);
      const ui::PixelRect box = form ? form->CloseBox() : ui::PixelRect{};
      if (box.Width() <= 0) Fail(U8(a->target) + " has no close box");
      at.push_back({origin.x + (box.left + box.right) / 2, origin.y + (box.top + box.bottom) / 2});
    }
    if (at.empty()) at.push_back(m_.ui.CentreOf(*control));
    // The modifier keys are held around the pointer's action, as the user holds them.
    const std::vector<int32_t> held = ModifierKeys(a->shift);
    for (int32_t vk : held) m_.ui.KeyDown(vk);
    switch (a->kind) {
      case Kind::kMove:
        m_.ui.MoveMouse(at[0]);
        break;
      case Kind::kPress:
        m_.ui.MoveMouse(at[0]);
        m_.ui.PressButton(a->button);
        break;
      case Kind::kRelease:
        m_.ui.MoveMouse(at[0]);
        m_.ui.ReleaseButton(a->button);
        break;
      case Kind::kClick:
        m_.ui.Click(at[0], a->button);
        break;
      case Kind::kDoubleClick:
        m_.ui.DoubleClick(at[0], a->button);
        break;
      case Kind::kDrag:
        m_.ui.MoveMouse(at[0]);
        m_.ui.PressButton(a->button);
        for (const ui::PixelPoint& p : DragPath(at[0], at[1])) m_.ui.MoveMouse(p);
        m_.ui.ReleaseButton(a->button);
        break;
    }
    for (int32_t vk : held) m_.ui.KeyUp(vk);
    m_.ui.DoEvents();
    return true;
  }
  if (action == u"pick") {
    if (t.size() != 3) Fail("pick takes CONTROL \"ITEM\"");
    auto* combo = ui::ComboBoxOf(ResolveControl(t[1]));
    if (!combo) return std::nullopt;  // a list box: the tool windows' verb clicks its line
    for (int32_t i = 0; i < combo->ListCount(); ++i) {
      if (combo->List(i) == t[2]) {
        combo->SetListIndex(i);
        m_.ui.DoEvents();
        return true;
      }
    }
    Fail("no item " + U8(t[2]) + " in " + U8(t[1]));
  }
  if (action == u"expect-message") {
    if (t.size() != 2) Fail("expect-message takes \"TEXT\"");
    const auto& boxes = m_.ui.MsgBoxes();
    const std::u16string found = boxes.empty() ? u"(no message)" : boxes.back().prompt;
    if (found != t[1]) {
      err_ << "expected message: " << U8(t[1]) << "\n             got: " << U8(found) << "\n";
      return false;
    }
    return true;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim

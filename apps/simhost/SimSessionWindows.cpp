// The session's verbs on the add-in's windows, Word's paragraphs and the clipboard: moving Word's
// window, whether a window is open, where it stands and whether it is in front of Word's, whether
// a ribbon toggle shows pressed, and what another program put on the clipboard.
#include <algorithm>
#include <ostream>

#include "apps/session/ScriptPointer.h"
#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

std::optional<bool> SimSession::RunWindowVerb(const std::vector<std::u16string>& t) {
  const std::u16string& action = t[0];
  const auto need = [&](size_t n) {
    if (t.size() != n + 1) throw ScriptError(ToUtf8(action) + " takes " + std::to_string(n) + " argument(s)");
  };
  if (const auto check = ParseWindowCheck(t)) {
    const platform::ui::Form* form = m_.ui.FindForm(check->window);
    const bool open = form && form->IsLoaded() && form->Visible();
    if (open == check->open) return true;
    err_ << "expected the window " << ToUtf8(check->window) << (open ? " closed" : " open") << "\n";
    return false;
  }
  if (action == u"expect-above-word") {
    // The window stands in front of Word's, so a click on it reaches it.
    need(1);
    const platform::ui::Form* form = m_.ui.FindForm(t[1]);
    if (!form || !form->IsLoaded()) throw ScriptError("no open window " + ToUtf8(t[1]));
    const auto order = m_.ui.windows().ZOrder();
    const auto at = [&](platform::ui::WindowHandle h) { return std::find(order.begin(), order.end(), h); };
    if (at(form->hWnd()) < at(m_.wordHwnd)) return true;
    err_ << "expected the window " << ToUtf8(t[1]) << " in front of Word's\n";
    return false;
  }
  if (action == u"move-word") {
    // Word's main window dragged and sized on the screen: X Y WIDTH HEIGHT in pixels.
    need(4);
    m_.ui.windows().MoveWindow(m_.wordHwnd, ScriptNumber(t[1]), ScriptNumber(t[2]), ScriptNumber(t[3]),
                               ScriptNumber(t[4]), true);
    return true;
  }
  if (action == u"expect-window-at") {
    // The window's top-left corner on the screen.
    need(3);
    const platform::ui::Form* form = m_.ui.FindForm(t[1]);
    if (!form || !form->IsLoaded()) throw ScriptError("no open window " + ToUtf8(t[1]));
    const platform::ui::PixelRect r = form->ScreenRect();
    if (r.left == ScriptNumber(t[2]) && r.top == ScriptNumber(t[3])) return true;
    err_ << "expected the window " << ToUtf8(t[1]) << " at " << ToUtf8(t[2]) << " " << ToUtf8(t[3])
         << "\n     got: " << r.left << " " << r.top << " (" << r.Width() << " x " << r.Height() << ")\n";
    return false;
  }
  if (action == u"expect-pressed" || action == u"expect-not-pressed") {
    need(1);
    const bool pressed = RibbonPressed(t[1]);
    if (pressed == (action == u"expect-pressed")) return true;
    err_ << "expected the ribbon's " << ToUtf8(t[1]) << (pressed ? " not pressed" : " pressed") << "\n";
    return false;
  }
  if (action == u"clipboard") {
    need(1);
    m_.ui.clipboard().Clear();
    m_.ui.clipboard().SetText(t[1]);
    return true;
  }
  if (action == u"hold-clipboard") {
    // Another program opens the clipboard and keeps it open until `hold-clipboard off`.
    need(1);
    if (t[1] != u"on" && t[1] != u"off") throw ScriptError("hold-clipboard takes on or off");
    m_.ui.clipboard().SetHeld(t[1] == u"on");
    return true;
  }
  if (action == u"expect-clipboard") {
    need(1);
    const auto text = m_.ui.clipboard().GetText();
    if (text && *text == t[1]) return true;
    err_ << "expected on the clipboard: " << ToUtf8(t[1])
         << "\n     got: " << (text ? ToUtf8(*text) : "(no text)") << "\n";
    return false;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim

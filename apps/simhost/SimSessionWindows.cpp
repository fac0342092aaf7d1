// The session's verbs on the add-in's windows, Word's paragraphs and the clipboard: moving Word's
// window, whether a window is open, where it stands and whether it is in front of Word's, whether
// a ribbon toggle shows pressed, and what another program put on the clipboard.
#include <algorithm>
#include <ostream>

#include "apps/session/ScriptPointer.h"
#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/ui/ControlReading.h"

namespace tarnwick::sim {

void SimSession::PutOnClipboard(const std::u16string& text) {
  // Clearing first removes any formats left from earlier before the text goes on.
  m_.ui.clipboard().Clear();
  m_.ui.clipboard().SetText(text);
}

void SimSession::HoldClipboard(bool held) { m_.ui.clipboard().SetHeld(held); }

std::optional<std::u16string> SimSession::ClipboardText() { return m_.ui.clipboard().GetText(); }

std::optional<SessionHost::HiddenPart> SimSession::Hidden(std::u16string_view target) {
  platform::ui::Window& control = ResolveControl(target);
  const platform::ui::Window* hidden = platform::ui::HiddenPartOf(control);
  if (!hidden) return std::nullopt;
  using Kind = HiddenPart::Kind;
  // A hidden part with no container is a whole window; otherwise it is the control itself or one
  // of its containers.
  const Kind kind = hidden->Container() == nullptr ? Kind::kWindow
                    : hidden == &control           ? Kind::kItself
                                                   : Kind::kContainer;
  return HiddenPart{kind, platform::ui::ScriptNameOf(*hidden)};
}

std::optional<platform::ui::PixelRect> SimSession::WindowPlace(std::u16string_view window) {
  const platform::ui::Form* form = m_.ui.FindForm(window);
  // A form that is not found or not loaded gives nullopt, so a closed window has no place.
  if (!form || !form->IsLoaded()) return std::nullopt;
  return form->ScreenRect();
}

std::optional<SessionHost::MenuPlace> SimSession::LastMenuFrom(std::u16string_view control) {
  const platform::ui::PixelRect place = ResolveControl(control).ScreenRect();
  if (m_.ui.Popups().empty()) return std::nullopt;
  const platform::ui::PixelPoint at = m_.ui.Popups().back().screen;
  // The popup's point is made relative to the control's top-left and paired with the screen DPI.
  // For example, a menu at screen (130, 250) from a control at (100, 200) gives (30, 50).
  return MenuPlace{{at.x - place.left, at.y - place.top}, m_.canvas.ScreenDpi()};
}

bool SimSession::InFrontOfWord(std::u16string_view window) {
  const platform::ui::Form* form = m_.ui.FindForm(window);
  const auto order = m_.ui.windows().ZOrder();
  const auto at = [&](platform::ui::WindowHandle h) { return std::find(order.begin(), order.end(), h); };
  // An earlier position in ZOrder counts as in front. A form whose handle is not in the order
  // finds end(), so it is never in front; a missing form also answers false.
  return form && at(form->hWnd()) < at(m_.wordHwnd);
}

void SimSession::MoveWord(const platform::ui::PixelRect& place) {
  m_.ui.windows().MoveWindow(m_.wordHwnd, place.left, place.top, place.Width(), place.Height(), true);
}

std::vector<std::u16string> SimSession::ShellOpened() {
  std::vector<std::u16string> opened;
  // Only starts made through shell execution are listed, in start order, by their command lines.
  for (const auto& p : m_.sys.processes().Started())
    if (p.shellExecute) opened.push_back(p.commandLine);
  return opened;
}

}  // namespace tarnwick::sim

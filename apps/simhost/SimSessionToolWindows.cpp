// The session's verbs for the add-in's tool windows: answering a web fetch from the script,
// filling a text box, picking a list line, and checking message boxes, texts and pages opened.
#include <ostream>

#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/forms/FormsListBox.h"
#include "platform/ui/ControlReading.h"

namespace tarnwick::sim {

namespace ui = platform::ui;

std::optional<bool> SimSession::RunToolWindowVerb(const std::vector<std::u16string>& t) {
  const std::u16string& action = t[0];
  const auto need = [&](size_t low, size_t high) {
    if (t.size() < low + 1 || t.size() > high + 1)
      throw ScriptError(ToUtf8(action) + " takes " + std::to_string(low) +
                        (high > low ? " to " + std::to_string(high) : std::string()) + " argument(s)");
  };
  if (action == u"http") {
    // http URL "BODY": the page answers with the body; http URL: the host cannot be reached.
    need(1, 2);
    if (t.size() == 3)
      m_.sys.http().Answer(t[1], platform::sys::HttpResponse{200, ToUtf8(t[2])});
    else
      m_.sys.http().Answer(t[1], std::nullopt);
    return true;
  }
  if (action == u"fill") {
    need(2, 2);
    ui::TextField* field = ui::TextFieldOf(ResolveControl(t[1]));
    if (!field) throw ScriptError("not a text box: " + ToUtf8(t[1]));
    field->SetText(t[2]);
    return true;
  }
  if (action == u"pick") {
    // Clicks the list line with that text, as the user would.
    need(2, 2);
    auto* list = dynamic_cast<forms::FormsListBox*>(&ResolveControl(t[1]));
    if (!list) throw ScriptError("not a list box: " + ToUtf8(t[1]));
    int32_t line = -1;
    for (int32_t i = 0; i < list->ListCount() && line < 0; ++i)
      if (list->List(i) == t[2]) line = i;
    if (line < 0) throw ScriptError("no line " + ToUtf8(t[2]) + " in " + ToUtf8(t[1]));
    list->SetTopIndex(line);  // as far as the list scrolls: the line shows
    const ui::PixelRect r = list->ScreenRect();
    m_.ui.Click({r.left + 8, r.top + list->NonClient().top + (line - list->TopIndex()) * list->LineHeight() +
                                 list->LineHeight() / 2});
    m_.ui.Advance(600);  // the next pick is no double-click
    m_.ui.DoEvents();
    return true;
  }
  if (action == u"expect-box") {
    // A message box with that prompt was shown since the last one this verb found.
    need(1, 1);
    const auto& boxes = m_.ui.MsgBoxes();
    for (size_t i = boxesChecked_; i < boxes.size(); ++i) {
      if (boxes[i].prompt == t[1]) {
        boxesChecked_ = i + 1;
        return true;
      }
    }
    err_ << "expected a message box: " << ToUtf8(t[1]) << "\n";
    return false;
  }
  if (action == u"expect-no-box") {
    // No message box was shown since the last one expect-box found.
    need(0, 0);
    const auto& boxes = m_.ui.MsgBoxes();
    if (boxes.size() == boxesChecked_) return true;
    err_ << "expected no message box, got: " << ToUtf8(boxes.back().prompt) << "\n";
    boxesChecked_ = boxes.size();
    return false;
  }
  if (action == u"expect-text") {
    need(2, 2);
    const std::optional<std::u16string> shown = ui::ShownText(ResolveControl(t[1]));
    if (!shown) throw ScriptError("no text to check in " + ToUtf8(t[1]));
    const std::u16string& text = *shown;
    if (text == t[2]) return true;
    err_ << "expected in " << ToUtf8(t[1]) << ": " << ToUtf8(t[2]) << "\n     got: " << ToUtf8(text) << "\n";
    return false;
  }
  if (action == u"expect-listed" || action == u"expect-not-listed") {
    // The list box has (or lacks) a line with that text.
    need(2, 2);
    auto* list = dynamic_cast<ui::ListBox*>(&ResolveControl(t[1]));
    if (!list) throw ScriptError("not a list box: " + ToUtf8(t[1]));
    bool found = false;
    for (int32_t i = 0; i < list->ListCount() && !found; ++i) found = list->List(i) == t[2];
    if (found == (action == u"expect-listed")) return true;
    err_ << "expected " << ToUtf8(t[1]) << (found ? " without" : " with") << " the line " << ToUtf8(t[2])
         << "\n";
    return false;
  }
  if (action == u"expect-opened") {
    // The shell's default action was asked to open that file or address.
    need(1, 1);
    for (const auto& p : m_.sys.processes().Started())
      if (p.shellExecute && p.commandLine == t[1]) return true;
    err_ << "expected the shell to open: " << ToUtf8(t[1]) << "\n";
    return false;
  }
  if (action == u"expect-closed") {
    need(1, 1);
    const ui::Form* form = m_.ui.FindForm(t[1]);
    if (!form || !form->IsLoaded()) return true;
    err_ << "expected the window closed: " << ToUtf8(t[1]) << "\n";
    return false;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim

// The add-in's tool windows on the simulated machine: text boxes filled, list items picked, the
// texts and list lines they show.
#include <ostream>

#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/forms/FormsListBox.h"
#include "platform/ui/ControlReading.h"

namespace tarnwick::sim {

namespace ui = platform::ui;

std::optional<std::u16string> SimSession::ShownText(std::u16string_view control) {
  return ui::ShownText(ResolveControl(control));
}

std::optional<std::vector<std::u16string>> SimSession::ListLines(std::u16string_view control) {
  auto* list = dynamic_cast<ui::ListBox*>(&ResolveControl(control));
  if (!list) return std::nullopt;
  std::vector<std::u16string> lines;
  for (int32_t i = 0; i < list->ListCount(); ++i) lines.push_back(list->List(i));
  return lines;
}

void SimSession::Fill(std::u16string_view control, const std::u16string& text) {
  ui::TextField* field = ui::TextFieldOf(ResolveControl(control));
  if (!field) throw ScriptError("not a text box: " + ToUtf8(control));
  field->SetText(text);
}

void SimSession::Pick(std::u16string_view control, const std::u16string& item) {
  ui::Window& window = ResolveControl(control);
  if (auto* combo = ui::ComboBoxOf(window)) {
    for (int32_t i = 0; i < combo->ListCount(); ++i) {
      if (combo->List(i) == item) {
        combo->SetListIndex(i);
        m_.ui.DoEvents();
        return;
      }
    }
    throw ScriptError("no item " + ToUtf8(item) + " in " + ToUtf8(control));
  }
  // A list box's line is clicked, as the user would.
  auto* list = dynamic_cast<forms::FormsListBox*>(&window);
  if (!list) throw ScriptError("not a list box: " + ToUtf8(control));
  int32_t line = -1;
  for (int32_t i = 0; i < list->ListCount() && line < 0; ++i)
    if (list->List(i) == item) line = i;
  if (line < 0) throw ScriptError("no line " + ToUtf8(item) + " in " + ToUtf8(control));
  list->SetTopIndex(line);  // as far as the list scrolls: the line shows
  const ui::PixelRect r = list->ScreenRect();
  m_.ui.Click({r.left + 8, r.top + list->NonClient().top + (line - list->TopIndex()) * list->LineHeight() +
                               list->LineHeight() / 2});
  m_.ui.Advance(600);  // the next pick is no double-click
  m_.ui.DoEvents();
}

}  // namespace tarnwick::sim

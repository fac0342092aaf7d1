/*
 * Answers one ask of a window query about a window the caller has already found. Reading asks copy
 * text into the sender's buffer through Reply, and acting asks change the control as a user would.
 * Most cases set accepts when the window is of the kind the ask needs and done only when it was
 * answered, so a sender can tell a wrong kind of window from one that could not do it. A cast to
 * the forms engine's types decides which asks a window can take.
 */
#include "platform/win32/ui/WindowQueryAnswer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/text.h"
#include "platform/forms/FormsForm.h"
#include "platform/forms/FormsListBox.h"
#include "platform/forms/FormsTreeView.h"
#include "platform/forms/LayoutCheck.h"
#include "platform/ui/ControlReading.h"
#include "platform/win32/WinText.h"

namespace tarnwick::win32 {

namespace ui = platform::ui;

namespace {

// The text into the sender's buffer, as much as fits; textLength says how much there was.
void Reply(WindowQuery& query, std::u16string_view text) {
  // The full length is reported even when the buffer is short, so the sender can ask again with
  // room: 12 characters into a capacity of 8 copies 8 and reports 12.
  query.textLength = static_cast<uint32_t>(text.size());
  if (query.text && query.textCapacity > 0) {
    const size_t n = std::min<size_t>(text.size(), query.textCapacity);
    // char16_t units are copied as wchar_t, which the static_assert below holds to the same size;
    // no terminating zero is written.
    std::memcpy(query.text, text.data(), n * sizeof(wchar_t));
  }
  query.accepts = query.done = true;
}

}  // namespace

void AnswerWindowAsk(ui::Form& form, ui::Window& window, WindowQuery& query, const platform::Canvas* canvas) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  switch (query.ask) {
    case WindowQuery::kAskNone:
      return;
    case WindowQuery::kAskText:
      if (const auto text = ui::ShownText(window)) Reply(query, *text);
      return;
    case WindowQuery::kAskLines:
      if (auto* list = dynamic_cast<ui::ListBox*>(&window)) {
        std::u16string lines;
        // Every line ends with a newline, the last too; an empty list replies with empty text and
        // still counts as answered.
        for (int32_t i = 0; i < list->ListCount(); ++i) lines += list->List(i) + u"\n";
        Reply(query, lines);
      }
      return;
    case WindowQuery::kAskDrawing:
      if (const auto drawing = ui::CanvasDrawingOf(form)) Reply(query, *drawing);
      return;
    case WindowQuery::kAskFill:
      if (ui::TextField* field = ui::TextFieldOf(window); field && query.setText) {
        field->SetText(Narrow16(query.setText));
        query.accepts = query.done = true;
      }
      return;
    case WindowQuery::kAskListLine:
      if (auto* list = dynamic_cast<forms::FormsListBox*>(&window)) {
        query.accepts = true;
        const std::u16string item = query.pick ? Narrow16(query.pick) : std::u16string();
        int32_t line = -1;
        // The first line equal to the text is taken; a null pick looks for an empty line.
        for (int32_t i = 0; i < list->ListCount() && line < 0; ++i)
          if (list->List(i) == item) line = i;
        if (line < 0) return;
        list->SetTopIndex(line);  // as far as the list scrolls: the line shows
        const ui::PixelRect r = list->ScreenRect();
        const int32_t top = r.top + list->NonClient().top + (line - list->TopIndex()) * list->LineHeight();
        query.screen = {r.left, top, r.right, top + list->LineHeight()};
        query.done = true;
      }
      return;
    case WindowQuery::kAskCloseBox:
      if (auto* shown = dynamic_cast<forms::FormsForm*>(&window)) {
        query.accepts = true;
        const ui::PixelRect box = shown->CloseBox();
        // A form without a close box stays accepted but not done.
        if (box.Width() <= 0) return;
        const ui::PixelRect r = shown->ScreenRect();
        // The close box is relative to the form, so it is shifted by the form's screen origin.
        query.screen = {r.left + box.left, r.top + box.top, r.left + box.right, r.top + box.bottom};
        query.done = true;
      }
      return;
    case WindowQuery::kAskTreeNode:
      if (auto* tree = dynamic_cast<forms::FormsTreeView*>(&window)) {
        query.accepts = true;
        // Nodes count from 1 at the root; a number out of range leaves done unset.
        if (query.node < 1 || query.node > tree->NodeCount()) return;
        tree->UserClickNode(query.node);
        query.done = true;
      }
      return;
    case WindowQuery::kAskHidden:
      if (const ui::Window* hidden = ui::HiddenPartOf(window)) {
        Reply(query, ui::ScriptNameOf(*hidden));
        // Reply set accepts; it stays true only when the hidden part is the asked window itself,
        // not a container.
        query.accepts = hidden == &window;
      }
      return;
    case WindowQuery::kAskLayout:
      // Without a canvas neither accepts nor done is set.
      if (canvas) {
        std::u16string faults;
        for (const std::string& fault : forms::LayoutFaults(form, *canvas)) faults += FromUtf8(fault) + u"\n";
        Reply(query, faults);
      }
      return;
  }
}

}  // namespace tarnwick::win32

#pragma once
// What a program driving the add-in's windows reads off a control, the same on every platform:
// the text field a user types into, the text a control shows, and the drawing a form's canvas
// holds. Session scripts check these (tarnwick-sim directly, the Windows host through the window
// query its forms answer).
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserControl.h"

namespace tarnwick::platform::ui {

// The text field of a control: the control itself, or the one shown inside a user control.
inline TextField* TextFieldOf(Window& control) {
  if (auto* f = dynamic_cast<TextField*>(&control)) return f;
  if (dynamic_cast<UserControl*>(&control) == nullptr) return nullptr;
  for (Window* child : control.Children())
    if (auto* f = dynamic_cast<TextField*>(child); f && f->Visible()) return f;
  return nullptr;
}

// What keeps a control from the user's sight: the outermost of its form, its containers and itself
// that is not visible; null when it shows.
inline Window* HiddenPartOf(Window& control) {
  Window* hidden = nullptr;
  for (Window* w = &control; w != nullptr; w = w->Container())
    if (!w->Visible()) hidden = w;
  return hidden;
}

// A control's name as a script writes it: with its index in a control array.
inline std::u16string ScriptNameOf(const Window& control) {
  const int32_t index = control.Index();
  if (index < 0) return control.Name();
  std::u16string name = control.Name() + u"(";
  for (char c : std::to_string(index)) name += static_cast<char16_t>(c);
  return name + u")";
}

// The list a control chooses from: the control itself, or the drop-down list a user control
// keeps inside it (the flat combo box's).
inline ComboBox* ComboBoxOf(Window& control) {
  if (auto* c = dynamic_cast<ComboBox*>(&control)) return c;
  if (dynamic_cast<UserControl*>(&control) == nullptr) return nullptr;
  for (Window* child : control.Children())
    if (auto* c = dynamic_cast<ComboBox*>(child)) return c;
  return nullptr;
}

// A label's caption, a list's or a text field's text, or a form's caption; none for a control
// that shows no such text.
inline std::optional<std::u16string> ShownText(Window& control) {
  if (auto* l = dynamic_cast<Label*>(&control)) return l->Caption();
  if (auto* list = dynamic_cast<ListBox*>(&control)) return list->Text();
  if (auto* f = TextFieldOf(control)) return f->Text();
  if (auto* form = dynamic_cast<Form*>(&control)) return form->Caption();
  return std::nullopt;
}

// The picture data string of the form's drawing canvas, which keeps it among its properties;
// none when the form has no canvas. The last one placed is asked first.
inline std::optional<std::u16string> CanvasDrawingOf(Form& form) {
  const std::vector<Window*> controls = form.Controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if (auto* uc = dynamic_cast<UserControl*>(*it)) {
      const PropertyBag bag = uc->SaveProperties();
      if (bag.Contains(u"PicData")) return bag.Read<std::u16string>(u"PicData", u"");
    }
  }
  return std::nullopt;
}

}  // namespace tarnwick::platform::ui

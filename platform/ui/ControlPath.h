#pragma once
// A control of a form by its path, as session scripts and the Windows window query name one:
// "picBox", "cboSize(2)" (a control array's member), or "ucCanvas.picDraw" (a control inside a
// user control). A control the form placed on a panel of its own is found by its name when only
// one has it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "platform/ui/Form.h"

namespace tarnwick::platform::ui {

// The control, or null when the path names none. A malformed index "(x)" names none either.
inline Window* FindControlByPath(Form& form, std::u16string_view path) {
  Window* control = &form;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t dot = path.find(u'.', start);
    std::u16string_view name = path.substr(start, dot == std::u16string_view::npos ? path.npos : dot - start);
    start = dot == std::u16string_view::npos ? path.size() + 1 : dot + 1;
    int32_t index = -1;
    if (const size_t open = name.find(u'('); open != std::u16string_view::npos && name.back() == u')') {
      const std::u16string_view digits = name.substr(open + 1, name.size() - open - 2);
      if (digits.empty() || digits.size() > 9) return nullptr;
      index = 0;
      for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return nullptr;
        index = index * 10 + (c - u'0');
      }
      name = name.substr(0, open);
    }
    Window* found = nullptr;
    if (control == &form) {
      found = form.FindControl(name, index);
      if (!found) {
        int count = 0;
        for (Window* w : form.Controls())
          if (EqualsNoCase(w->Name(), name) && w->Index() == index && ++count == 1) found = w;
        if (count > 1) found = nullptr;
      }
    } else {
      for (Window* c : control->Children())
        if (c->Name() == name && c->Index() == index) found = c;
    }
    if (!found) return nullptr;
    control = found;
  }
  return control;
}

}  // namespace tarnwick::platform::ui

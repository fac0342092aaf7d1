/*
 * Searches a menu tree depth first, checking this entry and then each item in order, for the first
 * name that matches ignoring case. It returns null when none matches.
 */
#include "platform/forms/FormsMenu.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

FormsMenu* FormsMenu::Find(std::u16string_view name) {
  if (EqualsNoCase(name_, name)) return this;
  for (auto& i : items_)
    if (FormsMenu* m = i->Find(name)) return m;
  return nullptr;
}

}  // namespace tarnwick::forms

#include "platform/sim/ui/SimMenu.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/sim/ui/SimRenderer.h"

namespace tarnwick::sim {

using namespace platform::ui;
using platform::RectI;

SimMenu* SimMenu::Find(std::u16string_view name) {
  if (EqualsNoCase(name_, name)) return this;
  for (auto& i : items_)
    if (SimMenu* m = i->Find(name)) return m;
  return nullptr;
}

}  // namespace tarnwick::sim

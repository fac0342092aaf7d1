#include "core/Action.h"

#include "base/text.h"

namespace tarnwick {

Action& ActionSet::Get(std::u16string_view name) {
  if (Action* found = Find(name)) return *found;
  return *actions_.emplace_back(std::make_unique<Action>(std::u16string(name)));
}

Action* ActionSet::Find(std::u16string_view name) const {
  for (const auto& a : actions_) {
    if (EqualsNoCase(a->name(), name)) return a.get();
  }
  return nullptr;
}

}  // namespace tarnwick

#pragma once
// Every user action of the add-in, each described once. The ribbon lists its controls in this
// order; the bar orders each menu by the bar place's order; the hotkeys are registered in the
// order of their ids.
#include <cstdint>
#include <span>
#include <string_view>

#include "commands/CommandDescriptor.h"

namespace tarnwick {

std::span<const CommandDescriptor> Commands();

// The built command of that name, compared without regard to case; null when none answers.
const CommandDescriptor* FindCommand(std::u16string_view name);
// The action of hotkey `id`; null for an id no action has.
const CommandDescriptor* FindHotkey(int32_t id);

}  // namespace tarnwick

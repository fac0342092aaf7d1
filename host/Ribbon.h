#pragma once
// The ribbon's custom UI: the tab "Velmora" with its six groups, as Word 2007 and later ask for it,
// built from the command descriptors.
#include <string>
#include <string_view>

#include "commands/CommandDescriptor.h"

namespace tarnwick {

// The XML text that GetCustomUI returns.
const std::u16string& RibbonXml();
// One control of the tab: a toggle asks for its pressed state and reports through getFuncForBtn,
// a button through getFunc; attributes a place leaves empty are left out.
std::u16string RibbonControlXml(std::u16string_view id, const RibbonPlace& place);

}  // namespace tarnwick

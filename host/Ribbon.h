#pragma once
// The ribbon's custom UI: the tab "Velmora" with its six groups, as Word 2007 and later ask for it,
// built from the command descriptors.
#include <string>

namespace tarnwick {

// The XML text that GetCustomUI returns.
const std::u16string& RibbonXml();

}  // namespace tarnwick

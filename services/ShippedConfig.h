#pragma once
// The Config.XML the add-in ships with (resources/Config.XML, built in), for a folder that has
// lost its own.
#include <string_view>

namespace tarnwick {

std::string_view ShippedConfigXml();

}  // namespace tarnwick

#pragma once
// The library's self-registration: the COM class of `Connect` and Word's add-in entry.
#include <string>
#include <string_view>

#include "platform/sys/Registry.h"

namespace tarnwick {

inline constexpr std::u16string_view kConnectClsid = u"{6A1F3C52-9D4B-4E7A-B1C8-3F2E5D7A9B10}";
inline constexpr std::u16string_view kWordAddinsKey = u"Software\\Microsoft\\Office\\Word\\Addins";

// Writes the class (in-process server `libraryFile`, apartment-threaded, ProgID) and the Word
// add-in key that loads it at Word's start-up.
void RegisterServer(platform::sys::Registry& registry, std::u16string_view libraryFile);
// Removes what RegisterServer wrote; keys that are already gone are no error.
void UnregisterServer(platform::sys::Registry& registry);

}  // namespace tarnwick

#pragma once
// The library's self-registration: the COM class of `Connect` and Word's add-in entry.
#include <string>
#include <string_view>

#include "platform/sys/Registry.h"

namespace tarnwick {

inline constexpr std::u16string_view kConnectClsid = u"{6A1F3C52-9D4B-4E7A-B1C8-3F2E5D7A9B10}";
inline constexpr std::u16string_view kWordAddinsKey = u"Software\\Microsoft\\Office\\Word\\Addins";

// Writes the class (in-process server `libraryFile`, apartment-threaded, ProgID) among the
// user's classes, and the Word add-in key that loads it at Word's start-up. With `perMachine`
// (the registering program has a full administrator token) the class goes among the machine's
// classes too, as COM reads only those for a program with such a token, Word started so included.
void RegisterServer(platform::sys::Registry& registry, std::u16string_view libraryFile, bool perMachine);
// Removes the class of the registry view it runs in, the user's and the machine's; the ProgID
// and Word's add-in key, which both views share, only when the class is not registered in the
// other view too (the library of the other bitness). Keys that are already gone are no error;
// one that cannot be removed (the machine's, without administrator rights) is a PlatformError.
void UnregisterServer(platform::sys::Registry& registry);

}  // namespace tarnwick

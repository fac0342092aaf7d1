#pragma once
// The add-in's registration as Word and COM read it from the registry, and the add-in made from
// the library registered for its class.
#include <optional>
#include <string>

#include "apps/session/SessionHost.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"

namespace tarnwick::winhost {

// The add-in's registration, as Word and its program read it.
inline constexpr wchar_t kWordAddinKey[] = L"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect";
inline constexpr wchar_t kProgId[] = L"Quillon.Connect";

// A key of the classes as COM reads them, the user's own over the machine's (Wine's view of
// HKEY_CLASSES_ROOT holds only the machine's), or for a program with a full administrator token
// the machine's only, and its default value; in the registry view of this program's bitness, or
// the one `view` names (KEY_WOW64_32KEY or _64KEY). `userOnly` reads the user's classes alone.
std::optional<std::wstring> ClassKey(const std::wstring& subkey, REGSAM view = 0, bool userOnly = false);

// The class's ProgID is registered with its library in the view asked for.
using Registration = sim::SessionHost::Registration;

Registration RegistrationIn(REGSAM view = 0);

// The add-in as COM makes an in-process object of the class its ProgID names: the library
// registered for the class, asked through its class factory. Null, with the reason, when that
// fails.
win32::IDTExtensibility2* CreateRegisteredAddin(std::string& why);

}  // namespace tarnwick::winhost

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

// A key of the classes as Windows shows them under HKEY_CLASSES_ROOT, the user's own over the
// machine's (Wine's view of that root holds only the machine's), and its default value; in the
// registry view of this program's bitness, or the one `view` names (KEY_WOW64_32KEY or _64KEY).
inline std::optional<std::wstring> ClassKey(const std::wstring& subkey, REGSAM view = 0) {
  for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, (L"Software\\Classes\\" + subkey).c_str(), 0, KEY_READ | view, &key) !=
        ERROR_SUCCESS)
      continue;
    wchar_t value[MAX_PATH] = {};
    DWORD size = sizeof value - sizeof(wchar_t), type = 0;
    const bool text = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
                          ERROR_SUCCESS &&
                      (type == REG_SZ || type == REG_EXPAND_SZ);
    RegCloseKey(key);
    return text ? std::wstring(value) : std::wstring();
  }
  return std::nullopt;
}

// The class's ProgID is registered with its library in the view asked for.
using Registration = sim::SessionHost::Registration;

inline Registration RegistrationIn(REGSAM view = 0) {
  Registration r;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kWordAddinKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    r.wordKey = true;
    DWORD load = 0, size = sizeof load, type = 0;
    r.loads = RegQueryValueExW(key, L"LoadBehavior", nullptr, &type, reinterpret_cast<BYTE*>(&load), &size) ==
                  ERROR_SUCCESS &&
              type == REG_DWORD && (load & 1) != 0;
    RegCloseKey(key);
  }
  r.classKey = ClassKey(kProgId).has_value();
  // The ProgID is shared by both views; the class's library is not.
  if (view != 0) {
    const auto clsid = ClassKey(std::wstring(kProgId) + L"\\CLSID");
    r.classKey = clsid && ClassKey(L"CLSID\\" + *clsid + L"\\InprocServer32", view).has_value();
  }
  return r;
}

// The add-in as COM makes an in-process object of the class its ProgID names: the library
// registered for the class, asked through its class factory. Null, with the reason, when that
// fails.
inline win32::IDTExtensibility2* CreateRegisteredAddin(std::string& why) {
  CLSID clsid{};
  const auto clsidText = ClassKey(std::wstring(kProgId) + L"\\CLSID");
  if (!clsidText || FAILED(CLSIDFromString(clsidText->c_str(), &clsid))) return why = "no class", nullptr;
  const auto library = ClassKey(L"CLSID\\" + *clsidText + L"\\InprocServer32");
  const HMODULE module = library ? LoadLibraryW(library->c_str()) : nullptr;
  if (!module) return why = "its library cannot be loaded", nullptr;
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  const auto get = reinterpret_cast<GetClassObject>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "DllGetClassObject")));
  IClassFactory* factory = nullptr;
  if (!get || FAILED(get(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory))))
    return why = "its library has no class factory for it", nullptr;
  win32::IDTExtensibility2* addin = nullptr;
  const HRESULT made =
      factory->CreateInstance(nullptr, win32::kIID_IDTExtensibility2, reinterpret_cast<void**>(&addin));
  factory->Release();
  if (FAILED(made)) return why = "its class factory made nothing", nullptr;
  return addin;
}

}  // namespace tarnwick::winhost

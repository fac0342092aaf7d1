/*
 * Reads the add-in's class registration from the user's and the machine's class keys, reports
 * which parts exist, and loads the registered library to make the add-in through its class
 * factory. ClassKey is the shared reader: RegistrationIn and CreateRegisteredAddin both turn the
 * ProgID into CLSID text, then read that CLSID's InprocServer32 path.
 */
#include "apps/winhost/AddinRegistration.h"

#include "platform/win32/Win32Processes.h"

namespace tarnwick::winhost {

std::optional<std::wstring> ClassKey(const std::wstring& subkey, REGSAM view, bool userOnly) {
  const bool full = win32::HasFullAdministratorToken();
  for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    // HKCU is skipped under a full administrator token unless userOnly; HKLM is skipped when
    // userOnly. Without the token and without userOnly, HKCU is tried first and HKLM only if
    // HKCU's key does not open; with the token, only HKLM; with userOnly, only HKCU.
    if (root == HKEY_CURRENT_USER ? full && !userOnly : userOnly) continue;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, (L"Software\\Classes\\" + subkey).c_str(), 0, KEY_READ | view, &key) !=
        ERROR_SUCCESS)
      continue;
    wchar_t value[MAX_PATH] = {};
    // One wchar_t is held back so the zeroed buffer stays terminated even when the stored string
    // has no terminator.
    DWORD size = sizeof value - sizeof(wchar_t), type = 0;
    const bool text = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
                          ERROR_SUCCESS &&
                      (type == REG_SZ || type == REG_EXPAND_SZ);
    RegCloseKey(key);
    // The first root whose key opens decides: a default value that is missing or not a string
    // gives an empty string, not a try at the next root.
    return text ? std::wstring(value) : std::wstring();
  }
  return std::nullopt;
}

Registration RegistrationIn(REGSAM view) {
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
  // The ProgID is shared by both views; the class's library is not.
  const auto clsid = ClassKey(std::wstring(kProgId) + L"\\CLSID");
  // The ProgID lookup uses this program's own view; only the CLSID's library path is looked up in
  // `view`.
  r.classKey = clsid && ClassKey(L"CLSID\\" + *clsid + L"\\InprocServer32", view).has_value();
  // A full token limits the reads above to the machine's classes, so a registration under the
  // user's classes alone is checked apart and reported as unreadClassKey.
  if (win32::HasFullAdministratorToken()) {
    const auto userClsid = ClassKey(std::wstring(kProgId) + L"\\CLSID", 0, true);
    r.unreadClassKey = userClsid && ClassKey(L"CLSID\\" + *userClsid + L"\\InprocServer32", view, true);
  }
  return r;
}

win32::IDTExtensibility2* CreateRegisteredAddin(std::string& why) {
  CLSID clsid{};
  const auto clsidText = ClassKey(std::wstring(kProgId) + L"\\CLSID");
  // Each failure sets `why` and returns null through a comma expression.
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
  // The factory is released whether or not CreateInstance succeeded; the caller owns the returned
  // add-in's reference.
  factory->Release();
  if (FAILED(made)) return why = "its class factory made nothing", nullptr;
  return addin;
}

}  // namespace tarnwick::winhost

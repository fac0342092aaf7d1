// The add-in library Tarnwick on Windows: a COM in-process server for the one class `Connect`,
// with the four standard exports. Registration writes the class and its ProgID among the
// current user's classes and Word's add-in key for the current user, so no administrator is
// needed; with a full administrator token among the machine's classes too.
#include <atomic>
#include <new>

#include "base/Shielded.h"
#include "base/error.h"
#include "host/Connect.h"
#include "host/Registration.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/ComAddin.h"
// After windows.h, which it needs.
#include <olectl.h>

namespace {

using tarnwick::Shielded;
using tarnwick::win32::ComAddin;

HMODULE g_module = nullptr;
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

const tarnwick::win32::ComAddinDefinition& Definition() {
  static const tarnwick::win32::ComAddinDefinition definition{
      [](tarnwick::platform::Machine& machine) -> std::unique_ptr<tarnwick::platform::office::AddinObject> {
        return std::make_unique<tarnwick::Connect>(machine);
      },
      {u"GetImage", u"getPressed", u"GetFunc", u"getFuncForBtn", u"rxIRibbonUI_onLoad"},
      u"rxIRibbonUI_onLoad"};
  return definition;
}

CLSID ConnectClsid() {
  CLSID clsid{};
  const std::wstring text = tarnwick::win32::Wide(tarnwick::kConnectClsid);
  CLSIDFromString(text.c_str(), &clsid);
  return clsid;
}

class ClassFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *object = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The factory is static: counting it would keep the library loaded for nothing.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    ComAddin* addin = nullptr;
    const HRESULT made = Shielded(
        [&]() -> HRESULT {
          try {
            addin = new ComAddin(Definition(), g_objects);
            return S_OK;
          } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
          }
        },
        [] { return E_FAIL; });
    if (FAILED(made)) return made;
    const HRESULT hr = addin->QueryInterface(riid, object);
    addin->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    lock ? ++g_locks : --g_locks;
    return S_OK;
  }
};

ClassFactory g_factory;

std::u16string ModulePath() {
  wchar_t path[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(g_module, path, MAX_PATH * 4);
  return tarnwick::win32::Narrow16(std::wstring_view(path, n));
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualCLSID(clsid, ConnectClsid())) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(riid, object);
}

STDAPI DllCanUnloadNow() { return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() {
  try {
    tarnwick::win32::Win32Registry registry;
    tarnwick::RegisterServer(registry, ModulePath(), tarnwick::win32::HasFullAdministratorToken());
    return S_OK;
  } catch (const tarnwick::PlatformError&) {
    return SELFREG_E_CLASS;
  }
}

STDAPI DllUnregisterServer() {
  try {
    tarnwick::win32::Win32Registry registry;
    tarnwick::UnregisterServer(registry);
    return S_OK;
  } catch (const tarnwick::PlatformError&) {
    return SELFREG_E_CLASS;
  }
}

}  // extern "C"

#pragma once
// The add-in object as Word sees it through COM: the connection interface, the ribbon's
// extensibility interface, and IDispatch answering the ribbon's callbacks by name without regard
// to case. It owns the Windows machine and the portable add-in object, and turns COM's arguments
// and results into the platform's and back.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/office/Office.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/com/ComWordApplication.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"

namespace tarnwick::win32 {

struct ComAddinDefinition {
  std::function<std::unique_ptr<platform::office::AddinObject>(platform::Machine&)> create;
  // The members the ribbon reaches by name, in slot order (their DISPIDs are 1, 2, ...).
  std::vector<std::u16string> callbacks;
  // The one callback whose argument is the ribbon itself rather than a control.
  std::u16string onLoadCallback;
};

class ComAddin final : public IDTExtensibility2, public IRibbonExtensibility {
 public:
  // `liveObjects` counts the objects of the library, for DllCanUnloadNow.
  ComAddin(const ComAddinDefinition& definition, std::atomic<long>& liveObjects);
  ComAddin(const ComAddin&) = delete;
  ComAddin& operator=(const ComAddin&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* error, UINT* argError) override;
  // IDTExtensibility2
  HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* Application, int ConnectMode, IDispatch* AddInInst,
                                         SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnDisconnection(int RemoveMode, SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) override;
  // IRibbonExtensibility
  HRESULT STDMETHODCALLTYPE GetCustomUI(BSTR RibbonID, BSTR* RibbonXml) override;

 private:
  ~ComAddin();
  template <class Step>
  HRESULT Guarded(Step&& step, EXCEPINFO* error = nullptr);

  std::atomic<long> refs_{1};
  std::atomic<long>& liveObjects_;
  ComAddinDefinition definition_;
  Win32Machine machine_;
  // Word's objects as the add-in holds them; kept until the object goes, since the add-in may
  // still hold a pointer to what it was given (the ribbon for its whole life).
  std::vector<std::unique_ptr<ComWordApplication>> applications_;
  std::vector<std::unique_ptr<platform::office::IRibbonUI>> ribbons_;
  std::unique_ptr<platform::office::AddinObject> addin_;
};

}  // namespace tarnwick::win32

/*
 * Presents an add-in definition to Word as one COM object that serves IDTExtensibility2's
 * connection calls, IRibbonExtensibility's GetCustomUI, and IDispatch callbacks whose names come
 * from the definition. Each entry point turns COM arguments into office values, calls the add-in
 * inside Guarded and turns the result back into a VARIANT. Guarded turns every failure into an
 * HRESULT. The ribbon objects Word hands to the load callback are kept for the add-in's life,
 * while control wrappers last only for one Invoke. The object deletes itself when its reference
 * count reaches zero.
 */
#include "platform/win32/com/ComAddin.h"

#include <new>

#include "base/Shielded.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/OlePicture.h"

namespace tarnwick::win32 {

namespace office = platform::office;

namespace {

// A ribbon control: only its Id and Tag are read.
class ComRibbonControl final : public office::IRibbonControl {
 public:
  // Holds its own reference to Word's control; each Id or Tag call reads the property through
  // IDispatch.
  explicit ComRibbonControl(IDispatch* control) : control_(control) {}
  std::u16string Id() const override {
    return CallByName(control_.get(), u"Id", {}, DISPATCH_PROPERTYGET).AsText();
  }
  std::u16string Tag() const override {
    return CallByName(control_.get(), u"Tag", {}, DISPATCH_PROPERTYGET).AsText();
  }

 private:
  ComRef<IDispatch> control_;
};

class ComRibbonUI final : public office::IRibbonUI {
 public:
  // Holds a reference to Word's ribbon object so the add-in can ask for it to be redrawn later.
  explicit ComRibbonUI(IDispatch* ribbon) : ribbon_(ribbon) {}
  void Invalidate() override { CallByName(ribbon_.get(), u"Invalidate", {}, DISPATCH_METHOD); }
  void InvalidateControl(std::u16string_view controlId) override {
    CallByName(ribbon_.get(), u"InvalidateControl", {Var::Text(controlId)}, DISPATCH_METHOD);
  }

 private:
  ComRef<IDispatch> ribbon_;
};

const VARIANT& Deref(const VARIANT& v) {
  // Unwraps one level of a by-reference VARIANT; a null pvarVal leaves the wrapper as it is.
  return v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal ? *v.pvarVal : v;
}

void SetResult(VARIANT* result, const office::Variant& value) {
  if (!result) return;
  // A value of no handled kind leaves the result VT_EMPTY. A BSTR or interface placed here belongs
  // to the caller.
  VariantInit(result);
  if (const auto* b = std::get_if<bool>(&value)) {
    result->vt = VT_BOOL;
    result->boolVal = *b ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (const auto* i = std::get_if<int32_t>(&value)) {
    result->vt = VT_I4;
    result->lVal = *i;
  } else if (const auto* s = std::get_if<std::u16string>(&value)) {
    result->vt = VT_BSTR;
    result->bstrVal =
        SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s->data()), static_cast<UINT>(s->size()));
  } else if (const auto* picture = std::get_if<platform::Picture>(&value)) {
    // Office shows an OLE picture object; an empty picture stays an empty result (no image).
    ComRef<IPictureDisp> disp = PictureDispOf(*picture);
    if (disp) {
      result->vt = VT_DISPATCH;
      result->pdispVal = disp.get();
      // ComRef drops its own reference when it goes out of scope, so the result needs one of its
      // own.
      result->pdispVal->AddRef();
    }
  }
}

}  // namespace

ComAddin::ComAddin(const ComAddinDefinition& definition, std::atomic<long>& liveObjects)
    : liveObjects_(liveObjects),
      definition_(definition),
      machine_(false),
      addin_(definition.create(machine_.machine())) {
  // The shared counter goes up once for each object and comes down in the destructor.
  ++liveObjects_;
}

ComAddin::~ComAddin() {
  addin_.reset();  // before the objects of Word it may still point at
  --liveObjects_;
}

template <class Step>
HRESULT ComAddin::Guarded(Step&& step, EXCEPINFO* error) {
  // No exception may cross into Word, not even one raised while a failure is being reported.
  return Shielded(
      [&]() -> HRESULT {
        try {
          return step();
        } catch (const PlatformError& e) {
          if (e.code() == office::kErrNoSuchMember) return DISP_E_MEMBERNOTFOUND;
          if (error) {
            *error = EXCEPINFO{};
            // A negative code already has the HRESULT failure bit set and is passed through as it
            // is; any other code becomes E_FAIL.
            error->scode = e.code() < 0 ? e.code() : E_FAIL;
            const std::wstring text = Wide(FromUtf8(e.what()));
            error->bstrDescription = SysAllocString(text.c_str());
            return DISP_E_EXCEPTION;
          }
          return e.code() < 0 ? e.code() : E_FAIL;
        } catch (const std::bad_alloc&) {
          return E_OUTOFMEMORY;
        }
      },
      [] { return E_UNEXPECTED; });
}

HRESULT ComAddin::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  // IUnknown and IDispatch give the IDTExtensibility2 pointer, so every query for IUnknown returns
  // the same pointer.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
      IsEqualIID(riid, kIID_IDTExtensibility2)) {
    *object = static_cast<IDTExtensibility2*>(this);
  } else if (IsEqualIID(riid, kIID_IRibbonExtensibility)) {
    *object = static_cast<IRibbonExtensibility*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG ComAddin::AddRef() { return static_cast<ULONG>(++refs_); }

ULONG ComAddin::Release() {
  // The count left is taken from the decrement itself, because the object may be gone by the time
  // it is returned.
  const long left = --refs_;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT ComAddin::GetTypeInfoCount(UINT* count) {
  // No type information is offered, so callers must look names up through GetIDsOfNames.
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT ComAddin::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT ComAddin::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  // Only the member's own name (the first) is looked up; the callbacks take no named arguments.
  const std::u16string name = Narrow16(names[0]);
  // DISPIDs are 1-based indexes into callbacks, matched without regard to case. With callbacks
  // {"OnLoad", "GetLabel"}, "getlabel" gets 2; with duplicates, the last match wins.
  for (size_t k = 0; k < definition_.callbacks.size(); ++k) {
    if (EqualsNoCase(name, definition_.callbacks[k])) ids[0] = static_cast<DISPID>(k + 1);
  }
  // When more than one name is passed, the result is DISP_E_UNKNOWNNAME even though ids[0] may
  // have been found.
  if (ids[0] == DISPID_UNKNOWN || count > 1) hr = DISP_E_UNKNOWNNAME;
  return hr;
}

HRESULT ComAddin::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* error, UINT* argError) {
  // This accepts the 1-based range that GetIDsOfNames hands out.
  if (id < 1 || static_cast<size_t>(id) > definition_.callbacks.size()) return DISP_E_MEMBERNOTFOUND;
  if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
  if (params && params->cNamedArgs > 0) return DISP_E_NONAMEDARGS;
  const std::u16string& name = definition_.callbacks[static_cast<size_t>(id - 1)];
  return Guarded(
      [&]() -> HRESULT {
        std::vector<std::unique_ptr<office::IRibbonControl>> controls;
        std::vector<office::Variant> args;
        const UINT n = params ? params->cArgs : 0;
        for (UINT i = 0; i < n; ++i) {
          const VARIANT& v = Deref(params->rgvarg[n - 1 - i]);  // IDispatch passes them last to first
          const VARTYPE type = static_cast<VARTYPE>(v.vt & ~VT_BYREF);
          if (type == VT_DISPATCH || type == VT_UNKNOWN) {
            IDispatch* object = Var(v).AsObject();
            if (!object) {
              args.emplace_back();
            } else if (EqualsNoCase(name, definition_.onLoadCallback)) {
              ribbons_.push_back(std::make_unique<ComRibbonUI>(object));
              args.emplace_back(ribbons_.back().get());
            } else {
              controls.push_back(std::make_unique<ComRibbonControl>(object));
              args.emplace_back(controls.back().get());
            }
          } else if (type == VT_BOOL) {
            args.emplace_back(Var(v).AsBool());
          } else if (type == VT_BSTR) {
            args.emplace_back(Var(v).AsText());
          } else if (type == VT_EMPTY || type == VT_NULL || type == VT_ERROR) {
            args.emplace_back();
          } else {
            try {
              // Any other type is converted to an integer, and a failure reports the argument's
              // position in IDispatch's last-to-first order.
              args.emplace_back(Var(v).AsInt());
            } catch (const PlatformError&) {
              if (argError) *argError = n - 1 - i;
              return DISP_E_TYPEMISMATCH;
            }
          }
        }
        // The control pointers in args stay valid until this lambda returns.
        SetResult(result, addin_->Invoke(name, args));
        return S_OK;
      },
      error);
}

HRESULT ComAddin::OnConnection(IDispatch* Application, int ConnectMode, IDispatch*, SAFEARRAY**) {
  if (!Application) return E_POINTER;
  return Guarded([&] {
    // The adapter is given the machine's canvas and stays in applications_ after disconnection.
    applications_.push_back(std::make_unique<ComWordApplication>(Application, &machine_.machine().canvas));
    addin_->OnConnection(*applications_.back(), ConnectMode);
    return S_OK;
  });
}

HRESULT ComAddin::OnDisconnection(int RemoveMode, SAFEARRAY**) {
  return Guarded([&] {
    // The add-in is told first, while Word's Application is still held.
    addin_->OnDisconnection(RemoveMode);
    // Word's Application is released here; the adapter stays for pointers the add-in kept.
    for (auto& app : applications_) app->Release();
    return S_OK;
  });
}

HRESULT ComAddin::OnAddInsUpdate(SAFEARRAY**) {
  return Guarded([&] {
    addin_->OnAddInsUpdate();
    return S_OK;
  });
}

HRESULT ComAddin::OnStartupComplete(SAFEARRAY**) {
  return Guarded([&] {
    addin_->OnStartupComplete();
    return S_OK;
  });
}

HRESULT ComAddin::OnBeginShutdown(SAFEARRAY**) {
  return Guarded([&] {
    addin_->OnBeginShutdown();
    return S_OK;
  });
}

HRESULT ComAddin::GetCustomUI(BSTR RibbonID, BSTR* RibbonXml) {
  if (!RibbonXml) return E_POINTER;
  *RibbonXml = nullptr;
  return Guarded([&] {
    const std::u16string id =
        RibbonID ? std::u16string(reinterpret_cast<const char16_t*>(RibbonID), SysStringLen(RibbonID)) : u"";
    const std::u16string xml = addin_->GetCustomUI(id);
    *RibbonXml =
        SysAllocStringLen(reinterpret_cast<const OLECHAR*>(xml.data()), static_cast<UINT>(xml.size()));
    // A null result from SysAllocStringLen means the allocation failed.
    return *RibbonXml ? S_OK : E_OUTOFMEMORY;
  });
}

}  // namespace tarnwick::win32

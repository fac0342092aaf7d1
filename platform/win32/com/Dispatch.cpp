/*
 * Late-bound IDispatch calls and the values they carry. Var builds VARIANTs for arguments and
 * converts results back. InvokeId runs one Invoke by DISPID: it drops trailing missing optionals,
 * reverses the arguments and turns any failure into a PlatformError through ThrowCallError.
 * DispIdCache::Lookup resolves a member name once per interface IID, which InterfaceOf reads from
 * the object's type info, while CallByName resolves the name again on every call.
 */
#include "platform/win32/com/Dispatch.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/office/Office.h"
#include "platform/win32/WinText.h"

namespace tarnwick::win32 {

// Unknown members map to kErrNoSuchMember and mismatches to kErrTypeMismatch. For
// DISP_E_EXCEPTION, a nonzero wCode from the server is the error number, otherwise a nonzero scode
// replaces hr. A failing FACILITY_CONTROL HRESULT keeps only its low 16 bits, so 0x800A1066
// becomes 4198; any other HRESULT is passed whole.
void ThrowCallError(HRESULT hr, const EXCEPINFO* error, std::u16string_view name) {
  if (hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND) {
    throw PlatformError(platform::office::kErrNoSuchMember, "no member " + ToUtf8(name));
  }
  if (hr == DISP_E_TYPEMISMATCH) throw PlatformError(kErrTypeMismatch, "type mismatch in " + ToUtf8(name));
  std::string message = "call of " + ToUtf8(name) + " failed";
  // error is null when a name lookup fails, so only Invoke failures can add the server's
  // description.
  if (hr == DISP_E_EXCEPTION && error) {
    if (error->bstrDescription) {
      message += ": " + ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(error->bstrDescription),
                                                   SysStringLen(error->bstrDescription)));
    }
    if (error->wCode) throw PlatformError(error->wCode, message);
    if (error->scode) hr = error->scode;
  }
  if (HRESULT_FACILITY(hr) == FACILITY_CONTROL && (hr & 0x80000000)) {
    throw PlatformError(static_cast<int32_t>(HRESULT_CODE(hr)), message);
  }
  throw PlatformError(static_cast<int32_t>(hr), message);
}

namespace {

// What a server says about its failure; its strings are freed however the call ends.
struct ExcepInfo {
  EXCEPINFO info{};
  ExcepInfo() = default;
  ExcepInfo(const ExcepInfo&) = delete;
  ExcepInfo& operator=(const ExcepInfo&) = delete;
  // Runs when ThrowCallError unwinds out of InvokeId too, so the server's strings never leak.
  ~ExcepInfo() {
    if (info.bstrSource) SysFreeString(info.bstrSource);
    if (info.bstrDescription) SysFreeString(info.bstrDescription);
    if (info.bstrHelpFile) SysFreeString(info.bstrHelpFile);
  }
};

Var Convert(const VARIANT& from, VARTYPE type) {
  Var out;
  // VARIANT_ALPHABOOL makes booleans convert to the text "True" or "False" rather than "-1" or
  // "0".
  const HRESULT hr = VariantChangeType(out.get(), const_cast<VARIANT*>(&from), VARIANT_ALPHABOOL, type);
  if (FAILED(hr)) throw PlatformError(kErrTypeMismatch, "type mismatch");
  return out;
}

}  // namespace

Var Var::Text(std::u16string_view text) {
  Var v;
  v.v_.vt = VT_BSTR;
  v.v_.bstrVal =
      SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  return v;
}

Var Var::Bool(bool value) {
  Var v;
  v.v_.vt = VT_BOOL;
  v.v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

Var Var::Int(int32_t value) {
  Var v;
  v.v_.vt = VT_I4;
  v.v_.lVal = value;
  return v;
}

Var Var::Float(float value) {
  Var v;
  v.v_.vt = VT_R4;
  v.v_.fltVal = value;
  return v;
}

// AddRef gives the Var its own reference, leaving the caller's untouched.
Var Var::Object(IDispatch* object) {
  Var v;
  v.v_.vt = VT_DISPATCH;
  v.v_.pdispVal = object;
  if (object) object->AddRef();
  return v;
}

Var Var::Missing() {
  Var v;
  v.v_.vt = VT_ERROR;
  v.v_.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

// Word writes into target during the call, so the LONG must outlive the Invoke that carries this
// Var.
Var Var::IntRef(LONG* target) {
  Var v;
  v.v_.vt = VT_BYREF | VT_I4;
  v.v_.plVal = target;
  return v;
}

std::u16string Var::AsText() const {
  const Var s = Convert(v_, VT_BSTR);
  const BSTR b = s.ref().bstrVal;
  return b ? std::u16string(reinterpret_cast<const char16_t*>(b), SysStringLen(b)) : u"";
}

int32_t Var::AsInt() const { return Convert(v_, VT_I4).ref().lVal; }
float Var::AsFloat() const { return Convert(v_, VT_R4).ref().fltVal; }
bool Var::AsBool() const { return Convert(v_, VT_BOOL).ref().boolVal != VARIANT_FALSE; }

// Returns a reference the caller owns, or null for Empty or Null. One level of by-reference
// VARIANT is unwrapped first.
IDispatch* Var::AsObject() const {
  const VARIANT* v = &v_;
  if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) v = v->pvarVal;
  IDispatch* object = nullptr;
  if (v->vt == VT_DISPATCH)
    object = v->pdispVal;
  else if (v->vt == (VT_BYREF | VT_DISPATCH) && v->ppdispVal)
    object = *v->ppdispVal;
  else if (v->vt == VT_EMPTY || v->vt == VT_NULL)
    return nullptr;
  else if (v->vt == VT_UNKNOWN && v->punkVal) {
    // QueryInterface already adds the reference, so this branch returns before the AddRef below.
    if (FAILED(v->punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object))))
      object = nullptr;
    if (!object) throw PlatformError(kErrTypeMismatch, "an object was expected");
    return object;
  } else {
    throw PlatformError(kErrTypeMismatch, "an object was expected");
  }
  if (object) object->AddRef();
  return object;
}

Var InvokeId(IDispatch* object, DISPID id, std::u16string_view name, const std::vector<Var>& args,
             WORD flags) {
  if (!object) throw PlatformError(kErrObjectNotSet, "object variable not set calling " + ToUtf8(name));
  // Trailing optional arguments left out are not passed at all, as a script's call leaves them.
  size_t count = args.size();
  // A property put keeps a missing last argument, because that argument is the value being put.
  // For a method, {1, Missing, Missing} is sent as one argument.
  while (count > 0 && args[count - 1].ref().vt == VT_ERROR &&
         args[count - 1].ref().scode == DISP_E_PARAMNOTFOUND && !(flags & DISPATCH_PROPERTYPUT)) {
    --count;
  }
  // IDispatch takes its arguments last to first.
  std::vector<VARIANT> reversed(count);
  // The copies are shallow: args keeps ownership, and reversed is never cleared. {a, b} becomes
  // rgvarg {b, a}.
  for (size_t i = 0; i < count; ++i) reversed[count - 1 - i] = args[i].ref();
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(count), 0};
  // IDispatch requires the value of a property put to be named DISPID_PROPERTYPUT.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  Var result;
  ExcepInfo error;
  const HRESULT hr =
      object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result.get(), &error.info, nullptr);
  if (FAILED(hr)) ThrowCallError(hr, &error.info, name);
  return result;
}

// Yields nullopt when the object gives no type info. The interface's name is read only when named
// is set.
std::optional<InterfaceId> InterfaceOf(IDispatch* object, bool named) {
  UINT count = 0;
  if (!object || FAILED(object->GetTypeInfoCount(&count)) || count == 0) return std::nullopt;
  ComRef<ITypeInfo> info;
  if (FAILED(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.out())) || !info) return std::nullopt;
  TYPEATTR* attr = nullptr;
  if (FAILED(info->GetTypeAttr(&attr)) || !attr) return std::nullopt;
  InterfaceId id;
  id.iid = attr->guid;
  info->ReleaseTypeAttr(attr);
  BSTR name = nullptr;
  if (named && SUCCEEDED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)) && name) {
    id.name.assign(reinterpret_cast<const char16_t*>(name), SysStringLen(name));
    SysFreeString(name);
  }
  return id;
}

// Caches only when iface is given. The key is the IID's raw bytes plus the member name, so every
// object of one interface shares its DISPIDs. Failed lookups are never cached and are retried on
// the next call.
DISPID DispIdCache::Lookup(IDispatch* object, const InterfaceId* iface, std::u16string_view member) {
  if (!object) throw PlatformError(kErrObjectNotSet, "object variable not set calling " + ToUtf8(member));
  std::optional<std::pair<std::string, std::u16string>> key;
  if (iface) {
    key.emplace(std::string(reinterpret_cast<const char*>(&iface->iid), sizeof iface->iid), member);
    if (const auto it = ids_.find(*key); it != ids_.end()) return it->second;
  }
  std::wstring wide = Wide(member);
  LPOLESTR names[] = {wide.data()};
  DISPID id = 0;
  const HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) ThrowCallError(hr, nullptr, member);
  if (key) ids_.emplace(std::move(*key), id);
  return id;
}

// Resolves the name on every call, for objects whose interface is unknown or called only once.
Var CallByName(IDispatch* object, std::u16string_view name, const std::vector<Var>& args, WORD flags) {
  if (!object) throw PlatformError(kErrObjectNotSet, "object variable not set calling " + ToUtf8(name));
  std::wstring wide = Wide(name);
  LPOLESTR names[] = {wide.data()};
  DISPID id = 0;
  const HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) ThrowCallError(hr, nullptr, name);
  return InvokeId(object, id, name, args, flags);
}

// The value is both the only argument and the named put value, so it is never trimmed as missing.
void PutByName(IDispatch* object, std::u16string_view name, const Var& value) {
  CallByName(object, name, {value}, DISPATCH_PROPERTYPUT);
}

}  // namespace tarnwick::win32

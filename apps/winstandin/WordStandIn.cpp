#include "apps/winstandin/WordStandIn.h"

#include <ocidl.h>
#include <olectl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "platform/canvas/PackedDib.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/win32/com/OlePicture.h"
#include "platform/wordmodel/SimCommandBars.h"
#include "platform/wordmodel/SimRange.h"
#include "platform/wordmodel/SimSelection.h"
#include "platform/wordmodel/SimShapes.h"
#include "platform/wordmodel/SimTemplate.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::standin {

namespace pw = platform::word;
namespace sw = sim::word;
using win32::Var;

namespace {

// The number of Objects alive: raised in Object's constructor and lowered when an Object's last
// reference goes; LiveObjects reads it.
std::atomic<long> g_live{0};
// Raised on every GetIDsOfNames call, whether or not the name is found; NameLookups reads it.
std::atomic<long> g_lookups{0};
// Sinks held across all connection points: raised in Advise and lowered in Unadvise and Close;
// AdvisedSinks reads it.
std::atomic<long> g_sinks{0};

// The stand-in's own interface, through which it recognises its objects passed back as arguments.
constexpr GUID kIID_StandInObject = {
    0x6d1f0e3a, 0x41c7, 0x4b52, {0x9a, 0x0e, 0x27, 0x5c, 0x3b, 0x81, 0xd4, 0x10}};
// The event interface that a sink of the Application's events must answer in Advise, and that
// FindConnectionPoint matches against.
constexpr GUID kApplicationEvents4 = {
    0x00020A01, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// The event interface that a sink of a command bar control's Click must answer in Advise.
constexpr GUID kCommandBarButtonEvents = {
    0x000C0351, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// kGet answers only a property get, kGetPut answers a get or a put, and kMethod answers only a
// method call; Invoke refuses any other call kind with DISP_E_MEMBERNOTFOUND.
enum class Kind { kGet, kGetPut, kMethod };

// name only documents the parameter. optional lets Invoke pass null when the argument is left out.
// byRef makes Invoke refuse an argument passed by value.
struct Param {
  const char* name;
  bool optional = false;
  bool byRef = false;
};
// These shorthands cover the three kinds the tables use; none of them makes a parameter both
// optional and by reference.
constexpr Param Req(const char* name) { return {name, false, false}; }
constexpr Param Opt(const char* name) { return {name, true, false}; }
constexpr Param Ref(const char* name) { return {name, false, true}; }

class Object;

// The arguments of one call in their positional order; a missing optional one is null.
class Args {
 public:
  // Holds one pointer per declared parameter, in declared order, each pointing into the caller's
  // DISPPARAMS; a slot is null where the caller left an optional argument out.
  explicit Args(std::vector<VARIANT*> args) : args_(std::move(args)) {}
  // False both past the end and for a left-out argument, so the overloads with a default cover
  // both cases alike.
  bool Has(size_t i) const { return i < args_.size() && args_[i]; }
  // The readers without a default dereference the slot, so they are called only for required
  // arguments or after Has has confirmed the argument is there.
  int32_t Int(size_t i) const { return Var(*args_.at(i)).AsInt(); }
  int32_t Int(size_t i, int32_t otherwise) const { return Has(i) ? Int(i) : otherwise; }
  bool Bool(size_t i) const { return Var(*args_.at(i)).AsBool(); }
  bool Bool(size_t i, bool otherwise) const { return Has(i) ? Bool(i) : otherwise; }
  float Float(size_t i) const { return Var(*args_.at(i)).AsFloat(); }
  std::u16string Text(size_t i) const { return Var(*args_.at(i)).AsText(); }
  // True for a string passed directly, by reference, or inside a by-reference Variant. The Item
  // members use it to tell a name from a numeric index.
  bool IsText(size_t i) const {
    const VARIANT* v = args_.at(i);
    if (v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
    return (v->vt & ~VT_BYREF) == VT_BSTR;
  }
  // Only a Long variable passed by reference is accepted, because the callee writes its result
  // back through this pointer into the caller's variable, as GetPoint does.
  LONG* IntRef(size_t i) const {
    VARIANT* v = args_.at(i);
    if (v->vt != (VT_BYREF | VT_I4)) throw PlatformError(kErrTypeMismatch, "a Long variable was expected");
    return v->plVal;
  }
  template <class T>
  std::shared_ptr<T> Native(size_t i) const;

 private:
  std::vector<VARIANT*> args_;
};

// One entry of an object's table; its position in members fixes its DISPID. get serves property
// reads and method calls, and put is set only for kGetPut properties.
struct Member {
  std::u16string name;
  Kind kind;
  std::vector<Param> params;
  std::function<Var(const Args&)> get;
  std::function<void(const Args&, const Var&)> put;
};

class ConnectionPoint;

// The type information of one of Word's interfaces, as far as a client reads it to tell objects
// apart: its name and IID. Word's DISPIDs are per interface, and so are the stand-in's.
class TypeInfo final : public ITypeInfo {
 public:
  // The IID depends on the name alone, so every TypeInfo for one class answers the same IID and
  // classes with different names answer different IIDs. The hash's low 32 bits go to Data1, the
  // next 16 bits to Data2 and the top 16 bits to Data3; the last eight bytes are the same for
  // every class.
  explicit TypeInfo(const char* name) : name_(name) {
    // A stable IID per name (FNV-1a), in the family of Word's own.
    uint64_t h = 1469598103934665603ull;
    // FNV-1a, one byte at a time: the byte is xored in, then the result is multiplied by the
    // prime, wrapping modulo 2^64.
    for (const char* c = name; *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    iid_ = {static_cast<DWORD>(h),
            static_cast<WORD>(h >> 32),
            static_cast<WORD>(h >> 48),
            {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ITypeInfo)) {
      *object = static_cast<ITypeInfo*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // refs_ starts at 1, so the pointer GetTypeInfo hands out already carries its one reference and
  // the caller's Release frees it.
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const long left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  // Fills only what a client reads to tell objects apart: the IID and the dispatch type kind;
  // every other field is zero. The struct is freed by ReleaseTypeAttr, so a caller must hand the
  // same pointer back.
  HRESULT STDMETHODCALLTYPE GetTypeAttr(TYPEATTR** attr) override {
    if (!attr) return E_POINTER;
    *attr = new TYPEATTR{};
    (*attr)->guid = iid_;
    (*attr)->typekind = TKIND_DISPATCH;
    (*attr)->memidConstructor = MEMBERID_NIL;
    (*attr)->memidDestructor = MEMBERID_NIL;
    return S_OK;
  }
  void STDMETHODCALLTYPE ReleaseTypeAttr(TYPEATTR* attr) override { delete attr; }
  HRESULT STDMETHODCALLTYPE GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* help,
                                             BSTR* helpFile) override {
    // Only the type's own documentation (MEMBERID_NIL) is known, and its name is the class name
    // the Object was made with.
    if (id != MEMBERID_NIL) return TYPE_E_ELEMENTNOTFOUND;
    if (name) *name = SysAllocString(win32::Wide(FromUtf8(name_)).c_str());
    if (doc) *doc = nullptr;
    if (help) *help = 0;
    if (helpFile) *helpFile = nullptr;
    return S_OK;
  }
  // The rest of ITypeInfo is not served, so member descriptions are unavailable and a client
  // learns members only through GetIDsOfNames.
  HRESULT STDMETHODCALLTYPE GetTypeComp(ITypeComp**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFuncDesc(UINT, FUNCDESC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVarDesc(UINT, VARDESC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNames(MEMBERID, BSTR*, UINT, UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRefTypeOfImplType(UINT, HREFTYPE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetImplTypeFlags(UINT, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(LPOLESTR*, UINT, MEMBERID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(PVOID, MEMBERID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetRefTypeInfo(HREFTYPE, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddressOfMember(MEMBERID, INVOKEKIND, PVOID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, PVOID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMops(MEMBERID, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetContainingTypeLib(ITypeLib**, UINT*) override { return E_NOTIMPL; }
  void STDMETHODCALLTYPE ReleaseFuncDesc(FUNCDESC*) override {}
  void STDMETHODCALLTYPE ReleaseVarDesc(VARDESC*) override {}

 private:
  // Private, so a TypeInfo ends only through Release.
  ~TypeInfo() = default;
  long refs_ = 1;
  // Not owned: every class name passed in is a string literal of a Make function.
  const char* name_;
  GUID iid_{};
};

// One of Word's objects: a member table over a native object of the simulation.
class Object final : public IDispatch, public IConnectionPointContainer {
 public:
  // The reference created here is the one a Make function hands to Take, or the one
  // CreateApplication returns to its caller.
  Object(std::shared_ptr<void> native, const char* className)
      : native_(std::move(native)), className_(className) {
    ++g_live;
  }
  // Filled by a Table right after construction. Because position decides the DISPID, members
  // appended later, like UndoRecord, leave the earlier DISPIDs unchanged.
  std::vector<Member> members;
  // Set only on objects that raise events; whether it is set also decides whether QueryInterface
  // answers IConnectionPointContainer.
  std::shared_ptr<ConnectionPoint> events;  // for objects that raise events

  // The wrapped simulated object, with its type erased; Args::Native casts it back to the type the
  // member expects.
  const std::shared_ptr<void>& native() const { return native_; }
  const char* className() const { return className_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Asking for kIID_StandInObject yields this same IDispatch pointer, which Native then treats
    // as an Object; an object from another server fails this query.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, kIID_StandInObject)) {
      *object = static_cast<IDispatch*>(this);
    } else if (IsEqualIID(riid, IID_IConnectionPointContainer) && events) {
      *object = static_cast<IConnectionPointContainer*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const long left = --refs_;
    if (left == 0) {
      --g_live;
      delete this;
    }
    return static_cast<ULONG>(left);
  }
  // Reports one type info; GetTypeInfo builds it from the class name.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 1;
    return S_OK;
  }
  // Each call allocates a new TypeInfo, and its single reference goes to the caller.
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    *info = new TypeInfo(className_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    // Counted before any check, so lookups that fail count as well.
    ++g_lookups;
    // Named arguments would arrive as extra names after the member's own name, so any such lookup
    // is refused.
    if (count != 1) return DISP_E_UNKNOWNNAME;  // no named arguments are used
    const std::u16string name = win32::Narrow16(names[0]);
    for (size_t i = 0; i < members.size(); ++i) {
      // Names match without regard to case, as Word's names do; if two entries had the same name,
      // the first would win.
      if (EqualsNoCase(name, members[i].name)) {
        // Word's DISPIDs are not 1, 2, 3: a spread keeps a DISPID of another class from working.
        ids[0] = static_cast<DISPID>(0x100 * (i + 1) + 7);
        return S_OK;
      }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* error, UINT* argError) override;
  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

 private:
  ~Object();
  long refs_ = 1;
  std::shared_ptr<void> native_;
  const char* className_;
};

HRESULT Object::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* error, UINT* argError) {
  // This reverses the spread. For 0x207, (0x207 - 7) / 0x100 - 1 = 1, so the call goes to member
  // 1. An id below 0x107, or one whose low byte is not 7, names no member.
  if (id < 0x107 || (id - 7) % 0x100 != 0) return DISP_E_MEMBERNOTFOUND;
  const size_t index = static_cast<size_t>((id - 7) / 0x100 - 1);
  if (index >= members.size()) return DISP_E_MEMBERNOTFOUND;
  const Member& member = members[index];
  // A call carrying DISPATCH_PROPERTYPUT is a put, whatever flags come with it. Otherwise a method
  // needs DISPATCH_METHOD and a property needs DISPATCH_PROPERTYGET; a call carrying both of those
  // flags passes either check.
  const bool put = flags & DISPATCH_PROPERTYPUT;
  if (put && member.kind != Kind::kGetPut) return DISP_E_MEMBERNOTFOUND;
  if (!put && member.kind == Kind::kMethod && !(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  if (!put && member.kind != Kind::kMethod && !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
  // A call with no arguments must still pass a DISPPARAMS.
  if (!params) return E_INVALIDARG;
  UINT count = params->cArgs;
  VARIANT* value = nullptr;
  // A put carries its value as the single named argument DISPID_PROPERTYPUT at rgvarg[0]. That
  // argument is taken off the count, so only positional arguments remain.
  if (put) {
    if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT || count < 1) {
      return DISP_E_PARAMNOTFOUND;
    }
    value = &params->rgvarg[0];
    --count;
  } else if (params->cNamedArgs != 0) {
    return DISP_E_NONAMEDARGS;
  }
  // More arguments than declared is an error; fewer leaves the remaining slots null, and the loop
  // below checks them.
  if (count > member.params.size()) return DISP_E_BADPARAMCOUNT;
  std::vector<VARIANT*> args(member.params.size(), nullptr);
  // The offset skips the put value at rgvarg[0].
  const UINT offset = put ? 1 : 0;
  for (UINT i = 0; i < count; ++i) {
    // DISPPARAMS lists arguments from last to first. With three arguments and no put, args[0]
    // comes from rgvarg[2] and args[2] from rgvarg[0].
    VARIANT* v = &params->rgvarg[offset + count - 1 - i];  // last to first
    // A client leaves an optional argument out by passing VT_ERROR with DISP_E_PARAMNOTFOUND; that
    // slot stays null, just as if nothing had been passed there.
    const bool missing = v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND;
    if (!missing) args[i] = v;
  }
  for (size_t i = 0; i < member.params.size(); ++i) {
    const Param& p = member.params[i];
    // argError reports the declared position of the first required argument that is missing,
    // counted from the first parameter.
    if (!args[i] && !p.optional) {
      if (argError) *argError = static_cast<UINT>(i);
      return DISP_E_PARAMNOTFOUND;
    }
    // A by-reference parameter given by value could not carry a result back, so it is refused
    // before the member runs.
    if (args[i] && p.byRef && !(args[i]->vt & VT_BYREF)) {
      if (argError) *argError = static_cast<UINT>(i);
      return DISP_E_TYPEMISMATCH;
    }
  }
  // Only a PlatformError thrown by a member, or by the Args readers it calls, is turned into a COM
  // exception here.
  try {
    const Args a(std::move(args));
    if (put) {
      member.put(a, Var(*value));
    } else {
      // A member with no result yields an empty Var, and the Var is copied out only when the
      // caller passed somewhere to put it.
      Var out = member.get(a);
      if (result) VariantCopy(result, out.get());
    }
    return S_OK;
  } catch (const PlatformError& e) {
    if (error) {
      *error = EXCEPINFO{};
      const std::wstring text = win32::Wide(FromUtf8(e.what()));
      error->bstrSource = SysAllocString(L"Microsoft Word");
      error->bstrDescription = SysAllocString(text.c_str());
      // A positive code up to 0xFFFF becomes a FACILITY_CONTROL error HRESULT, as a VB run-time
      // error number would; for example, 13 becomes 0x800A000D. A negative code is taken to be an
      // HRESULT already, and anything else becomes E_FAIL.
      error->scode = e.code() > 0 && e.code() <= 0xFFFF
                         ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, e.code())
                         : (e.code() < 0 ? e.code() : E_FAIL);
    }
    return DISP_E_EXCEPTION;
  }
}

template <class T>
std::shared_ptr<T> Args::Native(size_t i) const {
  const Var v(*args_.at(i));
  // The reference released right after the query is the one the code takes from AsObject; the
  // argument itself stays held by the caller's VARIANT.
  IDispatch* object = v.AsObject();
  if (!object) throw PlatformError(kErrObjectRequired, "an object was expected");
  Object* standIn = nullptr;
  // Succeeds only for this file's Object, which answers the private IID with itself.
  const HRESULT hr = object->QueryInterface(kIID_StandInObject, reinterpret_cast<void**>(&standIn));
  object->Release();
  if (FAILED(hr)) throw PlatformError(kErrTypeMismatch, "an object of another application was passed");
  // Precondition: the Object passed must wrap a T. static_pointer_cast from void checks nothing,
  // so each member must ask for the type it really wraps.
  auto native = std::static_pointer_cast<T>(standIn->native());
  // The Object stays held by the caller's argument for the whole call, and the native shared_ptr
  // taken from it keeps the simulated object alive after this Release.
  standIn->Release();
  if (!native) throw PlatformError(kErrTypeMismatch, "an object of another kind was passed");
  return native;
}

// One outgoing event interface of an Object. It keeps the advised sinks by cookie and calls each
// of them with Invoke when the simulation raises the event. onFirst and onNone let the owner hook
// the simulation's handler only while someone is listening.
class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IConnectionPointContainer* owner, const GUID& iid) : owner_(owner), iid_(iid) {}
  // Called when the first sink is advised and when the last one goes.
  std::function<void()> onFirst, onNone;

  // Runs over a copy of the map taken before the first call. Each sink gets an extra reference for
  // the length of its own call, and a sink's result and errors are ignored.
  void Fire(DISPID id, std::vector<VARIANT> argsLastToFirst) {
    // The arguments arrive already ordered last to first, as DISPPARAMS expects, and none of them
    // is named.
    DISPPARAMS params{argsLastToFirst.data(), nullptr, static_cast<UINT>(argsLastToFirst.size()), 0};
    const auto sinks = sinks_;
    for (const auto& [cookie, sink] : sinks) {
      sink->AddRef();
      sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
      sink->Release();
    }
  }
  // Releases every sink at once and calls onNone only when at least one sink was advised, so the
  // simulation's handler is removed only after onFirst has added it.
  void Close() {
    const bool any = !sinks_.empty();
    for (auto& [cookie, sink] : sinks_) {
      sink->Release();
      --g_sinks;
    }
    sinks_.clear();
    if (any && onNone) onNone();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
      *object = static_cast<IConnectionPoint*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives as long as its object, which holds it.
  ULONG STDMETHODCALLTYPE AddRef() override { return owner_->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return owner_->Release(); }
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
    *iid = iid_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** owner) override {
    *owner = owner_;
    owner_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    if (!sink || !cookie) return E_POINTER;
    // Advise asks the sink for the event interface's own IID and keeps that pointer, so a sink
    // that answers only IDispatch is refused with CONNECT_E_CANNOTCONNECT.
    IDispatch* dispatch = nullptr;
    // A sink must answer the event interface itself, as Word asks for it.
    if (FAILED(sink->QueryInterface(iid_, reinterpret_cast<void**>(&dispatch))))
      return CONNECT_E_CANNOTCONNECT;
    *cookie = next_++;
    sinks_[*cookie] = dispatch;
    ++g_sinks;
    // Only the first sink hooks the simulation; later sinks share the same handler.
    if (sinks_.size() == 1 && onFirst) onFirst();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    const auto it = sinks_.find(cookie);
    if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
    it->second->Release();
    --g_sinks;
    sinks_.erase(it);
    // The handler is unhooked only when the last sink goes, and Close does the same if sinks
    // remain when the object ends.
    if (sinks_.empty() && onNone) onNone();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

 private:
  IConnectionPointContainer* owner_;
  GUID iid_;
  std::map<DWORD, IDispatch*> sinks_;
  DWORD next_ = 1;
};

Object::~Object() {
  // Sinks still advised when the object goes are let go, and the simulation's handler with them.
  if (events) events->Close();
}

// The only connection point found is the one for the interface the Object's events were made for;
// any other IID, or an object without events, gets CONNECT_E_NOCONNECTION.
HRESULT Object::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  IID iid{};
  if (!events || FAILED(events->GetConnectionInterface(&iid)) || !IsEqualIID(iid, riid))
    return CONNECT_E_NOCONNECTION;
  *point = events.get();
  events->AddRef();
  return S_OK;
}

// ---- building the member tables

Var ToVar(int32_t v) { return Var::Int(v); }
// These overloads pick the Var's kind from the C++ type a getter returns; Table::Prop and
// Table::Get rely on them to map each getter's type to a Variant type.
Var ToVar(float v) { return Var::Float(v); }
Var ToVar(bool v) { return Var::Bool(v); }
Var ToVar(const std::u16string& v) { return Var::Text(v); }
// The reverse direction, for a value assigned to a property, converting into the getter's type R
// before Prop casts it to the setter's parameter type.
template <class T>
T FromVar(const Var& v) {
  if constexpr (std::is_same_v<T, int32_t>) return v.AsInt();
  if constexpr (std::is_same_v<T, float>) return v.AsFloat();
  if constexpr (std::is_same_v<T, bool>) return v.AsBool();
  if constexpr (std::is_same_v<T, std::u16string>) return v.AsText();
}

// Appends members to an Object in call order. Because a DISPID comes from the position, the order
// of the calls in each Make function fixes every member's DISPID within its class.
class Table {
 public:
  Table(Object* object) : o_(object) {}
  template <class F>
  Table& Get(std::u16string name, F get, std::vector<Param> params = {}) {
    o_->members.push_back({std::move(name), Kind::kGet, std::move(params), Wrap(get), nullptr});
    return *this;
  }
  template <class F, class P>
  Table& Prop(std::u16string name, F get, P put) {
    // The put ignores any arguments, so a property that can be written takes no index.
    o_->members.push_back(
        {std::move(name), Kind::kGetPut, {}, Wrap(get), [put](const Args&, const Var& v) { put(v); }});
    return *this;
  }
  // A property read and written through a getter and a setter of the object; the value has the
  // getter's type (Word's True/False of a character format is a number).
  template <class O, class G, class R, class S, class A>
  Table& Prop(std::u16string name, std::shared_ptr<O> obj, R (G::*get)() const, void (S::*put)(A)) {
    // The getter's return type R decides both the Variant that is read back and how an assigned
    // value is converted. For example, an int32_t getter paired with a bool setter reads an
    // assignment as an integer, then casts it to bool.
    return Prop(
        std::move(name), [obj, get] { return ToVar(((*obj).*get)()); },
        [obj, put](const Var& v) { ((*obj).*put)(static_cast<A>(FromVar<R>(v))); });
  }
  // A property that is only read.
  template <class O, class G, class R>
  Table& Get(std::u16string name, std::shared_ptr<O> obj, R (G::*get)() const) {
    return Get(std::move(name), [obj, get] { return ToVar(((*obj).*get)()); });
  }
  // A property whose object the simulation does not let a caller replace.
  template <class F>
  Table& Part(std::u16string name, F get, const char* what) {
    // Reading the part works, but assigning to it throws, so a caller that sets a whole Font gets
    // a Word-style error rather than having the assignment silently dropped.
    return Prop(std::move(name), get, [what](const Var&) {
      throw PlatformError(kErrInvalidArgument, std::string("setting ") + what + " is not simulated");
    });
  }
  template <class F>
  Table& Method(std::u16string name, std::vector<Param> params, F call) {
    // A method answers only DISPATCH_METHOD calls, so Invoke refuses a property get on it.
    o_->members.push_back({std::move(name), Kind::kMethod, std::move(params), Wrap(call), nullptr});
    return *this;
  }

 private:
  template <class F>
  static std::function<Var(const Args&)> Wrap(F f) {
    return [f](const Args& a) -> Var {
      if constexpr (std::is_invocable_v<F, const Args&>) {
        if constexpr (std::is_void_v<std::invoke_result_t<F, const Args&>>) {
          f(a);
          return Var();
        } else {
          return f(a);
        }
      } else if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        f();
        return Var();
      } else {
        return f();
      }
    };
  }
  Object* o_;
};

// Releases the reference New created once the Var holds the object, so from here on the Var's
// reference is what keeps the Object alive.
Var Take(IDispatch* object) {
  Var v = Var::Object(object);
  object->Release();
  return v;
}
// Short makers for the Vars the member lambdas return.
Var I(int32_t v) { return Var::Int(v); }
Var B(bool v) { return Var::Bool(v); }
Var T(std::u16string_view v) { return Var::Text(v); }

// The simulated Word's object behind a handle: what the add-in only sets, Word lets a caller read.
template <class S, class I>
std::shared_ptr<S> SimOf(const std::shared_ptr<I>& object) {
  // dynamic_pointer_cast checks the type, so a Word object that does not come from the simulation,
  // or comes from another simulated class, throws here instead of being cast wrongly.
  auto sim = std::dynamic_pointer_cast<S>(object);
  if (!sim) throw PlatformError(kErrInvalidArgument, "the stand-in serves the simulated Word only");
  return sim;
}

template <class T>
Object* New(const std::shared_ptr<T>& native, const char* className) {
  // A null native, such as an object the simulation does not have, is reported as object not set,
  // so no Object ever wraps null.
  if (!native) throw PlatformError(kErrObjectNotSet, std::string("no ") + className);
  return new Object(native, className);
}

// Declared ahead because ranges, paragraphs, shapes and command bar controls build one another.
Var MakeRange(pw::RangePtr r);
Var MakeParagraphs(pw::ParagraphsPtr p);
Var MakeShapeRange(pw::ShapeRangePtr s);
Var MakeCommandBarControls(pw::CommandBarControlsPtr c);

// Every member goes straight to the font handle. Each read of a Font property elsewhere builds a
// new Object, so two reads give two distinct objects over one native font.
Var MakeFont(pw::FontPtr f) {
  Object* o = New(f, "Font");
  using pf = pw::Font;
  Table(o)
      .Prop(u"Name", f, &pf::Name, &pf::SetName)
      .Prop(u"Size", f, &pf::Size, &pf::SetSize)
      .Prop(u"Color", f, &pf::Color, &pf::SetColor)
      .Prop(u"Bold", f, &pf::Bold, &pf::SetBold)
      .Prop(u"Italic", f, &pf::Italic, &pf::SetItalic)
      .Prop(u"Underline", f, &pf::Underline, &pf::SetUnderline)
      .Prop(u"UnderlineColor", f, &pf::UnderlineColor, &pf::SetUnderlineColor)
      .Prop(u"Subscript", f, &pf::Subscript, &pf::SetSubscript)
      .Prop(u"Superscript", f, &pf::Superscript, &pf::SetSuperscript)
      .Prop(u"Position", f, &pf::Position, &pf::SetPosition)
      .Prop(u"EmphasisMark", f, &pf::EmphasisMark, &pf::SetEmphasisMark);
  return Take(o);
}

Var MakeParagraphFormat(pw::ParagraphFormatPtr p) {
  Object* o = New(p, "ParagraphFormat");
  // The format's members exist only on the simulated class, so a format that does not come from
  // the simulation throws here, before any member is read.
  const auto sim = SimOf<sw::SimParagraphFormat>(p);
  using sp = sw::SimParagraphFormat;
  Table(o)
      .Prop(u"Alignment", sim, &sp::Alignment, &sp::SetAlignment)
      .Prop(u"FirstLineIndent", sim, &sp::FirstLineIndent, &sp::SetFirstLineIndent)
      .Prop(u"LeftIndent", sim, &sp::LeftIndent, &sp::SetLeftIndent);
  return Take(o);
}

Var MakeCharacters(pw::CharactersPtr c) {
  Object* o = New(c, "Characters");
  // Last is the only member served, and it returns a Range over the last character.
  Table(o).Get(u"Last", [c] { return MakeRange(c->Last()); });
  return Take(o);
}

Var MakeParagraph(pw::ParagraphPtr p) {
  Object* o = New(p, "Paragraph");
  Table(o).Get(u"Range", [p] { return MakeRange(p->Range()); });
  return Take(o);
}

Var MakeParagraphs(pw::ParagraphsPtr p) {
  Object* o = New(p, "Paragraphs");
  Table(o).Get(u"Count", [p] { return I(p->Count()); }).Method(u"Item", {Req("Index")}, [p](const Args& a) {
    return MakeParagraph(p->Item(a.Int(0)));
  });
  return Take(o);
}

// Start and End are read-only here; a caller moves the range through SetRange.
Var MakeRange(pw::RangePtr r) {
  Object* o = New(r, "Range");
  Table(o)
      .Get(u"Start", r, &pw::Range::Start)
      .Get(u"End", r, &pw::Range::End)
      .Method(u"SetRange", {Req("Start"), Req("End")},
              [r](const Args& a) { r->SetRange(a.Int(0), a.Int(1)); })
      .Get(u"StoryType", r, &pw::Range::StoryType)
      .Get(u"StoryLength", r, &pw::Range::StoryLength)
      .Prop(u"Text", r, &pw::Range::Text, &pw::Range::SetText)
      // Delete(Unit, Count) returns how many units it deleted.
      .Method(u"Delete", {Opt("Unit"), Opt("Count")},
              [r](const Args& a) {
                // Only the plain Delete is served, and passing a unit or a count throws rather
                // than being ignored.
                if (a.Has(0) || a.Has(1)) throw PlatformError(kErrInvalidArgument, "units are not simulated");
                // The length is measured before deleting, so the result is 1 for a range that held
                // text and 0 for an empty one; for example, a range from 5 to 9 returns 1.
                const int32_t before = r->End() - r->Start();
                r->Delete();
                return I(before > 0 ? 1 : 0);
              })
      .Method(u"Select", {}, [r] { r->Select(); })
      .Prop(
          u"Case",
          []() -> Var { throw PlatformError(kErrInvalidArgument, "reading the case is not simulated"); },
          [r](const Var& v) { r->SetCase(v.AsInt()); })
      .Get(u"Paragraphs", [r] { return MakeParagraphs(r->Paragraphs()); })
      .Part(
          u"Font", [r] { return MakeFont(r->Font()); }, "a whole font")
      .Get(u"ShapeRange", [r] { return MakeShapeRange(r->ShapeRange()); });
  return Take(o);
}

Var MakeReplacement(pw::ReplacementPtr r) {
  Object* o = New(r, "Replacement");
  using pr = pw::Replacement;
  Table(o)
      .Prop(u"Text", r, &pr::Text, &pr::SetText)
      .Part(
          u"Font", [r] { return MakeFont(r->Font()); }, "a whole font")
      .Prop(u"Highlight", r, &pr::Highlight, &pr::SetHighlight)
      .Method(u"ClearFormatting", {}, [r] { r->ClearFormatting(); });
  return Take(o);
}

Var MakeFind(pw::FindPtr f) {
  Object* o = New(f, "Find");
  using pf = pw::Find;
  Table(o)
      .Prop(u"Text", f, &pf::Text, &pf::SetText)
      .Get(u"Replacement", [f] { return MakeReplacement(f->Replacement()); })
      .Prop(u"Forward", f, &pf::Forward, &pf::SetForward)
      .Prop(u"Wrap", f, &pf::Wrap, &pf::SetWrap)
      .Prop(u"MatchWildcards", f, &pf::MatchWildcards, &pf::SetMatchWildcards)
      .Prop(u"MatchCase", f, &pf::MatchCase, &pf::SetMatchCase)
      .Prop(u"Format", f, &pf::Format, &pf::SetFormat)
      .Prop(u"Highlight", f, &pf::Highlight, &pf::SetHighlight)
      .Part(
          u"Font", [f] { return MakeFont(f->Font()); }, "a whole font")
      .Method(u"ClearFormatting", {}, [f] { f->ClearFormatting(); })
      .Method(u"Execute",
              {Opt("FindText"), Opt("MatchCase"), Opt("MatchWholeWord"), Opt("MatchWildcards"),
               Opt("MatchSoundsLike"), Opt("MatchAllWordForms"), Opt("Forward"), Opt("Wrap"), Opt("Format"),
               Opt("ReplaceWith"), Opt("Replace"), Opt("MatchKashida"), Opt("MatchDiacritics"),
               Opt("MatchAlefHamza"), Opt("MatchControl")},
              [f](const Args& a) {
                // The arguments given override the find object's settings, as in Word.
                if (a.Has(0)) f->SetText(a.Text(0));
                // MatchWholeWord (2), MatchSoundsLike and MatchAllWordForms (4, 5), and every
                // argument after Replace are accepted but never passed to the simulation.
                if (a.Has(1)) f->SetMatchCase(a.Bool(1));
                if (a.Has(3)) f->SetMatchWildcards(a.Bool(3));
                if (a.Has(6)) f->SetForward(a.Bool(6));
                if (a.Has(7)) f->SetWrap(a.Int(7));
                if (a.Has(8)) f->SetFormat(a.Bool(8));
                // ReplaceWith goes to the Replacement object, just as setting Replacement.Text
                // would.
                if (a.Has(9)) f->Replacement()->SetText(a.Text(9));
                // Replace defaults to wdReplaceNone, so Execute without it only searches; the
                // simulation's bool result comes back as a Boolean.
                return B(f->Execute(a.Int(10, pw::wdReplaceNone)));
              });
  return Take(o);
}

// Word gives a shape and a shape range the same placement members.
template <class S>
Table& Placement(Table& table, const std::shared_ptr<S>& sim) {
  // The same member pointers resolve on a SimShape and on a SimShapeRange. Because both Make
  // functions call this first, the six placement properties have the same DISPIDs in both classes.
  return table.Prop(u"Left", sim, &S::Left, &S::SetLeft)
      .Prop(u"Top", sim, &S::Top, &S::SetTop)
      .Prop(u"Width", sim, &S::Width, &S::SetWidth)
      .Prop(u"Height", sim, &S::Height, &S::SetHeight)
      .Prop(u"RelativeHorizontalPosition", sim, &S::RelativeHorizontalPosition,
            &S::SetRelativeHorizontalPosition)
      .Prop(u"RelativeVerticalPosition", sim, &S::RelativeVerticalPosition, &S::SetRelativeVerticalPosition);
}

// ColorFormat and LineFormat of a line shape: what the add-in sets, read back from the shape.
Var MakeColorFormat(std::shared_ptr<sw::SimShape> shape, pw::ColorFormatPtr c) {
  Object* o = New(c, "ColorFormat");
  // Reads come from the shape's stored line color rather than from the ColorFormat, so the add-in
  // reads back what it set through SetRGB.
  Table(o).Prop(
      u"RGB", [shape] { return I(shape->state()->data.lineColor); },
      [c](const Var& v) { c->SetRGB(v.AsInt()); });
  return Take(o);
}

Var MakeLineFormat(std::shared_ptr<sw::SimShape> shape, pw::LineFormatPtr l) {
  Object* o = New(l, "LineFormat");
  Table(o)
      .Prop(
          u"EndArrowheadStyle",
          [shape] {
            // Stored as documents number them; Word answers with its MsoArrowheadStyle.
            static constexpr int32_t kWord[] = {1, 2, 4, 5, 6, 3};
            // The stored number is clamped to 0..5 so that any stored value indexes the table; for
            // example, a stored 7 reads as the entry for 5.
            return I(kWord[std::clamp(shape->state()->data.endArrowhead, 0, 5)]);
          },
          [l](const Var& v) { l->SetEndArrowheadStyle(v.AsInt()); })
      .Prop(
          u"Weight", [shape] { return Var::Float(shape->state()->data.lineWeight); },
          [l](const Var& v) { l->SetWeight(v.AsFloat()); })
      .Get(u"ForeColor", [shape, l] { return MakeColorFormat(shape, l->ForeColor()); });
  return Take(o);
}

Var MakeShape(pw::ShapePtr s) {
  Object* o = New(s, "Shape");
  Table table(o);
  // The simulated shape is needed for Type, for the stored placement, and for the line state that
  // LineFormat reads back.
  const auto sim = SimOf<sw::SimShape>(s);
  Placement(table, sim)
      .Prop(
          u"Name", [s] { return T(s->Name()); }, [s](const Var& v) { s->SetName(v.AsText()); })
      .Prop(u"AlternativeText", sim, &sw::SimShape::AlternativeText, &sw::SimShape::SetAlternativeText)
      .Get(u"Line", [s, sim] { return MakeLineFormat(sim, s->Line()); })
      .Get(u"Type", [sim] { return I(sim->Type()); })
      .Method(u"Flip", {Req("FlipCmd")}, [s](const Args& a) { s->Flip(a.Int(0)); })
      .Method(u"Select", {Opt("Replace")}, [s](const Args& a) { s->Select(a.Bool(0, true)); })
      .Method(u"Delete", {}, [s] { s->Delete(); })
      .Get(u"Anchor", [s] { return MakeRange(s->Anchor()); });
  return Take(o);
}

Var MakeShapeRange(pw::ShapeRangePtr s) {
  Object* o = New(s, "ShapeRange");
  const auto sim = SimOf<sw::SimShapeRange>(s);
  Table table(o);
  Placement(table, sim)
      .Get(u"Count", [s] { return I(s->Count()); })
      .Method(u"Item", {Req("Index")}, [s](const Args& a) { return MakeShape(s->Item(a.Int(0))); })
      .Prop(u"AlternativeText", sim, &sw::SimShapeRange::AlternativeText,
            &sw::SimShapeRange::SetAlternativeText)
      .Method(u"Group", {}, [s] { return MakeShape(s->Group()); });
  return Take(o);
}

Var MakeShapes(pw::ShapesPtr s) {
  Object* o = New(s, "Shapes");
  // Both adds need an explicit Range as their anchor: leaving Anchor out throws, and any other
  // kind of object throws in Native.
  const auto anchorOf = [](const Args& a, size_t i) {
    if (!a.Has(i)) throw PlatformError(kErrInvalidArgument, "a shape without an anchor is not simulated");
    return a.Native<pw::Range>(i);
  };
  Table(o)
      .Get(u"Count", [s] { return I(s->Count()); })
      .Method(u"Item", {Req("Index")}, [s](const Args& a) { return MakeShape(s->Item(a.Int(0))); })
      // AddPicture(FileName, LinkToFile, SaveWithDocument, Left, Top, Width, Height, Anchor)
      .Method(u"AddPicture",
              {Req("FileName"), Opt("LinkToFile"), Opt("SaveWithDocument"), Opt("Left"), Opt("Top"),
               Opt("Width"), Opt("Height"), Opt("Anchor")},
              [s, anchorOf](const Args& a) {
                // Left and Top default to 0 and Width and Height default to -1; LinkToFile and
                // SaveWithDocument default to False.
                const auto f = [&](size_t i, float otherwise) { return a.Has(i) ? a.Float(i) : otherwise; };
                return MakeShape(s->AddPicture(a.Text(0), a.Bool(1, false), a.Bool(2, false), f(3, 0),
                                               f(4, 0), f(5, -1), f(6, -1), *anchorOf(a, 7)));
              })
      // AddLine(BeginX, BeginY, EndX, EndY, Anchor)
      .Method(u"AddLine", {Req("BeginX"), Req("BeginY"), Req("EndX"), Req("EndY"), Opt("Anchor")},
              [s, anchorOf](const Args& a) {
                return MakeShape(s->AddLine(a.Float(0), a.Float(1), a.Float(2), a.Float(3), *anchorOf(a, 4)));
              });
  return Take(o);
}

Var MakeInlineShape(pw::InlineShapePtr s) {
  Object* o = New(s, "InlineShape");
  Table(o).Prop(u"AlternativeText", s, &pw::InlineShape::AlternativeText,
                &pw::InlineShape::SetAlternativeText);
  return Take(o);
}

Var MakeInlineShapes(pw::InlineShapesPtr s) {
  Object* o = New(s, "InlineShapes");
  Table(o).Method(u"Item", {Req("Index")}, [s](const Args& a) { return MakeInlineShape(s->Item(a.Int(0))); });
  return Take(o);
}

Var MakeSelection(pw::SelectionPtr s) {
  Object* o = New(s, "Selection");
  Table(o)
      .Get(u"Type", [s] { return I(s->Type()); })
      .Get(u"Start", [s] { return I(s->Start()); })
      .Get(u"End", [s] { return I(s->End()); })
      .Method(u"SetRange", {Req("Start"), Req("End")},
              [s](const Args& a) { s->SetRange(a.Int(0), a.Int(1)); })
      .Prop(u"Text", SimOf<sw::SimSelection>(s), &sw::SimSelection::Text, &sw::SimSelection::SetText)
      .Method(u"TypeText", {Req("Text")}, [s](const Args& a) { s->TypeText(a.Text(0)); })
      .Method(u"InsertAfter", {Req("Text")}, [s](const Args& a) { s->InsertAfter(a.Text(0)); })
      .Method(u"Collapse", {Opt("Direction")},
              [s](const Args& a) { s->Collapse(a.Int(0, pw::wdCollapseStart)); })
      .Method(u"HomeKey", {Opt("Unit"), Opt("Extend")},
              [s](const Args& a) { s->HomeKey(a.Int(0, pw::wdLine), a.Int(1, pw::wdMove)); })
      .Method(u"Delete", {Opt("Unit"), Opt("Count")},
              [s](const Args& a) {
                // Returns 1 whatever was deleted; only the plain form without unit or count is
                // served.
                if (a.Has(0) || a.Has(1)) throw PlatformError(kErrInvalidArgument, "units are not simulated");
                s->Delete();
                return I(1);
              })
      .Get(u"Characters", [s] { return MakeCharacters(s->Characters()); })
      .Part(
          u"Font", [s] { return MakeFont(s->Font()); }, "a whole font")
      .Part(
          u"ParagraphFormat", [s] { return MakeParagraphFormat(s->ParagraphFormat()); }, "a whole format")
      .Method(u"ClearFormatting", {}, [s] { s->ClearFormatting(); })
      .Get(u"Range", [s] { return MakeRange(s->Range()); })
      .Get(u"Find", [s] { return MakeFind(s->Find()); })
      .Method(u"Copy", {}, [s] { s->Copy(); })
      .Method(u"Paste", {}, [s] { s->Paste(); })
      .Method(u"PasteSpecial",
              {Opt("IconIndex"), Opt("Link"), Opt("Placement"), Opt("DisplayAsIcon"), Opt("DataType"),
               Opt("IconFileName"), Opt("IconLabel")},
              [s](const Args& a) {
                // Only Placement and DataType reach the simulation, defaulting to wdInLine and
                // wdPasteEnhancedMetafile; the icon, link and display arguments are accepted and
                // then dropped.
                s->PasteSpecial(a.Int(2, pw::wdInLine), a.Int(4, pw::wdPasteEnhancedMetafile));
              })
      .Get(u"ShapeRange", [s] { return MakeShapeRange(s->ShapeRange()); })
      .Get(u"InlineShapes", [s] { return MakeInlineShapes(s->InlineShapes()); })
      .Get(u"Information", [s](const Args& a) { return I(s->Information(a.Int(0))); }, {Req("Type")})
      .Method(u"GoTo", {Opt("What"), Opt("Which"), Opt("Count"), Opt("Name")}, [s](const Args& a) {
        // GoTo by Name throws. What, Which and Count default to wdGoToPage, wdGoToAbsolute and 1,
        // so GoTo() on its own asks for the first page.
        if (a.Has(3)) throw PlatformError(kErrInvalidArgument, "going to a name is not simulated");
        return MakeRange(s->GoTo(a.Int(0, pw::wdGoToPage), a.Int(1, pw::wdGoToAbsolute), a.Int(2, 1)));
      });
  return Take(o);
}

Var MakeAutoTextEntry(pw::AutoTextEntryPtr e) {
  Object* o = New(e, "AutoTextEntry");
  Table(o)
      .Prop(
          u"Name", [e] { return T(e->Name()); }, [e](const Var& v) { e->SetName(v.AsText()); })
      .Method(u"Delete", {}, [e] { e->Delete(); })
      .Method(u"Insert", {Req("Where"), Opt("RichText")},
              [e](const Args& a) { return MakeRange(e->Insert(*a.Native<pw::Range>(0), a.Bool(1, false))); });
  return Take(o);
}

Var MakeAutoTextEntries(pw::AutoTextEntriesPtr e) {
  Object* o = New(e, "AutoTextEntries");
  Table(o)
      .Get(u"Count", [e] { return I(e->Count()); })
      .Method(u"Item", {Req("Index")},
              [e](const Args& a) {
                // A text index is a name and anything else is a number; AddIns and CommandBars
                // make the same choice.
                return MakeAutoTextEntry(a.IsText(0) ? e->Item(std::u16string_view(a.Text(0)))
                                                     : e->Item(a.Int(0)));
              })
      .Method(u"Add", {Req("Name"), Req("Range")},
              [e](const Args& a) { return MakeAutoTextEntry(e->Add(a.Text(0), *a.Native<pw::Range>(1))); });
  return Take(o);
}

Var MakeTemplate(pw::TemplatePtr t) {
  Object* o = New(t, "Template");
  Table(o)
      .Get(u"AutoTextEntries", [t] { return MakeAutoTextEntries(t->AutoTextEntries()); })
      .Method(u"Save", {}, [t] { t->Save(); })
      .Prop(u"Saved", SimOf<sw::SimTemplate>(t), &sw::SimTemplate::Saved, &sw::SimTemplate::SetSaved);
  return Take(o);
}

Var MakeTemplates(pw::TemplatesPtr t) {
  Object* o = New(t, "Templates");
  // Item reads its index as text, so templates are found by name only.
  Table(o).Method(u"Item", {Req("Index")}, [t](const Args& a) { return MakeTemplate(t->Item(a.Text(0))); });
  return Take(o);
}

Var MakeAddIn(pw::AddInPtr d) {
  Object* o = New(d, "AddIn");
  Table(o)
      .Get(u"Name", [d] { return T(d->Name()); })
      .Get(u"Path", [d] { return T(d->Path()); })
      .Prop(u"Installed", SimOf<sw::SimAddIn>(d), &sw::SimAddIn::Installed, &sw::SimAddIn::SetInstalled)
      .Method(u"Delete", {}, [d] { d->Delete(); });
  return Take(o);
}

Var MakeAddIns(pw::AddInsPtr d) {
  Object* o = New(d, "AddIns");
  // Add installs the add-in unless Install is passed as False.
  Table(o)
      .Get(u"Count", [d] { return I(d->Count()); })
      // By number or by the file's name: Word does not take a full path here.
      .Method(u"Item", {Req("Index")},
              [d](const Args& a) {
                // A number is used as an index. Text must be a bare file name: a backslash, slash
                // or colon anywhere gives Word's no-such-member error, so C:\x.dot fails while
                // x.dot is looked up.
                if (!a.IsText(0)) return MakeAddIn(d->Item(a.Int(0)));
                const std::u16string name = a.Text(0);
                if (name.find_first_of(u"\\/:") != std::u16string::npos)
                  throw PlatformError(pw::kWdErrNoSuchMember,
                                      "the requested member of the collection does not exist");
                return MakeAddIn(d->Item(std::u16string_view(name)));
              })
      .Method(u"Add", {Req("FileName"), Opt("Install")},
              [d](const Args& a) { return MakeAddIn(d->Add(a.Text(0), a.Bool(1, true))); });
  return Take(o);
}

Var MakeCommandBarControl(pw::CommandBarControlPtr c) {
  Object* o = New(c, "CommandBarControl");
  // Word takes and gives OLE picture objects. Without a PNG codec here, the simulated button keeps
  // the pixels as a DIB in place of PNG bytes, which only these two read.
  const auto sim = SimOf<sw::SimCommandBarControl>(c);
  using sc = sw::SimCommandBarControl;
  using PictureGetter = pw::ButtonPicturePtr (sc::*)() const;
  using PictureSetter = void (sc::*)(pw::ButtonPicturePtr);
  // Each read turns the stored DIB into pixels and then into a new OLE picture. An unset picture
  // reads as Nothing, and bytes that do not decode throw.
  const auto getPicture = [sim](PictureGetter get) {
    return [sim, get] {
      const pw::ButtonPicturePtr p = ((*sim).*get)();
      if (!p) return Var::Object(nullptr);
      const auto pixels = platform::DibToImage(p->png);
      if (!pixels) throw PlatformError(kErrInvalidArgument, "the button's picture is damaged");
      win32::ComRef<IPictureDisp> disp = win32::PictureDispOf(platform::Picture::FromBitmap(*pixels));
      return Var::Object(disp.get());
    };
  };
  const auto setPicture = [sim](PictureSetter set) {
    return [sim, set](const Var& v) {
      // Assigning Nothing clears the picture; any other object is read back into pixels and stored
      // as a DIB together with its width and height.
      win32::ComRef<IDispatch> object(v.AsObject());
      if (!object) return ((*sim).*set)(nullptr);
      const platform::Image pixels = win32::PixelsOf(object.get());
      ((*sim).*set)(std::make_shared<pw::ButtonPicture>(
          pw::ButtonPicture{platform::ImageToDib(pixels), pixels.width, pixels.height}));
    };
  };
  Table(o)
      .Get(u"Type", sim, &sc::Type)
      .Prop(u"Caption", sim, &sc::Caption, &sc::SetCaption)
      .Prop(u"Tag", sim, &sc::Tag, &sc::SetTag)
      .Prop(u"Visible", sim, &sc::Visible, &sc::SetVisible)
      .Prop(u"BeginGroup", sim, &sc::BeginGroup, &sc::SetBeginGroup)
      .Prop(u"Style", sim, &sc::Style, &sc::SetStyle)
      .Prop(u"State", sim, &sc::State, &sc::SetState)
      .Prop(u"Picture", getPicture(&sc::Picture), setPicture(&sc::SetPicture))
      .Prop(u"Mask", getPicture(&sc::Mask), setPicture(&sc::SetMask))
      .Method(u"Execute", {}, [c] { c->Execute(); })
      .Get(u"Controls", [c] { return MakeCommandBarControls(c->Controls()); });
  // Click(Ctrl, CancelDefault) for the sinks advised on this object.
  o->events = std::make_shared<ConnectionPoint>(o, kCommandBarButtonEvents);
  // Shared by onFirst and onNone, so the handler added for the first sink is the same one removed
  // after the last sink goes.
  auto cookie = std::make_shared<pw::EventCookie>(0);
  ConnectionPoint* point = o->events.get();
  // The handler holds the raw Object pointer. The handler exists only while sinks are advised, and
  // the destructor's Close removes it before the Object is freed.
  point->onFirst = [c, cookie, point, o] {
    *cookie = c->AddClickHandler([point, o](pw::CommandBarControl&, bool& cancelDefault) {
      // Cancel is passed by reference so that each sink can change it; its value after all sinks
      // have run is copied back into the simulation's flag.
      VARIANT_BOOL cancel = cancelDefault ? VARIANT_TRUE : VARIANT_FALSE;
      VARIANT args[2];
      args[0].vt = VT_BYREF | VT_BOOL;
      args[0].pboolVal = &cancel;
      args[1].vt = VT_DISPATCH;
      // Ctrl is this same Object, the control whose Click is firing.
      args[1].pdispVal = o;
      // Cancel is the last parameter, so it comes first in this last-to-first array; sinks are
      // invoked with DISPID 1 for Click.
      point->Fire(1, {args[0], args[1]});
      cancelDefault = cancel != VARIANT_FALSE;
    });
  };
  point->onNone = [c, cookie] { c->RemoveClickHandler(*cookie); };
  return Take(o);
}

Var MakeCommandBarControls(pw::CommandBarControlsPtr c) {
  Object* o = New(c, "CommandBarControls");
  Table(o)
      .Get(u"Count", [c] { return I(c->Count()); })
      .Method(u"Item", {Req("Index")},
              [c](const Args& a) { return MakeCommandBarControl(c->Item(a.Int(0))); })
      .Method(
          u"Add", {Opt("Type"), Opt("Id"), Opt("Parameter"), Opt("Before"), Opt("Temporary")},
          [c](const Args& a) {
            // Office counts Before from 1; 0 is no position to it.
            if (a.Has(3) && a.Int(3) < 1) throw PlatformError(kErrInvalidArgument, "invalid Before");
            // Type defaults to a button, Id to 1, Parameter to empty and Temporary to False.
            // Before reaches the simulation as 0 only when it is left out, because a passed 0
            // throws above.
            return MakeCommandBarControl(c->Add(a.Int(0, pw::msoControlButton), a.Int(1, 1),
                                                a.Has(2) ? a.Text(2) : u"", a.Int(3, 0), a.Bool(4, false)));
          });
  return Take(o);
}

Var MakeCommandBar(pw::CommandBarPtr b) {
  Object* o = New(b, "CommandBar");
  // Name can be read, but assigning it throws; Visible, Position and Top go through the simulated
  // bar.
  Table(o)
      .Prop(
          u"Name", [b] { return T(b->Name()); },
          [](const Var&) { throw PlatformError(kErrInvalidArgument, "renaming is not simulated"); })
      .Prop(u"Visible", SimOf<sw::SimCommandBar>(b), &sw::SimCommandBar::Visible,
            &sw::SimCommandBar::SetVisible)
      .Prop(u"Position", SimOf<sw::SimCommandBar>(b), &sw::SimCommandBar::Position,
            &sw::SimCommandBar::SetPosition)
      .Prop(u"Top", SimOf<sw::SimCommandBar>(b), &sw::SimCommandBar::Top, &sw::SimCommandBar::SetTop)
      .Get(u"Controls", [b] { return MakeCommandBarControls(b->Controls()); })
      .Method(u"Delete", {}, [b] { b->Delete(); });
  return Take(o);
}

Var MakeCommandBars(pw::CommandBarsPtr b) {
  Object* o = New(b, "CommandBars");
  Table(o)
      .Get(u"Count", [b] { return I(b->Count()); })
      .Get(u"Item",
           [b](const Args& a) {
             return MakeCommandBar(a.IsText(0) ? b->Item(std::u16string_view(a.Text(0))) : b->Item(a.Int(0)));
           },
           {Req("Index")})
      .Method(u"Add", {Opt("Name"), Opt("Position"), Opt("MenuBar"), Opt("Temporary")}, [b](const Args& a) {
        // Add without a name passes an empty name. Position defaults to msoBarTop, and MenuBar and
        // Temporary default to False.
        return MakeCommandBar(
            b->Add(a.Has(0) ? a.Text(0) : u"", a.Int(1, pw::msoBarTop), a.Bool(2, false), a.Bool(3, false)));
      });
  return Take(o);
}

Var MakeZoom(pw::ZoomPtr z) {
  Object* o = New(z, "Zoom");
  Table(o).Prop(u"Percentage", z, &pw::Zoom::Percentage, &pw::Zoom::SetPercentage);
  return Take(o);
}

Var MakeView(pw::ViewPtr v) {
  Object* o = New(v, "View");
  Table(o)
      .Prop(u"Type", v, &pw::View::Type, &pw::View::SetType)
      .Prop(u"FullScreen", v, &pw::View::FullScreen, &pw::View::SetFullScreen)
      .Get(u"Zoom", [v] { return MakeZoom(v->Zoom()); });
  return Take(o);
}

Var MakePane(pw::PanePtr p) {
  Object* o = New(p, "Pane");
  Table(o).Get(u"View", [p] { return MakeView(p->View()); });
  return Take(o);
}

Var MakeWindow(pw::WindowPtr w) {
  Object* o = New(w, "Window");
  Table(o)
      .Get(u"View", [w] { return MakeView(w->View()); })
      .Get(u"ActivePane", [w] { return MakePane(w->ActivePane()); })
      .Get(u"Selection", [w] { return MakeSelection(w->Selection()); })
      .Method(u"GetPoint",
              {Ref("ScreenPixelsLeft"), Ref("ScreenPixelsTop"), Ref("ScreenPixelsWidth"),
               Ref("ScreenPixelsHeight"), Req("obj")},
              [w](const Args& a) {
                int32_t l = 0, t = 0, wd = 0, h = 0;
                w->GetPoint(l, t, wd, h, *a.Native<pw::Range>(4));
                *a.IntRef(0) = l, *a.IntRef(1) = t, *a.IntRef(2) = wd, *a.IntRef(3) = h;
              })
      .Method(u"RangeFromPoint", {Req("x"), Req("y")},
              [w](const Args& a) {
                // A shape under the point wins over text, and a point over neither gives Nothing.
                const pw::PointHit hit = w->RangeFromPoint(a.Int(0), a.Int(1));
                if (hit.shape) return MakeShape(hit.shape);
                return hit.range ? MakeRange(hit.range) : Var::Object(nullptr);
              })
      .Method(u"Activate", {}, [w] { w->Activate(); });
  return Take(o);
}

Var MakeHeaderFooter(pw::HeaderFooterPtr h) {
  Object* o = New(h, "HeaderFooter");
  Table(o).Get(u"Range", [h] { return MakeRange(h->Range()); }).Get(u"Shapes", [h] {
    return MakeShapes(h->Shapes());
  });
  return Take(o);
}

Var MakeHeadersFooters(pw::HeadersFootersPtr h) {
  Object* o = New(h, "HeadersFooters");
  Table(o).Method(u"Item", {Req("Index")},
                  [h](const Args& a) { return MakeHeaderFooter(h->Item(a.Int(0))); });
  return Take(o);
}

Var MakeSection(pw::SectionPtr s) {
  Object* o = New(s, "Section");
  Table(o).Get(u"Headers", [s] { return MakeHeadersFooters(s->Headers()); }).Get(u"Footers", [s] {
    return MakeHeadersFooters(s->Footers());
  });
  return Take(o);
}

Var MakeSections(pw::SectionsPtr s) {
  Object* o = New(s, "Sections");
  Table(o).Get(u"Count", [s] { return I(s->Count()); }).Method(u"Item", {Req("Index")}, [s](const Args& a) {
    return MakeSection(s->Item(a.Int(0)));
  });
  return Take(o);
}

Var MakeDocument(pw::DocumentPtr d) {
  Object* o = New(d, "Document");
  // Close saves only when SaveChanges is -1. Left out, it counts as 0, so the document closes
  // without saving.
  Table(o)
      .Get(u"Content", [d] { return MakeRange(d->Content()); })
      .Method(u"Range", {Opt("Start"), Opt("End")},
              [d](const Args& a) {
                // Left out, Start is the document's start and End its end.
                const int32_t end = a.Has(1) ? a.Int(1) : d->Content()->End();
                // Start defaults to 0, and End is read from Content only when it is left out; for
                // example, Range() on a document whose content ends at 120 spans 0 to 120.
                return MakeRange(d->Range(a.Int(0, 0), end));
              })
      .Get(u"Paragraphs", [d] { return MakeParagraphs(d->Paragraphs()); })
      .Get(u"Shapes", [d] { return MakeShapes(d->Shapes()); })
      .Get(u"Sections", [d] { return MakeSections(d->Sections()); })
      // Undo(Times): Times left out is one.
      .Method(u"Undo", {Opt("Times")}, [d](const Args& a) { return B(d->Undo(a.Int(0, 1))); })
      .Method(
          u"SaveAs",
          {Opt("FileName"), Opt("FileFormat"), Opt("LockComments"), Opt("Password"), Opt("AddToRecentFiles"),
           Opt("WritePassword"), Opt("ReadOnlyRecommended"), Opt("EmbedTrueTypeFonts"),
           Opt("SaveNativePictureFormat"), Opt("SaveFormsData"), Opt("SaveAsAOCELetter"), Opt("Encoding"),
           Opt("InsertLineBreaks"), Opt("AllowSubstitutions"), Opt("LineEnding"), Opt("AddBiDiMarks")},
          [d](const Args& a) {
            // SaveAs without a file name throws. The format defaults to wdFormatDocument and
            // AddToRecentFiles to True; the remaining arguments are accepted and dropped.
            if (!a.Has(0))
              throw PlatformError(kErrInvalidArgument, "saving under Word's own name is not simulated");
            d->SaveAs(a.Text(0), a.Int(1, pw::wdFormatDocument), a.Bool(4, true));
          })
      // Close(SaveChanges, OriginalFormat, RouteDocument): wdSaveChanges is -1.
      .Method(u"Close", {Opt("SaveChanges"), Opt("OriginalFormat"), Opt("RouteDocument")},
              [d](const Args& a) { d->Close(a.Int(0, 0) == -1); });
  return Take(o);
}

Var MakeUndoRecord(pw::UndoRecordPtr u) {
  Object* o = New(u, "UndoRecord");
  Table(o)
      .Get(u"IsRecordingCustomRecord", u, &pw::UndoRecord::IsRecordingCustomRecord)
      // StartCustomRecord(Name): left out, the record has no name.
      .Method(u"StartCustomRecord", {Opt("Name")},
              [u](const Args& a) { u->StartCustomRecord(a.Has(0) ? a.Text(0) : std::u16string()); })
      .Method(u"EndCustomRecord", {}, [u] { u->EndCustomRecord(); });
  return Take(o);
}

Var MakeDocuments(pw::DocumentsPtr d) {
  Object* o = New(d, "Documents");
  Table(o)
      .Get(u"Count", [d] { return I(d->Count()); })
      .Method(u"Add", {Opt("Template"), Opt("NewTemplate"), Opt("DocumentType"), Opt("Visible")},
              [d](const Args& a) {
                // Add from a template throws; otherwise NewTemplate defaults to False and Visible
                // to True.
                if (a.Has(0))
                  throw PlatformError(kErrInvalidArgument, "documents from a template are not simulated");
                return MakeDocument(d->Add(a.Bool(1, false), a.Bool(3, true)));
              });
  return Take(o);
}

}  // namespace

IDispatch* CreateApplication(std::shared_ptr<pw::Application> app) {
  // Word's own files are compound files: the templates this Word writes begin as they do, so the
  // add-in tells them from the old shipped file as it would under Word.
  SimOf<sw::SimWordApp>(app)->SetTemplateFileHeader(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  // Unlike the Make functions, this Object's construction reference is returned as it is, and the
  // caller owns it.
  Object* o = New(app, "Application");
  // The order below fixes the DISPIDs. UndoRecord is added only for version 14 and later and comes
  // last, so every other member keeps the same DISPID under every version.
  Table(o)
      .Get(u"Version", [app] { return T(app->Version()); })
      .Get(u"Documents", [app] { return MakeDocuments(app->Documents()); })
      .Get(u"ActiveDocument", [app] { return MakeDocument(app->ActiveDocument()); })
      .Get(u"Selection", [app] { return MakeSelection(app->Selection()); })
      .Get(u"ActiveWindow", [app] { return MakeWindow(app->ActiveWindow()); })
      .Prop(u"ScreenUpdating", SimOf<sw::SimWordApp>(app), &sw::SimWordApp::ScreenUpdating,
            &sw::SimWordApp::SetScreenUpdating)
      .Prop(u"DisplayAlerts", app, &pw::Application::DisplayAlerts, &pw::Application::SetDisplayAlerts)
      .Method(u"Activate", {}, [app] { app->Activate(); })
      .Get(u"AddIns", [app] { return MakeAddIns(app->AddIns()); })
      .Get(u"Templates", [app] { return MakeTemplates(app->Templates()); })
      .Get(u"NormalTemplate", [app] { return MakeTemplate(app->NormalTemplate()); })
      .Prop(
          u"CustomizationContext", [app] { return MakeTemplate(app->CustomizationContext()); },
          [app](const Var& v) {
            const Var held = v;
            VARIANT* raw = const_cast<VARIANT*>(&held.ref());
            app->SetCustomizationContext(*Args({raw}).Native<pw::Template>(0));
          })
      .Get(u"CommandBars", [app] { return MakeCommandBars(app->CommandBars()); })
      .Get(u"International", [app](const Args& a) { return T(app->International(a.Int(0))); },
           {Req("Index")});
  // Word 2010 and later only: an earlier Word's Application has no such member.
  if (ToInt32(Val(app->Version())) >= 14)
    Table(o).Get(u"UndoRecord", [app] { return MakeUndoRecord(app->UndoRecord()); });
  // WindowBeforeDoubleClick(Sel, Cancel) for the sinks advised on the application's events.
  o->events = std::make_shared<ConnectionPoint>(o, kApplicationEvents4);
  // Shared by onFirst and onNone, so the handler added for the first sink is the one that gets
  // removed.
  auto cookie = std::make_shared<pw::EventCookie>(0);
  ConnectionPoint* point = o->events.get();
  point->onFirst = [app, cookie, point] {
    *cookie = app->AddWindowBeforeDoubleClick([app, point](pw::Selection&, bool& cancel) {
      // Each double click builds a fresh Selection object to pass as Sel, and sel holds it until
      // the sinks have returned.
      Var sel = MakeSelection(app->Selection());
      VARIANT_BOOL flag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
      VARIANT args[2];
      args[0].vt = VT_BYREF | VT_BOOL;
      args[0].pboolVal = &flag;
      // The VARIANT is copied as a struct, without a reference of its own; sel keeps the object
      // alive during Fire.
      args[1] = sel.ref();
      // Cancel goes first in the last-to-first array, and sinks are invoked with DISPID 14 for
      // WindowBeforeDoubleClick; the flag they leave is copied back to the simulation.
      point->Fire(14, {args[0], args[1]});
      cancel = flag != VARIANT_FALSE;
    });
  };
  point->onNone = [app, cookie] { app->RemoveWindowBeforeDoubleClick(*cookie); };
  return o;
}

long LiveObjects() { return g_live; }
long NameLookups() { return g_lookups; }
long AdvisedSinks() { return g_sinks; }

}  // namespace tarnwick::standin

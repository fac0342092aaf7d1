#pragma once
// Late-bound calls on a COM object's IDispatch, by member name, as a script would make them.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

// An owned VARIANT.
class Var {
 public:
  Var() { VariantInit(&v_); }
  explicit Var(const VARIANT& v) {
    VariantInit(&v_);
    VariantCopy(&v_, const_cast<VARIANT*>(&v));
  }
  static Var Text(std::u16string_view text);
  static Var Bool(bool value);
  static Var Int(int32_t value);
  static Var Float(float value);
  // The object, AddRef'd by the copy the Var holds.
  static Var Object(IDispatch* object);
  // An optional argument left out, as a script leaves it out.
  static Var Missing();
  // A pointer to a caller's Long for an argument the callee writes back.
  static Var IntRef(LONG* target);
  ~Var() { VariantClear(&v_); }
  Var(const Var& other) : Var(other.v_) {}
  Var& operator=(const Var& other) {
    if (this != &other) VariantCopy(&v_, const_cast<VARIANT*>(&other.v_));
    return *this;
  }
  VARIANT* get() { return &v_; }
  const VARIANT& ref() const { return v_; }

  // Conversions as the runtime makes them; PlatformError(kErrTypeMismatch) when they fail.
  std::u16string AsText() const;
  int32_t AsInt() const;
  float AsFloat() const;
  bool AsBool() const;
  // The object, AddRef'd; null for Nothing.
  IDispatch* AsObject() const;

 private:
  VARIANT v_;
};

// Fails a call as the runtime reports it: a member the object lacks is the runtime's "no such
// member", and an error the object raised keeps its own number (Word's 4248, 5941 ... come as
// HRESULTs of the control facility, 0x800A0000 plus the number).
[[noreturn]] void ThrowCallError(HRESULT hr, const EXCEPINFO* error, std::u16string_view name);

// Calls a member by its DISPID. Arguments in their written order; a trailing Missing() may be
// left off by the caller.
Var InvokeId(IDispatch* object, DISPID id, std::u16string_view name, const std::vector<Var>& args,
             WORD flags);

// The interface an object's members belong to, as its type information names it ("Range",
// "Shape"; the name only when asked for); nothing when the object gives none.
struct InterfaceId {
  GUID iid{};
  std::u16string name;
};
std::optional<InterfaceId> InterfaceOf(IDispatch* object, bool named = true);

// The DISPIDs of members by interface and name, looked up once. Late binding by name costs a
// GetIDsOfNames round trip per call otherwise, and an out-of-process Word makes each one a
// cross-process call. The key is the object's own interface, never the kind the caller expects:
// one name has another number on a Shape than on a Range. An object without type information
// is asked each time.
class DispIdCache {
 public:
  DISPID Lookup(IDispatch* object, const InterfaceId* iface, std::u16string_view member);
  size_t size() const { return ids_.size(); }

 private:
  std::map<std::pair<std::string, std::u16string>, DISPID, std::less<>> ids_;
};

// Calls a member: DISPATCH_METHOD | DISPATCH_PROPERTYGET unless said otherwise. Arguments in
// their written order. A failure is a PlatformError carrying the HRESULT (or the runtime's
// "no such member" when the object has none of that name).
Var CallByName(IDispatch* object, std::u16string_view name, const std::vector<Var>& args = {},
               WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET);
void PutByName(IDispatch* object, std::u16string_view name, const Var& value);

// A COM reference that releases itself.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  explicit ComRef(T* p, bool addRef = false) : p_(p) {
    if (p_ && addRef) p_->AddRef();
  }
  ~ComRef() { Reset(); }
  ComRef(const ComRef& o) : ComRef(o.p_, true) {}
  ComRef& operator=(const ComRef& o) {
    if (o.p_) o.p_->AddRef();
    Reset();
    p_ = o.p_;
    return *this;
  }
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T** out() {
    Reset();
    return &p_;
  }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace tarnwick::win32

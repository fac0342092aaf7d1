#pragma once
// Late-bound calls on a COM object's IDispatch, by member name, as a script would make them.
#include <string>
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
  bool AsBool() const;
  // The object, AddRef'd; null for Nothing.
  IDispatch* AsObject() const;

 private:
  VARIANT v_;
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

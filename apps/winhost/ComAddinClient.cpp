/*
 * Drives the add-in over COM: GetCustomUI asks its IRibbonExtensibility for ribbon XML, and Invoke
 * calls a named method through its IDispatch. Ribbon-control and ribbon arguments are wrapped in
 * Members, a small IDispatch whose DISPIDs are 1-based positions in its member list, so the add-in
 * can call Id, Tag, Invalidate and InvalidateControl back on the host's objects by late binding.
 */
#include "apps/winhost/ComAddinClient.h"

#include <functional>
#include <utility>
#include <variant>

#include "base/text.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/Dispatch.h"

namespace tarnwick::winhost {

namespace {

// An object answering late-bound calls by member name, for what the add-in's callbacks are given:
// the ribbon's control and the ribbon itself.
class Members final : public ::IDispatch {
 public:
  using Member = std::function<win32::Var(const std::vector<win32::Var>&)>;
  // The order of Add fixes each DISPID: the first member added is 1, the second 2.
  void Add(std::u16string name, Member member) { members_.emplace_back(std::move(name), std::move(member)); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch))
      return *object = nullptr, E_NOINTERFACE;
    *object = static_cast<::IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    const std::u16string name = win32::Narrow16(names[0]);
    for (size_t i = 0; i < members_.size(); ++i) {
      // Only the first name is looked up, ignoring case: "tag" among [Id, Tag] gives DISPID 2.
      if (EqualsNoCase(members_[i].first, name)) return ids[0] = static_cast<DISPID>(i + 1), S_OK;
    }
    return ids[0] = DISPID_UNKNOWN, DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    // Any DISPID outside 1..size, DISPID_UNKNOWN among them, is refused here before indexing.
    if (id < 1 || static_cast<size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
    std::vector<win32::Var> args;
    // DISPPARAMS keeps the arguments last to first, so reading from the end yields them in call
    // order.
    for (UINT i = params ? params->cArgs : 0; i > 0; --i) args.emplace_back(params->rgvarg[i - 1]);
    win32::Var value = members_[static_cast<size_t>(id - 1)].second(args);
    if (result) VariantCopy(result, value.get());
    return S_OK;
  }

 private:
  // The count starts at 1 for the creator's reference; Release deletes the object when the count
  // reaches 0.
  ULONG refs_ = 1;
  std::vector<std::pair<std::u16string, Member>> members_;
};

}  // namespace

std::u16string ComAddinClient::GetCustomUI(std::u16string_view ribbonId) {
  win32::IRibbonExtensibility* ribbon = nullptr;
  // An add-in without the ribbon interface gives an empty custom UI.
  if (FAILED(addin_->QueryInterface(win32::kIID_IRibbonExtensibility, reinterpret_cast<void**>(&ribbon))))
    return u"";
  BSTR id = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(ribbonId.data()),
                              static_cast<UINT>(ribbonId.size()));
  BSTR xml = nullptr;
  ribbon->GetCustomUI(id, &xml);
  SysFreeString(id);
  ribbon->Release();
  // Copying by SysStringLen keeps any embedded nulls; a null BSTR gives empty text.
  std::u16string text = xml ? std::u16string(reinterpret_cast<const char16_t*>(xml), SysStringLen(xml)) : u"";
  SysFreeString(xml);
  return text;
}

platform::office::Variant ComAddinClient::Invoke(std::u16string_view name,
                                                 const std::vector<platform::office::Variant>& args) {
  std::vector<win32::Var> vars;
  for (const auto& a : args) {
    if (const auto* control = std::get_if<platform::office::IRibbonControl*>(&a)) {
      auto* object = new Members;
      platform::office::IRibbonControl* c = *control;
      // The lambdas keep the raw control pointer, which must stay valid for as long as the add-in
      // may call these members.
      object->Add(u"Id", [c](const auto&) { return win32::Var::Text(c->Id()); });
      object->Add(u"Tag", [c](const auto&) { return win32::Var::Text(c->Tag()); });
      vars.push_back(win32::Var::Object(object));
      // The creation reference is dropped here, so the object's lifetime rests on the references
      // held elsewhere.
      object->Release();
    } else if (const auto* ribbon = std::get_if<platform::office::IRibbonUI*>(&a)) {
      auto* object = new Members;
      platform::office::IRibbonUI* r = *ribbon;
      object->Add(u"Invalidate", [r](const auto&) { return r->Invalidate(), win32::Var(); });
      object->Add(u"InvalidateControl", [r](const std::vector<win32::Var>& v) {
        return r->InvalidateControl(v.empty() ? u"" : v[0].AsText()), win32::Var();
      });
      vars.push_back(win32::Var::Object(object));
      object->Release();
    } else if (const auto* b = std::get_if<bool>(&a)) {
      vars.push_back(win32::Var::Bool(*b));
    } else if (const auto* i = std::get_if<int32_t>(&a)) {
      vars.push_back(win32::Var::Int(*i));
    } else if (const auto* t = std::get_if<std::u16string>(&a)) {
      vars.push_back(win32::Var::Text(*t));
    } else {
      // Any other variant kind is passed as an empty Var.
      vars.emplace_back();
    }
  }
  ::IDispatch* dispatch = nullptr;
  addin_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  const win32::Var result = win32::CallByName(dispatch, name, vars, DISPATCH_METHOD);
  dispatch->Release();
  // Only VT_BOOL, VT_I4 and VT_BSTR results map back; any other result type returns an empty
  // Variant.
  if (result.ref().vt == VT_BOOL) return result.AsBool();
  if (result.ref().vt == VT_I4) return result.AsInt();
  if (result.ref().vt == VT_BSTR) return result.AsText();
  return {};
}

}  // namespace tarnwick::winhost

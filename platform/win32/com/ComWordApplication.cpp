#include "platform/win32/com/ComWordApplication.h"

#include "base/error.h"

namespace tarnwick::win32 {

namespace pw = platform::word;

namespace {

[[noreturn]] void NotYet(const char* member) {
  throw PlatformError(kErrObjectNotSet, std::string("Word's ") + member + " is not reached on Windows yet");
}

class ComAddIn final : public pw::AddIn {
 public:
  explicit ComAddIn(IDispatch* addIn) : addIn_(addIn) {}
  std::u16string Name() const override { return CallByName(addIn_.get(), u"Name").AsText(); }
  std::u16string FullName() const override { return CallByName(addIn_.get(), u"FullName").AsText(); }
  bool Installed() const override { return CallByName(addIn_.get(), u"Installed").AsBool(); }
  void SetInstalled(bool installed) override { PutByName(addIn_.get(), u"Installed", Var::Bool(installed)); }
  void Delete() override { CallByName(addIn_.get(), u"Delete", {}, DISPATCH_METHOD); }

 private:
  ComRef<IDispatch> addIn_;
};

pw::AddInPtr AddInOf(const Var& v) {
  IDispatch* object = v.AsObject();
  if (!object) throw PlatformError(kErrObjectNotSet, "no such add-in");
  return std::make_shared<ComAddIn>(object);
}

class ComAddIns final : public pw::AddIns {
 public:
  explicit ComAddIns(IDispatch* addIns) : addIns_(addIns) {}
  int32_t Count() const override { return CallByName(addIns_.get(), u"Count").AsInt(); }
  pw::AddInPtr Item(int32_t index) override {
    return AddInOf(CallByName(addIns_.get(), u"Item", {Var::Int(index)}));
  }
  pw::AddInPtr Item(std::u16string_view fullNameOrName) override {
    return AddInOf(CallByName(addIns_.get(), u"Item", {Var::Text(fullNameOrName)}));
  }
  pw::AddInPtr Add(std::u16string_view fileName, bool install) override {
    return AddInOf(
        CallByName(addIns_.get(), u"Add", {Var::Text(fileName), Var::Bool(install)}, DISPATCH_METHOD));
  }

 private:
  ComRef<IDispatch> addIns_;
};

}  // namespace

std::u16string ComWordApplication::Version() const { return CallByName(app_.get(), u"Version").AsText(); }

pw::AddInsPtr ComWordApplication::AddIns() {
  IDispatch* addIns = CallByName(app_.get(), u"AddIns").AsObject();
  if (!addIns) throw PlatformError(kErrObjectNotSet, "Word has no add-ins collection");
  return std::make_shared<ComAddIns>(addIns);
}

pw::DocumentsPtr ComWordApplication::Documents() { NotYet("Documents"); }
pw::DocumentPtr ComWordApplication::ActiveDocument() { NotYet("ActiveDocument"); }
pw::SelectionPtr ComWordApplication::Selection() { NotYet("Selection"); }
pw::WindowPtr ComWordApplication::ActiveWindow() { NotYet("ActiveWindow"); }
bool ComWordApplication::ScreenUpdating() const { NotYet("ScreenUpdating"); }
void ComWordApplication::SetScreenUpdating(bool) { NotYet("ScreenUpdating"); }
pw::OptionsPtr ComWordApplication::Options() { NotYet("Options"); }
void ComWordApplication::Activate() { CallByName(app_.get(), u"Activate", {}, DISPATCH_METHOD); }
pw::TemplatesPtr ComWordApplication::Templates() { NotYet("Templates"); }
pw::CommandBarsPtr ComWordApplication::CommandBars() { NotYet("CommandBars"); }
std::u16string ComWordApplication::International(int32_t) const { NotYet("International"); }
pw::EventCookie ComWordApplication::AddWindowBeforeDoubleClick(BeforeDoubleClickHandler) {
  NotYet("application events");
}
void ComWordApplication::RemoveWindowBeforeDoubleClick(pw::EventCookie) {}

}  // namespace tarnwick::win32

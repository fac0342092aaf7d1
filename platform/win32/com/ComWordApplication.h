#pragma once
// Word's object model over IDispatch, late-bound, as an add-in that must work with Word 2003 to the
// current versions calls it: members by name with their DISPIDs looked up once per class and
// member, arguments in Word's documented positional order with skipped optionals passed as
// missing, Longs that Word writes back passed by reference, Word's error numbers kept in the
// PlatformError, and the events the add-in handles through connection points.
//
// Every adapter object of one Application shares a context that knows them all, so that Release
// lets go of each of Word's objects the add-in may still hold: after the disconnection nothing of
// Word is referenced, and a later call fails as on a released object.
#include <map>
#include <memory>
#include <set>

#include "base/error.h"
#include "platform/canvas/Canvas.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/word/Word.h"

namespace tarnwick::win32 {

class ComObject;

struct ComWordContext {
  DispIdCache ids;
  std::set<ComObject*> live;
  // Reads and writes the PNG bytes of button pictures; null leaves pictures unavailable.
  const platform::Canvas* canvas = nullptr;
};

// The IDispatch of one of Word's objects, with the calls every adapter makes.
class ComObject {
 public:
  ComObject(std::shared_ptr<ComWordContext> context, const char* className, IDispatch* adopted);
  virtual ~ComObject();
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  IDispatch* dispatch() const { return object_.get(); }
  // Lets go of Word's object (and any event connection on it).
  virtual void Drop() { object_.Reset(); }

 protected:
  // (Named apart from Word's own members, which the adapters declare beside them.)
  Var GetProp(std::u16string_view member, const std::vector<Var>& args = {}) const;
  void PutProp(std::u16string_view member, const Var& value);
  Var CallMethod(std::u16string_view member, const std::vector<Var>& args = {});
  // A collection's Item, which Word declares as a method and scripts call as a property too.
  Var CallItem(const Var& index);
  const std::shared_ptr<ComWordContext>& context() const { return context_; }

  template <class T>
  std::shared_ptr<T> Wrap(const Var& value) const {
    IDispatch* object = value.AsObject();
    if (!object)
      throw PlatformError(kErrObjectNotSet, std::string("Word returned Nothing for a ") + T::kClass);
    return std::make_shared<T>(context_, object);
  }

 private:
  DISPID Id(std::u16string_view member) const;
  std::shared_ptr<ComWordContext> context_;
  const char* className_;
  ComRef<IDispatch> object_;
  // The object's interface, read at its first call.
  mutable bool interfaceRead_ = false;
  mutable std::optional<InterfaceId> interface_;
};

class ComEventLink;

// Word's Documents collection, for the tests that open a document through Word as a user does;
// the add-in itself only works in the document Word has active.
class ComDocuments final : public platform::word::Documents, public ComObject {
 public:
  static constexpr const char* kClass = "Documents";
  ComDocuments(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Count() const override;
  platform::word::DocumentPtr Add(bool newTemplate = false, bool visible = true) override;
};

class ComWordApplication final : public platform::word::Application, public ComObject {
 public:
  static constexpr const char* kClass = "Application";
  // Takes a reference of its own to Word's Application. The canvas converts button pictures.
  explicit ComWordApplication(IDispatch* application, const platform::Canvas* canvas = nullptr);
  ~ComWordApplication() override;
  // Drops every reference to Word held through this Application; later calls fail as on a
  // released object.
  void Release();
  // The number of DISPIDs looked up so far (each interface and member once).
  size_t CachedDispIds() const { return context()->ids.size(); }

  std::u16string Version() const override;
  platform::word::DocumentsPtr Documents() override;
  platform::word::DocumentPtr ActiveDocument() override;
  platform::word::SelectionPtr Selection() override;
  platform::word::WindowPtr ActiveWindow() override;
  void SetScreenUpdating(bool on) override;
  void Activate() override;
  int32_t DisplayAlerts() const override;
  void SetDisplayAlerts(int32_t alerts) override;
  platform::word::AddInsPtr AddIns() override;
  platform::word::TemplatesPtr Templates() override;
  platform::word::TemplatePtr NormalTemplate() override;
  platform::word::TemplatePtr CustomizationContext() override;
  void SetCustomizationContext(const platform::word::Template& context) override;
  platform::word::CommandBarsPtr CommandBars() override;
  std::u16string International(int32_t index) const override;
  platform::word::EventCookie AddWindowBeforeDoubleClick(BeforeDoubleClickHandler handler) override;
  void RemoveWindowBeforeDoubleClick(platform::word::EventCookie cookie) override;
  // Word writes its templates as compound files.
  bool IsOwnTemplateFile(std::string_view head) const override;
  platform::word::UndoRecordPtr UndoRecord() override;

  void Drop() override;

 private:
  void OnDoubleClick(DISPPARAMS& params);
  std::map<platform::word::EventCookie, BeforeDoubleClickHandler> doubleClickHandlers_;
  platform::word::EventCookie nextCookie_ = 1;
  std::unique_ptr<ComEventLink> events_;
};

}  // namespace tarnwick::win32

#pragma once
// Word's Application as the connection hands it over: a late-bound COM object. The members the
// connection and disconnection call (Version, AddIns) go through its IDispatch; the rest of
// Word's object model comes with the commands' Windows work, and until then calling it is a
// PlatformError that the add-in's steps go on past.

#include "platform/win32/com/Dispatch.h"
#include "platform/word/Word.h"

namespace tarnwick::win32 {

class ComWordApplication final : public platform::word::Application {
 public:
  explicit ComWordApplication(IDispatch* application) : app_(application, true) {}
  // Drops the reference to Word; later calls fail as on a released object.
  void Release() { app_.Reset(); }

  std::u16string Version() const override;
  platform::word::DocumentsPtr Documents() override;
  platform::word::DocumentPtr ActiveDocument() override;
  platform::word::SelectionPtr Selection() override;
  platform::word::WindowPtr ActiveWindow() override;
  bool ScreenUpdating() const override;
  void SetScreenUpdating(bool on) override;
  platform::word::OptionsPtr Options() override;
  void Activate() override;
  platform::word::AddInsPtr AddIns() override;
  platform::word::TemplatesPtr Templates() override;
  platform::word::CommandBarsPtr CommandBars() override;
  std::u16string International(int32_t index) const override;
  platform::word::EventCookie AddWindowBeforeDoubleClick(BeforeDoubleClickHandler handler) override;
  void RemoveWindowBeforeDoubleClick(platform::word::EventCookie cookie) override;

 private:
  ComRef<IDispatch> app_;
};

}  // namespace tarnwick::win32

#include "core/WindowSetUp.h"

#include "base/error.h"
#include "base/winpath.h"
#include "platform/sys/System.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"

namespace tarnwick {

namespace ui = platform::ui;

void SetUpWindow(AddinContext& ctx, ui::Form& form, const WindowLook& look) {
  if (!look.caption.empty()) ResumeNext([&] { form.SetCaption(look.caption); });
  if (look.start) ResumeNext([&] { form.SetStartUpPosition(*look.start); });
  if (look.aboveWord) ResumeNext([&] { form.SetOwnerWindow(GetWordHwnd(ctx.ui().windows())); });
  if (look.icon) {
    ResumeNext([&] {
      std::u16string icon = ctx.sAppPath + u"vlmr.ico";
      // No icon file: the library's root name with ".exe", which finds none and clears the icon.
      std::u16string library;
      ResumeNext([&] { library = FileNameOf(ctx.sys().processes().ModuleFileName()); });
      if (const size_t dot = library.rfind(u'.'); dot != std::u16string::npos) library.resize(dot);
      SetFormIcon(ctx.ui().windows(), ctx.files(), ctx.canvas(), form.hWnd(), icon, 0,
                  ctx.sAppPath + library + u".exe");
    });
  }
  if (look.topmost) {
    ResumeNext([&] {
      ctx.ui().windows().SetWindowPos(form.hWnd(), ui::kHwndTopmost, 0, 0, 0, 0,
                                      ui::kSwpNoMove | ui::kSwpNoSize);
    });
  }
}

}  // namespace tarnwick

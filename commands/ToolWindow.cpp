/*
 * Holds what the tool windows share: telling the user once about an unreadable configuration or a
 * failed save, the load steps, placing controls in twips, and deferred unloading. UnloadLater
 * posts a private message that the procedure installed by ToolWindowLoad answers by unloading the
 * form from the message loop.
 */
#include "commands/ToolWindow.h"

#include <algorithm>

#include "base/error.h"
#include "core/WindowSetUp.h"
#include "services/modApi.h"
#include "services/modDialog.h"

namespace tarnwick {

namespace ui = platform::ui;

namespace {
constexpr uint32_t kUnloadLater = 0x0400 + 0x7A;
}  // namespace

bool TellConfigProblem(AddinContext& ctx) {
  // Nothing is said when there is no store, when it read fine, or when this break count was
  // already told. configBreakTold records which break was reported.
  if (!ctx.xmlConfig || ctx.xmlConfig->unreadableReason().empty() ||
      ctx.configBreakTold == ctx.xmlConfig->breaks())
    return false;
  ctx.configBreakTold = ctx.xmlConfig->breaks();
  ctx.ui().dialogs().MsgBox(u"配置文件已损坏或无法读取：" + ctx.xmlConfig->xmlFilePath() + u"\n" +
                                ctx.xmlConfig->unreadableReason(),
                            ui::kMbExclamation, kMsgTitle);
  return true;
}

bool SavingConfig(AddinContext& ctx, const std::function<void()>& change) {
  // A failed save is seen as the store's failure counter rising during `change`; having no store
  // counts as success.
  const int32_t before = ctx.xmlConfig ? ctx.xmlConfig->failedSaves() : 0;
  change();
  if (!ctx.xmlConfig || ctx.xmlConfig->failedSaves() == before) return true;
  ctx.ui().dialogs().MsgBox(u"保存失败：无法写入配置文件\n" + ctx.xmlConfig->xmlFilePath(),
                            ui::kMbExclamation, kMsgTitle);
  return false;
}

void ToolWindowLoad(AddinContext& ctx, ui::Form& form) {
  SetUpWindow(ctx, form);
  ResumeNext([&] {
    auto& windows = ctx.ui().windows();
    // The previous procedure is kept in a shared holder because the lambda needs a value that
    // SetWindowProc only returns after it.
    auto previous = std::make_shared<int32_t>(0);
    *previous = windows.SetWindowProc(
        form.hWnd(),
        [&windows, &form, previous](ui::WindowHandle hwnd, uint32_t message, uintptr_t w, intptr_t l) {
          if (message != kUnloadLater) return windows.CallWindowProc(*previous, hwnd, message, w, l);
          // The unload runs inside ResumeNext so that a failure does not escape the window
          // procedure.
          ResumeNext([&] { form.UnloadForm(); });
          return intptr_t{0};
        });
  });
}

void PlaceTwips(ui::WindowSystem& ws, ui::Window& control, const Place& at) {
  // Only both zero keeps the size; a place with just one zero dimension still resizes the control.
  if (at.width == 0 && at.height == 0) {  // a label that sizes itself keeps its size
    control.Move(controls::ToContainerUnits(control, ws, at.left, false),
                 controls::ToContainerUnits(control, ws, at.top, true));
    return;
  }
  control.Move(controls::ToContainerUnits(control, ws, at.left, false),
               controls::ToContainerUnits(control, ws, at.top, true),
               controls::ToContainerUnits(control, ws, at.width, false),
               controls::ToContainerUnits(control, ws, at.height, true));
}

void UnloadLater(AddinContext& ctx, ui::Form& form) {
  // A form that is not loaded has no window, so nothing is posted.
  if (form.IsLoaded()) ctx.ui().windows().PostMessage(form.hWnd(), kUnloadLater, 0, 0);
}

}  // namespace tarnwick

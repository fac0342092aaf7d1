/*
 * Routes the add-in's requests for its three drawing dialogs to one link per dialog. Each link
 * keeps its dialog object only while the dialog's form is loaded, and drops it once the form is
 * unloaded, so that Show builds a fresh one. Env gives every canvas the context's services, the
 * shared graphics start and one DrawEnv that all canvases share. Loading a drawing needs the
 * dialog's form to be loaded, and damaged data is reported to the user rather than thrown.
 */
#include "drawing/editor/EditorWindows.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "services/modDialog.h"

namespace tarnwick::drawing {

EditorWindows::EditorWindows(AddinContext& ctx, mGdip::StartupFn startup)
    : ctx_(ctx), gdip_(std::move(startup)) {}

// The callback captures a pointer to the context, so the context must outlive every canvas given
// this environment. Each canvas that is created overwrites the context's dpi and font name.
EditorEnv EditorWindows::Env() {
  AddinContext* ctx = &ctx_;
  return EditorEnv{ctx_.ui(),
                   ctx_.canvas(),
                   ctx_.machine.regex,
                   gdip_,
                   drawEnv_,
                   [ctx](int32_t dpi, const std::u16string& font) {
                     ctx->lScreenDpi = dpi;
                     ctx->sDrawFontName = font;
                   },
                   &ctx_.codePage()};
}

// Names are compared exactly; any other name gives null.
DrawingDialog* EditorWindows::Dialog(std::u16string_view formName) {
  if (formName == frmChemDrawer::kFormName) return &chemDrawerLink_;
  if (formName == frmProc::kFormName) return &procLink_;
  if (formName == frmDrawSymbol::kFormName) return &drawSymbolLink_;
  return nullptr;
}

// The held object is returned only while its form exists and is loaded; after an unload it may
// still be held but reads as null.
frmChemDrawer* EditorWindows::ChemDrawer() const {
  auto* form = ctx_.ui().FindForm(frmChemDrawer::kFormName);
  return form && form->IsLoaded() ? chemDrawer_.get() : nullptr;
}

frmDrawSymbol* EditorWindows::DrawSymbol() const {
  auto* form = ctx_.ui().FindForm(frmDrawSymbol::kFormName);
  return form && form->IsLoaded() ? drawSymbol_.get() : nullptr;
}

void EditorWindows::DrawSymbolLink::Show() {
  // An unloaded dialog's object is dropped first, so frmDrawSymbol::Show gets null and creates it
  // anew in the stored mode.
  if (!owner_.DrawSymbol()) owner_.drawSymbol_.reset();
  owner_.drawSymbol_ = frmDrawSymbol::Show(owner_.ctx_, owner_.Env(), owner_.drawSymbol_, owner_.symbolMode_);
}

void EditorWindows::DrawSymbolLink::ShowMode(int32_t mode) {
  // The draw commands open the dialog afresh in their mode.
  if (auto* form = owner_.ctx_.ui().FindForm(frmDrawSymbol::kFormName); form && form->IsLoaded())
    form->UnloadForm();
  owner_.drawSymbol_.reset();
  // Out-of-range modes are pinned to the ends: 7 becomes 4, and -1 becomes 0.
  owner_.symbolMode_ = std::clamp(mode, 0, 4);
  Show();
}

void EditorWindows::DrawSymbolLink::CreateObjByString(std::u16string_view sStr) {
  // A marker that records its figure's mode reopens the dialog in that mode; one without opens
  // in the mode the dialog has.
  if (const auto name = EnvelopeName(sStr)) {
    // The dialog is reopened only when the marker's mode differs from the current one. Otherwise
    // the drawing loads into whatever dialog is open, and a closed dialog throws below.
    if (const auto mode = frmDrawSymbol::ModeOfName(*name); mode && *mode != owner_.symbolMode_)
      ShowMode(*mode);
  }
  frmDrawSymbol* dialog = owner_.DrawSymbol();
  if (!dialog) throw PlatformError(kErrObjectNotSet, "The dialog is not open");
  owner_.LoadInto(dialog->myDrawer(), sStr);
}

void EditorWindows::ChemDrawerLink::Show() {
  // An unloaded dialog's object goes first, with its hold on the form's events.
  if (!owner_.ChemDrawer()) owner_.chemDrawer_.reset();
  owner_.chemDrawer_ = frmChemDrawer::Show(owner_.ctx_, owner_.Env(), owner_.chemDrawer_);
}

void EditorWindows::ChemDrawerLink::CreateObjByString(std::u16string_view sStr) {
  frmChemDrawer* dialog = owner_.ChemDrawer();
  if (!dialog) throw PlatformError(kErrObjectNotSet, "The dialog is not open");
  owner_.LoadInto(dialog->myDraw(), sStr);
}

frmProc* EditorWindows::Proc() const {
  auto* form = ctx_.ui().FindForm(frmProc::kFormName);
  return form && form->IsLoaded() ? proc_.get() : nullptr;
}

void EditorWindows::ProcLink::Show() {
  if (!owner_.Proc()) owner_.proc_.reset();
  owner_.proc_ = frmProc::Show(owner_.ctx_, owner_.Env(), owner_.proc_);
}

void EditorWindows::ProcLink::CreateObjByString(std::u16string_view sStr) {
  frmProc* dialog = owner_.Proc();
  if (!dialog) throw PlatformError(kErrObjectNotSet, "The dialog is not open");
  owner_.LoadInto(dialog->myDraw(), sStr);
}

void EditorWindows::LoadInto(chemDraw& canvas, std::u16string_view sStr) {
  // Only PlatformError is caught; the message box takes its place, so callers see no failure.
  try {
    canvas.CreateObjByString(sStr);
  } catch (const PlatformError&) {
    ctx_.ui().dialogs().MsgBox(u"图片中的绘图数据已损坏，无法重新打开。", platform::ui::kMbExclamation,
                               kMsgTitle);
  }
}

void InstallEditorWindows(AddinContext& ctx) {
  // The editor lives in the lambda's capture, so it lasts as long as the context keeps that
  // function.
  auto editor = std::make_shared<EditorWindows>(ctx);
  ctx.windows.drawingDialog = [editor](std::u16string_view formName) { return editor->Dialog(formName); };
}

}  // namespace tarnwick::drawing

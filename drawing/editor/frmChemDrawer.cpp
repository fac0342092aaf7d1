/*
 * Runs the organic-drawing dialog. Show makes a fresh frmChemDrawer each time the form is loaded
 * and subscribes its Load, Unload and Resize handlers. Form_Load lays out the controls, builds the
 * canvas menu, installs the quit message and fills the preset list. PlaceControls creates the
 * chemDraw canvas inside the placed frame, wires its events and tool buttons, and binds the other
 * controls; handlers that use the canvas first check that it exists. Form_Unload destroys the
 * canvas and clears the control pointers, so later events do nothing.
 */
#include "drawing/editor/frmChemDrawer.h"

#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/editor/EditorDialog.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/SendToWord.h"
#include "platform/ui/WindowSystem.h"

TARNWICK_FORM_TEXT(frmChemDrawer)

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr platform::ColorRef kDialogBack = 0xF4F9FF;
constexpr int16_t kSelectTool = 0;
// Posted to the dialog by "退出": the dialog unloads once the button's own handling is over.
constexpr uint32_t kQuitMessage = 0x8000 + 17;
constexpr std::u16string_view kHelpPage = u"Velmora3.0使用帮助.chm::/化学绘图/有机绘图.htm";

}  // namespace

std::shared_ptr<frmChemDrawer> frmChemDrawer::Show(AddinContext& ctx, const EditorEnv& env,
                                                   std::shared_ptr<frmChemDrawer> current) {
  ui::Form& form = ctx.ui().GetForm(kFormName);
  // The current object is kept only while the form stays loaded. Otherwise any loaded form is
  // unloaded first, so Load fires again and reaches the new object's subscription.
  if (!form.IsLoaded() || !current) {
    if (form.IsLoaded()) form.UnloadForm();
    // A fresh object per loading: an unloaded dialog comes back empty.
    current = std::make_shared<frmChemDrawer>(ctx, env);
    // The handlers capture this raw pointer, and their subscriptions are held in the object's own
    // formSubs_.
    frmChemDrawer* self = current.get();
    self->formSubs_ += form.Load.Subscribe([self, &form] { self->Form_Load(form); });
    self->formSubs_ += form.Unload.Subscribe([self](int16_t&) { self->Form_Unload(); });
    self->formSubs_ += form.events.Resize.Subscribe([self] { ResumeNext([&] { self->Form_Resize(); }); });
  }
  form.Show();
  return current;
}

void frmChemDrawer::Form_Load(ui::Form& form) {
  form_ = &form;
  parts_.SetUpForm(form, {kCaption, true, kDialogBack, kWidth, kHeight, 2});
  ResumeNext([&] { PlaceControls(); });
  ResumeNext([&] {
    chemDrawMenu_ = &parts_.AddCanvasMenu(u"chemDrawMenu", u"有机绘图菜单",
                                          {u"mnuCopy", u"mnuPaste", u"mnuSep", u"mnuDel"}, Canvas());
  });
  // weak_from_this gives a usable reference only because Show always creates the object through
  // make_shared.
  parts_.InstallQuit(kQuitMessage, weak_from_this());
  parts_.Highlight(kSelectTool);
  // The flag is cleared before filling, so cb_Change ignores Change events raised while the list
  // is filled. It becomes true only when cb_ exists and FillPresetList succeeds.
  bListLoaded_ = false;
  ResumeNext([&] { bListLoaded_ = cb_ && FillPresetList(ctx_, *cb_, PresetKind::kOrganic); });
}

void frmChemDrawer::Form_Unload() {
  parts_.Unload();
  myDraw_.reset();
  parts_.Release();
  picCont_ = nullptr;
  cb_ = nullptr;
  chemDrawMenu_ = nullptr;
}

void frmChemDrawer::Form_Resize() {
  if (auto* strip = form_ ? form_->FindControl(u"ucContainer1") : nullptr) strip->SetVisible(true);
}

std::function<chemDraw*()> frmChemDrawer::Canvas() {
  // Returns a getter rather than the pointer, so wired controls always reach the current canvas,
  // or null after Form_Unload resets it.
  return [this] { return myDraw_.get(); };
}

void frmChemDrawer::PlaceControls() {
  // Static: the layout is loaded once and reused by every later loading of the dialog.
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmChemDrawer, CanvasControlTypes());
  parts_.Place(
      layout,
      [this](ui::UserControl& frame) {
        myDraw_ = std::make_unique<chemDraw>(frame, env_);
        // grbFontSize is the size new labels start at on this canvas; SetFontSize later clamps its
        // changes to 1 through 200.
        myDraw_->grbFontSize = 10;
        parts_.subs() += myDraw_->DrawOver.Subscribe([this] { myDraw_DrawOver(); });
        parts_.subs() += myDraw_->RightClick.Subscribe(
            [this](int16_t& b, int16_t& s, float& x, float& y) { myDraw_RightClick(b, s, x, y); });
        parts_.subs() += myDraw_->resizeMe.Subscribe([this] { myDraw_resizeMe(); });
      },
      [this] {
        // The grey line runs the strip's width.
        const ui::Window* strip = form_->FindControl(u"ucContainer1");
        // With no strip found, the line end is 0.
        const int32_t lineEnd = strip ? ToInt32(strip->Left() + strip->Width()) : 0;
        parts_.MakeToolButtons(
            OrganicTools(), lineEnd, [this](int16_t i) { btnShp_Click(i); },
            [this](int16_t i) { btnOper_Click(i); });
      });
  picCont_ = &parts_.Placed<ui::PictureBox>(u"picCont");
  cb_ = &parts_.Placed<controls::Combo>(u"cb");
  parts_.OnEvent(u"cb", u"Change", [this] { cb_Change(); });
  parts_.WireTextSettings(Canvas());
  parts_.WireArrowList(Canvas());
  parts_.WireBranchLists(Canvas());
  parts_.OnClick(u"btnSend2Clip", [this] { btnSend2Clip_Click(); });
  parts_.OnClick(u"btnHelp", [this] { btnHelp_Click(); });
  parts_.OnClick(u"btnQuit", [this] { btnQuit_Click(); });
  parts_.OnClick(u"btnSaveYJ", [this] { btnSaveYJ_Click(); });
}

void frmChemDrawer::btnShp_Click(int16_t index) {
  const EditorTool* tool = FindTool(OrganicTools(), index);
  if (!tool || !myDraw_) return;
  ResumeNext([&] { ArmTool(*myDraw_, *tool); });
  parts_.Highlight(index);
}

void frmChemDrawer::myDraw_DrawOver() {
  parts_.Highlight(kSelectTool);
  parts_.ShowNoArrows();
}

void frmChemDrawer::myDraw_RightClick(int16_t /*Button*/, int16_t /*Shift*/, float X, float Y) {
  if (chemDrawMenu_ && form_ && myDraw_) parts_.PopUpAtCanvas(*chemDrawMenu_, *myDraw_, X, Y);
}

void frmChemDrawer::myDraw_resizeMe() {
  if (picCont_ && form_ && myDraw_) parts_.FollowCanvasGrip(*picCont_, *myDraw_);
}

void frmChemDrawer::btnOper_Click(int16_t index) {
  if (myDraw_) RunEditButton(*myDraw_, index);
}

void frmChemDrawer::btnSend2Clip_Click() {
  if (myDraw_) SendDrawingToWord(ctx_, *myDraw_, kOrganicPrefix);
}

void frmChemDrawer::cb_Change() {
  // A preset is loaded only after the list has finished filling, never for the Change events that
  // filling raises.
  if (bListLoaded_ && cb_ && myDraw_) LoadChosenPreset(ctx_, *cb_, PresetKind::kOrganic, *myDraw_);
}

void frmChemDrawer::btnSaveYJ_Click() {
  if (myDraw_) SavePresetAs(ctx_, *myDraw_, PresetKind::kOrganic);
}

void frmChemDrawer::btnHelp_Click() { parts_.OpenHelp(kHelpPage); }

void frmChemDrawer::btnQuit_Click() { parts_.PostQuit(); }

}  // namespace tarnwick::drawing

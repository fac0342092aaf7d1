#include "drawing/editor/frmChemDrawer.h"

#include "base/error.h"
#include "drawing/editor/EditorDialog.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/SendToWord.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr platform::ColorRef kDialogBack = 0xF4F9FF;
constexpr platform::ColorRef kRed = 0x0000FF;
constexpr int16_t kSelectTool = 0;
// Posted to the dialog by "退出": the dialog unloads once the button's own handling is over.
constexpr uint32_t kQuitMessage = 0x8000 + 17;
constexpr std::u16string_view kHelpPage = u"Velmora3.0使用帮助.chm::/化学绘图/有机绘图.htm";

}  // namespace

std::shared_ptr<frmChemDrawer> frmChemDrawer::Show(AddinContext& ctx, const EditorEnv& env,
                                                   std::shared_ptr<frmChemDrawer> current) {
  ui::Form& form = ctx.ui().GetForm(kFormName);
  if (!form.IsLoaded() || !current) {
    if (form.IsLoaded()) form.UnloadForm();
    // A fresh object per loading: an unloaded dialog comes back empty.
    current = std::make_shared<frmChemDrawer>(ctx, env);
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
  ResumeNext([&] {
    parts_.BuildToolStrip(
        785, OrganicTools(), 3 + 785, [this](int16_t i) { btnShp_Click(i); },
        [this](int16_t i) { btnOper_Click(i); });
  });
  ResumeNext([&] {
    ui::UserControl& frame = form.AddUserControl(u"myDraw", chemDraw::kClassName);
    frame.Move(3, 50, 641, 369);
    myDraw_ = std::make_unique<chemDraw>(frame, env_);
    myDraw_->grbFontSize = 10;
    parts_.subs() += myDraw_->DrawOver.Subscribe([this] { myDraw_DrawOver(); });
    parts_.subs() += myDraw_->RightClick.Subscribe(
        [this](int16_t& b, int16_t& s, float& x, float& y) { myDraw_RightClick(b, s, x, y); });
    parts_.subs() += myDraw_->resizeMe.Subscribe([this] { myDraw_resizeMe(); });
  });
  ResumeNext([&] { BuildSidePanel(); });
  ResumeNext([&] {
    chemDrawMenu_ = &parts_.AddCanvasMenu(u"chemDrawMenu", u"有机绘图菜单",
                                          {u"mnuCopy", u"mnuPaste", u"mnuSep", u"mnuDel"}, Canvas());
  });
  parts_.InstallQuit(kQuitMessage, weak_from_this());
  parts_.Highlight(kSelectTool);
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
  return [this] { return myDraw_.get(); };
}

void frmChemDrawer::BuildSidePanel() {
  ui::PictureBox& panel = form_->AddPictureBox(u"picCont");
  panel.SetScaleMode(ui::ScaleMode::kPixels);
  panel.SetBorderStyle(ui::BorderStyle::kNone);
  panel.SetBackColor(kDialogBack);
  panel.Move(648, 48, 153, 377);
  picCont_ = &panel;

  parts_.AddLabel(u"Label1", u"预置结构", &panel, 0, 12).SetForeColor(kRed);
  cb_ = &parts_.AddCombo(u"cb", &panel, 56, 8, 81, {}, -1);
  parts_.subs() += cb_->ClickEvent.Subscribe([this] { cb_Click(); });

  ui::Frame& text = parts_.AddFrame(u"Frame1", u"文本设置", &panel, 0, 40, 137, 89);
  parts_.AddTextSettings(&text, 20, 56, Canvas());
  ui::Frame& line = parts_.AddFrame(u"Frame2", u"线段", &panel, 0, 136, 137, 65);
  parts_.AddArrowList(&line, 24, Canvas());
  ui::Frame& branch = parts_.AddFrame(u"Frame3", u"流程分支", &panel, 0, 208, 137, 97);
  parts_.AddBranchLists(&branch, 24, 58, Canvas());

  parts_.AddPanelButton(u"btnSend2Clip", u"发送到Word", &panel, 0, 312, 129,
                        [this] { btnSend2Clip_Click(); });
  parts_.AddPanelButton(u"btnHelp", u"帮助", &panel, 0, 344, 57, [this] { btnHelp_Click(); });
  parts_.AddPanelButton(u"btnQuit", u"退出", &panel, 64, 344, 65, [this] { btnQuit_Click(); });
  // On the edit row above the preset list, where it is seen without widening the dialog.
  parts_.AddPanelButton(u"btnSaveYJ", u"保存结构", nullptr, 648, 27, 89, [this] { btnSaveYJ_Click(); });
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

void frmChemDrawer::cb_Click() {
  if (bListLoaded_ && cb_ && myDraw_) LoadChosenPreset(ctx_, *cb_, PresetKind::kOrganic, *myDraw_);
}

void frmChemDrawer::btnSaveYJ_Click() {
  if (myDraw_) SavePresetAs(ctx_, *myDraw_, PresetKind::kOrganic);
}

void frmChemDrawer::btnHelp_Click() { parts_.OpenHelp(kHelpPage); }

void frmChemDrawer::btnQuit_Click() { parts_.PostQuit(); }

}  // namespace tarnwick::drawing

#include "drawing/editor/frmProc.h"

#include "base/error.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/SendToWord.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr int16_t kSelectTool = 0;
// Posted to the dialog by "退出": the dialog unloads once the button's own handling is over.
constexpr uint32_t kQuitMessage = 0x8000 + 18;
constexpr std::u16string_view kHelpPage = u"Velmora3.0使用帮助.chm::/化学绘图/工艺流程绘制.htm";

}  // namespace

std::span<const EditorTool> frmProc::Tools() {
  // 选择, 文本, 直线, 连续曲线 and the two flow branches of the organic dialog's strip.
  static const std::vector<EditorTool> tools = [] {
    std::vector<EditorTool> picked;
    for (const int16_t index : {0, 1, 2, 3, 18, 19}) picked.push_back(*FindTool(OrganicTools(), index));
    return picked;
  }();
  return tools;
}

std::shared_ptr<frmProc> frmProc::Show(AddinContext& ctx, const EditorEnv& env,
                                       std::shared_ptr<frmProc> current) {
  ui::Form& form = ctx.ui().GetForm(kFormName);
  if (!form.IsLoaded() || !current) {
    if (form.IsLoaded()) form.UnloadForm();
    current = std::make_shared<frmProc>(ctx, env);
    frmProc* self = current.get();
    self->formSubs_ += form.Load.Subscribe([self, &form] { self->Form_Load(form); });
    self->formSubs_ += form.Unload.Subscribe([self](int16_t&) { self->Form_Unload(); });
    self->formSubs_ += form.events.Resize.Subscribe([self] {
      if (auto* strip = self->form_ ? self->form_->FindControl(u"ucContainer1") : nullptr)
        strip->SetVisible(true);
    });
  }
  form.Show();
  return current;
}

void frmProc::Form_Load(ui::Form& form) {
  form_ = &form;
  // Unlike the organic dialog, this one opens in the middle of the screen.
  parts_.SetUpForm(form, {kCaption, true, kWhite, kWidth, kHeight, 2, false});
  ResumeNext([&] {
    // The grey line runs under the tool buttons only.
    const int32_t toolsEnd = 8 + 26 * static_cast<int32_t>(Tools().size());
    parts_.BuildToolStrip(
        793, Tools(), toolsEnd, [this](int16_t i) { btnShp_Click(i); },
        [this](int16_t i) { btnOper_Click(i); });
  });
  ResumeNext([&] {
    ui::UserControl& frame = form.AddUserControl(u"myDraw", chemDraw::kClassName);
    frame.Move(3, 50, 649, 369);
    myDraw_ = std::make_unique<chemDraw>(frame, env_);
    parts_.subs() += myDraw_->DrawOver.Subscribe([this] {
      parts_.Highlight(kSelectTool);
      parts_.ShowNoArrows();
    });
    parts_.subs() += myDraw_->RightClick.Subscribe(
        [this](int16_t&, int16_t&, float& x, float& y) { myDraw_RightClick(x, y); });
    parts_.subs() += myDraw_->resizeMe.Subscribe([this] {
      if (picCont_ && form_ && myDraw_) parts_.FollowCanvasGrip(*picCont_, *myDraw_);
    });
  });
  ResumeNext([&] { BuildSidePanel(); });
  ResumeNext([&] {
    myMenu_ = &parts_.AddCanvasMenu(u"myMenu", u"我的菜单", {u"mnuCopy", u"mnuPaste", u"mnuSep", u"mnuDel"},
                                    [this] { return myDraw_.get(); });
  });
  parts_.InstallQuit(kQuitMessage, weak_from_this());
  parts_.Highlight(kSelectTool);
}

void frmProc::Form_Unload() {
  parts_.Unload();
  myDraw_.reset();
  parts_.Release();
  picCont_ = nullptr;
  myMenu_ = nullptr;
}

void frmProc::BuildSidePanel() {
  ui::PictureBox& panel = form_->AddPictureBox(u"picCont");
  panel.SetScaleMode(ui::ScaleMode::kPixels);
  panel.SetBorderStyle(ui::BorderStyle::kNone);
  panel.SetBackColor(kWhite);
  panel.Move(656, 48, 153, 377);
  picCont_ = &panel;

  const auto canvas = [this] { return myDraw_.get(); };
  ui::Frame& text = parts_.AddFrame(u"Frame1", u"文本设置", &panel, 0, 0, 137, 105);
  parts_.AddTextSettings(&text, 24, 64, canvas);
  ui::Frame& line = parts_.AddFrame(u"Frame2", u"线段", &panel, 0, 112, 137, 73);
  parts_.AddArrowList(&line, 28, canvas);
  ui::Frame& branch = parts_.AddFrame(u"Frame3", u"流程分支", &panel, 0, 192, 137, 113);
  parts_.AddBranchLists(&branch, 28, 68, canvas);

  parts_.AddPanelButton(u"btnSend2Clip", u"发送到Word", &panel, 0, 312, 129,
                        [this] { btnSend2Clip_Click(); });
  parts_.AddPanelButton(u"btnHelp", u"帮助", &panel, 0, 344, 57, [this] { btnHelp_Click(); });
  parts_.AddPanelButton(u"btnQuit", u"退出", &panel, 64, 344, 65, [this] { btnQuit_Click(); });
}

void frmProc::btnShp_Click(int16_t index) {
  const EditorTool* tool = FindTool(Tools(), index);
  if (!tool || !myDraw_) return;
  ResumeNext([&] { ArmTool(*myDraw_, *tool); });
  parts_.Highlight(index);
}

void frmProc::btnOper_Click(int16_t index) {
  if (myDraw_) RunEditButton(*myDraw_, index);
}

void frmProc::myDraw_RightClick(float X, float Y) {
  if (myMenu_ && form_ && myDraw_) parts_.PopUpAtCanvas(*myMenu_, *myDraw_, X, Y);
}

void frmProc::btnSend2Clip_Click() {
  if (myDraw_) SendDrawingToWord(ctx_, *myDraw_, kProcPrefix);
}

void frmProc::btnHelp_Click() { parts_.OpenHelp(kHelpPage); }

void frmProc::btnQuit_Click() { parts_.PostQuit(); }

}  // namespace tarnwick::drawing

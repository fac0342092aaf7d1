/*
 * Builds and runs the process-flow editor on the same EditorDialog parts as the other editors.
 * Show keeps one instance, and Form_Load sets up the window, places the canvas, a six-button tool
 * strip and the shared text, arrow and branch settings, then highlights the select tool. Once a
 * shape is finished, the strip returns to the select tool. 发送到Word sends the drawing with
 * kProcPrefix. Form_Unload releases the canvas and the loading's controls, and the stored pointers
 * stay null until the next load.
 */
#include "drawing/editor/frmProc.h"

#include "base/error.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/SendToWord.h"
#include "platform/ui/WindowSystem.h"

TARNWICK_FORM_TEXT(frmProc)

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

using platform::kWhite;
// Index of the first tool in Tools(), 选择, which is highlighted on load and after each finished
// shape.
constexpr int16_t kProcSelectTool = 0;
// Posted to the dialog by "退出": the dialog unloads once the button's own handling is over.
constexpr uint32_t kProcQuitMessage = 0x8000 + 18;
constexpr std::u16string_view kProcHelpPage = u"Velmora3.0使用帮助.chm::/化学绘图/工艺流程绘制.htm";

}  // namespace

// Tool indexes stay those of the organic strip, so btnShp_Click looks them up by index, not by
// position.
std::span<const EditorTool> frmProc::Tools() {
  // 选择, 文本, 直线, 连续曲线 and the two flow branches of the organic dialog's strip.
  static const std::vector<EditorTool> tools = [] {
    std::vector<EditorTool> picked;
    // Dereferences each FindTool result, so each listed index must exist in OrganicTools. The list
    // is built once and shared by every loading.
    for (const int16_t index : {0, 1, 2, 3, 18, 19}) picked.push_back(*FindTool(OrganicTools(), index));
    return picked;
  }();
  return tools;
}

std::shared_ptr<frmProc> frmProc::Show(AddinContext& ctx, const EditorEnv& env,
                                       std::shared_ptr<frmProc> current) {
  ui::Form& form = ctx.ui().GetForm(kFormName);
  // There is no mode here: a loaded dialog with an instance is simply shown again.
  if (!form.IsLoaded() || !current) {
    if (form.IsLoaded()) form.UnloadForm();
    current = std::make_shared<frmProc>(ctx, env);
    frmProc* self = current.get();
    self->formSubs_ += form.Load.Subscribe([self, &form] { self->Form_Load(form); });
    self->formSubs_ += form.Unload.Subscribe([self](int16_t&) { self->Form_Unload(); });
    // Each resize makes the ucContainer1 control visible again; before the first load form_ is
    // null and nothing happens.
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
  ResumeNext([&] { PlaceControls(); });
  ResumeNext([&] {
    myMenu_ = &parts_.AddCanvasMenu(u"myMenu", u"我的菜单", {u"mnuCopy", u"mnuPaste", u"mnuSep", u"mnuDel"},
                                    [this] { return myDraw_.get(); });
  });
  // Only a weak reference is handed over, so the quit hook does not keep this dialog alive.
  parts_.InstallQuit(kProcQuitMessage, weak_from_this());
  parts_.Highlight(kProcSelectTool);
}

void frmProc::Form_Unload() {
  parts_.Unload();
  myDraw_.reset();
  parts_.Release();
  picCont_ = nullptr;
  myMenu_ = nullptr;
}

void frmProc::PlaceControls() {
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmProc, CanvasControlTypes());
  parts_.Place(
      layout,
      [this](ui::UserControl& frame) {
        myDraw_ = std::make_unique<chemDraw>(frame, env_);
        // After each finished shape the strip goes back to the select tool and the arrow settings
        // are hidden.
        parts_.subs() += myDraw_->DrawOver.Subscribe([this] {
          parts_.Highlight(kProcSelectTool);
          parts_.ShowNoArrows();
        });
        parts_.subs() += myDraw_->RightClick.Subscribe(
            [this](int16_t&, int16_t&, float& x, float& y) { myDraw_RightClick(x, y); });
        parts_.subs() += myDraw_->resizeMe.Subscribe([this] {
          // Keeps picCont_ in step with the canvas's grip, but only while picCont_, the form and
          // the canvas all exist.
          if (picCont_ && form_ && myDraw_) parts_.FollowCanvasGrip(*picCont_, *myDraw_);
        });
      },
      [this] {
        // The grey line runs under the tool buttons only.
        const int32_t toolsEnd = 8 + 26 * static_cast<int32_t>(Tools().size());
        // For six tools the grey line ends at 8 + 26 × 6 = 164 pixels.
        parts_.MakeToolButtons(
            Tools(), toolsEnd, [this](int16_t i) { btnShp_Click(i); },
            [this](int16_t i) { btnOper_Click(i); });
      });
  picCont_ = &parts_.Placed<ui::PictureBox>(u"picCont");
  // The shared settings reach the canvas through this getter, so they see null after Form_Unload
  // instead of a freed canvas.
  const auto canvas = [this] { return myDraw_.get(); };
  parts_.WireTextSettings(canvas);
  parts_.WireArrowList(canvas);
  parts_.WireBranchLists(canvas);
  parts_.OnClick(u"btnSend2Clip", [this] { btnSend2Clip_Click(); });
  parts_.OnClick(u"btnHelp", [this] { btnHelp_Click(); });
  parts_.OnClick(u"btnQuit", [this] { btnQuit_Click(); });
}

void frmProc::btnShp_Click(int16_t index) {
  // An index that is not in Tools(), or a missing canvas, is ignored. The highlight moves only
  // after a tool was found.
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

void frmProc::btnHelp_Click() { parts_.OpenHelp(kProcHelpPage); }

void frmProc::btnQuit_Click() { parts_.PostQuit(); }

}  // namespace tarnwick::drawing

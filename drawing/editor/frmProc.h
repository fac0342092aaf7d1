#pragma once
// frmProc ("工艺流程图绘制"): the process-flow dialog. The organic-structure dialog's design with
// a smaller tool set (select, text, line, polyline, the two flow branches), no preset list and no
// save button; "发送到Word" marks its picture "VLMR:PC:" so a double-click reopens it here.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/AddinContext.h"
#include "drawing/editor/EditorDialog.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/model/PictureMarker.h"

namespace tarnwick::drawing {

class frmProc : public std::enable_shared_from_this<frmProc> {
 public:
  static constexpr std::u16string_view kFormName = u"frmProc";
  static constexpr std::u16string_view kCaption = u"工艺流程图绘制";
  static constexpr int32_t kWidth = 796, kHeight = 421;

  static std::span<const EditorTool> Tools();

  frmProc(AddinContext& ctx, EditorEnv env) : ctx_(ctx), env_(std::move(env)), parts_(ctx) {}

  static std::shared_ptr<frmProc> Show(AddinContext& ctx, const EditorEnv& env,
                                       std::shared_ptr<frmProc> current);

  chemDraw& myDraw() { return *myDraw_; }
  platform::ui::Form& form() { return *form_; }
  int16_t Highlighted() const { return parts_.Highlighted(); }

  void btnShp_Click(int16_t index);
  void btnOper_Click(int16_t index);
  void btnSend2Clip_Click();
  void btnHelp_Click();
  void btnQuit_Click();
  void myDraw_RightClick(float X, float Y);

 private:
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  void PlaceControls();

  AddinContext& ctx_;
  EditorEnv env_;
  platform::ui::Form* form_ = nullptr;
  // The strip, the panel's controls, the events and "退出", for one loading.
  EditorDialog parts_;
  std::unique_ptr<chemDraw> myDraw_;
  platform::ui::PictureBox* picCont_ = nullptr;
  platform::ui::Menu* myMenu_ = nullptr;
  platform::ui::Subscriptions formSubs_;
};

}  // namespace tarnwick::drawing

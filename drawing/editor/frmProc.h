#pragma once
// frmProc ("工艺流程图绘制"): the process-flow dialog. The organic-structure dialog's design with
// a smaller tool set (select, text, line, polyline, the two flow branches), no preset list and no
// save button; "发送到Word" marks its picture "VLMR:PC:" so a double-click reopens it here.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/ucContainer.h"
#include "controls/ucXPBtn.h"
#include "controls/ucXPCheck.h"
#include "core/AddinContext.h"
#include "drawing/editor/chemDraw.h"

namespace tarnwick::drawing {

inline constexpr std::u16string_view kProcPrefix = u"VLMR:PC:";

class frmProc : public std::enable_shared_from_this<frmProc> {
 public:
  static constexpr std::u16string_view kFormName = u"frmProc";
  static constexpr std::u16string_view kCaption = u"工艺流程图绘制";
  static constexpr int32_t kWidth = 796, kHeight = 421;

  // A tool button: its index in btnShp, tooltip and the shape number it arms (-1 "选择").
  struct Tool {
    int16_t index;
    std::u16string_view tip;
    int32_t shape;
  };
  static const std::array<Tool, 6>& Tools();

  frmProc(AddinContext& ctx, EditorEnv env) : ctx_(ctx), env_(std::move(env)) {}

  static std::shared_ptr<frmProc> Show(AddinContext& ctx, const EditorEnv& env,
                                       std::shared_ptr<frmProc> current);

  chemDraw& myDraw() { return *myDraw_; }
  platform::ui::Form& form() { return *form_; }
  int16_t Highlighted() const { return highlighted_; }

  void btnShp_Click(int16_t index);
  void btnOper_Click(int16_t index);
  void btnSend2Clip_Click();
  void btnHelp_Click();
  void btnQuit_Click();
  void myDraw_RightClick(float X, float Y);

 private:
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  controls::ucXPBtn& AddButton(std::u16string_view name, int16_t index, platform::ui::Window* container,
                               int32_t x, int32_t y, int32_t w, int32_t h, std::function<void()> onClick);
  void BuildToolStrip();
  void BuildSidePanel();
  void Highlight(int16_t index);
  controls::ControlEnv ControlsEnv() const { return {ctx_.ui(), ctx_.canvas()}; }

  AddinContext& ctx_;
  EditorEnv env_;
  platform::ui::Form* form_ = nullptr;
  int16_t highlighted_ = 0;

  std::unique_ptr<controls::ucContainer> ucContainer1_;
  std::vector<std::unique_ptr<controls::ucXPBtn>> buttons_;
  std::vector<std::pair<int16_t, controls::ucXPBtn*>> btnShp_;
  std::unique_ptr<controls::ucXPCheck> check1_;
  std::unique_ptr<chemDraw> myDraw_;
  platform::ui::PictureBox* picCont_ = nullptr;
  platform::ui::Menu* myMenu_ = nullptr;
  int32_t prevProc_ = 0;
  platform::ui::Subscriptions formSubs_;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::drawing

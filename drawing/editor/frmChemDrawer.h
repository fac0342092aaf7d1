#pragma once
// frmChemDrawer ("有机绘图"): the organic-structure dialog. A tool strip arms the canvas myDraw,
// a side panel holds the settings and "发送到Word" puts the drawing into the document as a
// picture that a double-click reopens here. One instance, made on first use; "退出" unloads it
// with its drawing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AddinContext.h"
#include "drawing/editor/EditorDialog.h"
#include "drawing/editor/chemDraw.h"

namespace tarnwick::drawing {

class frmChemDrawer : public std::enable_shared_from_this<frmChemDrawer> {
 public:
  static constexpr std::u16string_view kFormName = u"frmChemDrawer";
  static constexpr std::u16string_view kCaption = u"有机绘图";
  static constexpr int32_t kWidth = 791, kHeight = 422;

  frmChemDrawer(AddinContext& ctx, EditorEnv env) : ctx_(ctx), env_(std::move(env)), parts_(ctx) {}

  // Visible = True: loads the single instance when needed and shows it modeless. Returns the
  // loaded instance.
  static std::shared_ptr<frmChemDrawer> Show(AddinContext& ctx, const EditorEnv& env,
                                             std::shared_ptr<frmChemDrawer> current);

  chemDraw& myDraw() { return *myDraw_; }
  platform::ui::Form& form() { return *form_; }
  int16_t Highlighted() const { return parts_.Highlighted(); }
  controls::Combo* presetList() { return cb_; }

  // The handlers, as the controls call them.
  void btnShp_Click(int16_t index);
  void btnSend2Clip_Click();
  // The edit strip: copy, paste, back, forward and the six alignments.
  void btnOper_Click(int16_t index);
  void btnHelp_Click();
  void btnQuit_Click();
  void cb_Change();
  void btnSaveYJ_Click();
  void myDraw_DrawOver();
  void myDraw_RightClick(int16_t Button, int16_t Shift, float X, float Y);
  void myDraw_resizeMe();

 private:
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  void Form_Resize();
  void PlaceControls();
  // The canvas while the dialog is loaded, for the shared controls' handlers.
  std::function<chemDraw*()> Canvas();

  AddinContext& ctx_;
  EditorEnv env_;
  platform::ui::Form* form_ = nullptr;
  bool bListLoaded_ = false;
  // The strip, the panel's controls, the events and "退出", for one loading.
  EditorDialog parts_;
  std::unique_ptr<chemDraw> myDraw_;
  platform::ui::PictureBox* picCont_ = nullptr;
  controls::Combo* cb_ = nullptr;
  platform::ui::Menu* chemDrawMenu_ = nullptr;
  // The form's Load, Unload and Resize, for as long as this object is the dialog.
  platform::ui::Subscriptions formSubs_;
};

}  // namespace tarnwick::drawing

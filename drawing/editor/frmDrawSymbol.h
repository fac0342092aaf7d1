#pragma once
// frmDrawSymbol: the chemistry-figure dialog. One window draws five kinds of figure, chosen by
// frmFlag before it loads: atom-structure diagrams (0), electron formulas (1), reaction
// conditions (2), valence (3) and isotope (4) notation. A settings panel per kind drives the
// canvas myDrawer; "发送到Word" pastes the figure, marked with its kind so that a double-click
// reopens it here in the same mode (atom diagrams go without a marker).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/OptionButton.h"
#include "controls/ucText.h"
#include "controls/ucXPSpin.h"
#include "core/AddinContext.h"
#include "drawing/editor/EditorDialog.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/model/PictureMarker.h"

namespace tarnwick::drawing {

class frmDrawSymbol : public std::enable_shared_from_this<frmDrawSymbol> {
 public:
  static constexpr std::u16string_view kFormName = u"frmDrawSymbol";
  enum Mode : int32_t { kAtom = 0, kElec = 1, kCond = 2, kValence = 3, kIsotope = 4 };
  static std::u16string_view Caption(int32_t mode);
  // The name the marker's envelope carries for a mode, and the mode a name records (nullopt for
  // a marker written without one).
  static std::u16string ModeName(int32_t mode);
  static std::optional<int32_t> ModeOfName(std::u16string_view name);

  frmDrawSymbol(AddinContext& ctx, EditorEnv env, int32_t mode)
      : ctx_(ctx), env_(std::move(env)), frmFlag_(mode), parts_(ctx) {}

  // Unloads a loaded dialog of another mode, then shows the one of this mode (modeless).
  static std::shared_ptr<frmDrawSymbol> Show(AddinContext& ctx, const EditorEnv& env,
                                             std::shared_ptr<frmDrawSymbol> current, int32_t mode);

  int32_t frmFlag() const { return frmFlag_; }
  chemDraw& myDrawer() { return *myDrawer_; }
  platform::ui::Form& form() { return *form_; }
  controls::ucXPSpin& spin(std::u16string_view name);
  controls::ucText& condText(bool up) { return up ? *txtUp_ : *txtDown_; }
  controls::Combo* presetList() { return cb_; }

  // The handlers, as the controls call them.
  void btnAtom_Click();
  void spinAtom_Change();
  void DrawAtom(bool tellWhenRefused);
  void spinFontSize_Change();
  void CreateReactionFromPanel();
  void opCond_Click(int16_t index);
  void spinFontsize2_Change();
  void ToolClick(int32_t shape);
  void WatchSizeList(platform::ui::ComboBox& list);
  void SizeList_Click(platform::ui::ComboBox& list);
  void cb_Change();
  void btnSaveElec_Click();
  void btnSend2Clip_Click();
  void btnQuit_Click();
  void myDrawer_RightClick(int16_t Button, int16_t Shift, float X, float Y);

 private:
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  // Makes the dialog's canvas, the panel of its kind and the control panel from its description,
  // and wires them.
  void PlaceControls();
  void OnClick(std::u16string_view name, std::function<void()> onClick, int32_t index = -1);
  void WatchSpin(std::u16string_view name, std::function<void()> onChange);
  void WireAtomPanel();
  void WireElecPanel();
  void WireCondPanel();
  void WireTwsPanel();
  void FillPresets();

  AddinContext& ctx_;
  EditorEnv env_;
  int32_t frmFlag_ = 0;
  platform::ui::Form* form_ = nullptr;
  bool bPresetsLoaded_ = false;
  // The controls, events and "退出", for one loading.
  EditorDialog parts_;
  std::unique_ptr<chemDraw> myDrawer_;
  controls::ucText *txtUp_ = nullptr, *txtDown_ = nullptr;
  std::vector<controls::OptionButton*> opCond_;
  controls::Combo* cb_ = nullptr;
  platform::ui::Menu* myMenu_ = nullptr;
  platform::ui::Subscriptions formSubs_;
};

}  // namespace tarnwick::drawing

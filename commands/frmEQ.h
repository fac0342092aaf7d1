#pragma once
// The equation entry window ("方程式管理"): it follows Word's selection, shows it with its
// formatting in a preview and offers its plain text as the keyword; "添加" stores the two as a
// new row of the equation library unless a row with the same keyword exists. With "批量录入"
// ticked each save selects the next paragraph, so a list of equations goes in one by one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commands/ToolWindow.h"
#include "controls/ucText.h"
#include "controls/ucXPBtn.h"
#include "controls/ucXPCheck.h"
#include "core/AddinContext.h"
#include "platform/ui/Form.h"
#include "services/EquationStore.h"

namespace tarnwick {

class frmEQ : public std::enable_shared_from_this<frmEQ> {
 public:
  static constexpr std::u16string_view kFormName = u"frmEQ";
  static constexpr std::u16string_view kCaption = u"方程式管理";
  static constexpr int32_t kTimerInterval = 30;

  frmEQ(AddinContext& ctx, std::shared_ptr<EquationStore> store);
  frmEQ(const frmEQ&) = delete;
  frmEQ& operator=(const frmEQ&) = delete;

  // Opens the window (closing the search window); a file that is no equation library, too large,
  // or whose log another program holds, is said at once and nothing opens.
  static void Show(AddinContext& ctx);
  static bool IsLoaded(AddinContext& ctx);

  void Timer1_Timer();
  void btnSave_Click();

 private:
  enum Action : uintptr_t { kQuit = 1 };

  static void Open(AddinContext& ctx);
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  void rtView_Change();
  // A selection over the library's row limit is not pasted (it would cost seconds and hundreds of
  // megabytes for a row 添加 refuses anyway): the preview stays empty.
  void ShowPreview(const std::optional<std::string>& rtf, bool tooLarge = false);
  void SelectNextParagraph();

  AddinContext& ctx_;
  std::shared_ptr<EquationStore> store_;  // released at unload
  platform::ui::Form* form_ = nullptr;
  platform::ui::RichTextBox* rtView_ = nullptr;
  platform::ui::Timer* timer_ = nullptr;
  std::unique_ptr<WindowControls> controls_;
  controls::ucText* txtKey_ = nullptr;
  controls::ucXPCheck* chkBat_ = nullptr;
  platform::ui::Subscriptions subs_;

  // Word's selection as last seen; -1 until the first tick, so the window shows the selection
  // it opens on.
  int32_t lastStart_ = -1;
  int32_t lastEnd_ = -1;
  // The selection's RTF as Word gave it; stored as it is unless the preview was edited by hand.
  std::string selectionRtf_;
  bool selectionTooLarge_ = false;  // the selection was over the limit and is not in the preview
  bool previewEdited_ = false;
  bool settingPreview_ = false;
};

}  // namespace tarnwick

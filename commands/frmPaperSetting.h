#pragma once
// The exam-paper tool "组卷辅助": inserts the sealing line at the start of the document, a
// question-type heading with its computed total, and the line of relative atomic masses for the
// elements the teacher ticks. It stays open, keeping the ticks and texts, until closed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/PaperText.h"
#include "commands/ToolWindow.h"
#include "controls/ucText.h"
#include "controls/ucXPBtn.h"
#include "controls/ucXPCheck.h"
#include "core/AddinContext.h"
#include "platform/ui/Event.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

namespace tarnwick {

class frmPaperSetting {
 public:
  static constexpr std::u16string_view kFormName = u"frmPaperSetting";
  static constexpr std::u16string_view kSealingEntry = u"密封线";

  // showZJ: Visible = True, loading the window on first use.
  static void Show(AddinContext& ctx);

  explicit frmPaperSetting(AddinContext& ctx) : ctx_(ctx) {}

  void btnInsMFX_Click();
  void btnInsTX_Click();
  void btnInsYZL_Click();
  void btnExit_Click();
  void txtIns_Change(int32_t index);

 private:
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  NumberFormat Format() const;
  std::u16string Heading() const;
  std::u16string Masses() const;
  // Text after the selection, the caret after it.
  void InsertAtCaret(const std::u16string& text);

  AddinContext& ctx_;
  platform::ui::Form* form_ = nullptr;
  std::unique_ptr<WindowControls> controls_;
  std::vector<controls::ucXPCheck*> chk_;
  std::vector<platform::ui::UserControl*> chkFrames_;
  std::array<controls::ucText*, 3> txtIns_{};
  platform::ui::Label* lblInfo_ = nullptr;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick

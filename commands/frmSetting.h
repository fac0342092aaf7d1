#pragma once
// The settings window: the chemistry input's rule list (Config.XML element 101) with its editing,
// and the paths of the question database (1005) and the equation library (1006). Every change
// goes to Config.XML at once; the window keeps no unsaved rule.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/ToolWindow.h"
#include "controls/ucContainer.h"
#include "controls/ucTabs.h"
#include "controls/ucText.h"
#include "controls/ucXPBtn.h"
#include "controls/ucXPCheck.h"
#include "core/AddinContext.h"
#include "platform/ui/Form.h"

namespace tarnwick {

// A new rule's ID: three draws of a whole number from 0 to 9999 written one after another,
// drawn again until no element of the store has it. `random` gives fractions in [0, 1).
std::u16string NewRuleID(clsXML& store, const std::function<double()>& random);

class frmSetting : public std::enable_shared_from_this<frmSetting> {
 public:
  static constexpr std::u16string_view kFormName = u"frmSetting";
  static constexpr std::u16string_view kMsgSaved = u"保存成功！";
  // Said when a rule's pattern cannot be compiled; the engine's own words follow.
  static constexpr std::u16string_view kMsgBadPattern = u"目标字符串不是有效的正则表达式，规则未保存：";
  // Said when the rule chosen in the list is no longer where the list shows it in Config.XML.
  static constexpr std::u16string_view kMsgRuleNotFound = u"配置文件中找不到选定的规则，没有更改：";

  explicit frmSetting(AddinContext& ctx) : ctx_(ctx) {}

  // The command `setting`: shows the window (loading it when needed) on its first tab.
  static void Open(AddinContext& ctx);
  // The live window object while the form is loaded; null otherwise.
  static std::shared_ptr<frmSetting> Current(AddinContext& ctx);

  // The handlers, public so that tests can run each step as the user's click would.
  void lstRegu_Click();
  void btnAdd_Click();
  void btnEdit_Click();
  void btnDel_Click();
  void btnUp_Click();
  void btnDown_Click();
  void btnQuit_Click();
  void btnView_Click();
  void ucXPBtn1_Click();
  void btnSetting1_Click();
  void btnSetting2_Click();
  void tabSetting_TabChange(int32_t index);

  controls::ucTabs& tabSetting() { return *tabSetting_; }
  controls::ucText& txtName() { return *txtName_; }
  controls::ucText& txtSrc() { return *txtSrc_; }
  controls::ucText& txtRes() { return *txtRes_; }
  controls::ucText& txtDes() { return *txtDes_; }
  controls::ucXPCheck& chkIgCase() { return *chkIgCase_; }
  controls::ucText& txtDBQues() { return *txtDBQues_; }
  controls::ucText& txtDBFCS() { return *txtDBFCS_; }
  platform::ui::ListBox& lstRegu() { return *lstRegu_; }
  platform::ui::UserControl& ctChemInput() { return *ctChemInputFrame_; }
  platform::ui::UserControl& ctDB() { return *ctDBFrame_; }
  const std::vector<ChemInputRule>& rules() const { return rules_; }

  // Where new rule IDs come from; the clock-seeded generator unless a test sets it.
  void SetRandomSource(std::function<double()> random) { random_ = std::move(random); }

  // The window's own load and unload (LoadToolWindow attaches them).
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  // The subscriptions to the form's Load and Unload, which go with the object.
  platform::ui::Subscriptions formEvents;

 private:
  void RefreshSettings();
  void ReadRules();
  void FillFields(int32_t position);
  // The list again from the file after a failed save, the edit fields keeping what was typed so
  // that nothing the teacher wrote is lost.
  void RefreshKeepingFields();
  // Before a change: Config.XML as it now is (another program may have changed it while Word
  // runs). When the document is no longer what the list was read from, the list shows it again,
  // what was typed staying, and `selected` (the listed place of the chosen rule) becomes the
  // rule's place in it, found by its content, or -1 when it is gone. False when the file cannot
  // be read any more, which is said.
  bool CatchUp(int32_t& selected);
  // The same for a change of the rule listed at `at`: its place in the list as it now is, found
  // by its content; -1 after saying it is no longer there.
  int32_t PlaceNow(int32_t at);
  void ShowPath(std::u16string_view id, controls::ucText& box, bool overTyping = false);
  std::u16string& ShownPath(const controls::ucText& box) {
    return &box == txtDBQues_ ? shownQues_ : shownFCS_;
  }
  void SavePath(std::u16string_view id, controls::ucText& box);
  void Browse(controls::ucText& box, std::u16string_view filterName, std::u16string_view ext);
  // The engine's message when the pattern cannot be compiled, "" when it can.
  std::u16string PatternProblem(std::u16string_view pattern, bool ignoreCase) const;
  void MoveListItem(platform::ui::ListBox& MyList, std::u16string_view sDirect);
  // Runs a change of the rule listed at `at`, which finds that very rule by its place (IDs of a
  // file merged by hand may be shared or not be numbers); false after saying why it was not made.
  bool ChangeRule(int32_t at, const std::function<void(const ChemInputRule&)>& change);
  WindowControls::HostEvent OnClick(void (frmSetting::*handler)());

  AddinContext& ctx_;
  platform::ui::Form* form_ = nullptr;
  std::unique_ptr<WindowControls> controls_;
  std::vector<ChemInputRule> rules_;
  int16_t position_ = 0;
  int32_t readGeneration_ = -1;  // the store's generation the list was read from
  // What ShowPath last put in each path box: a box that differs holds the teacher's typing.
  std::u16string shownQues_, shownFCS_;
  std::function<double()> random_;

  controls::ucTabs* tabSetting_ = nullptr;
  platform::ui::UserControl* ctChemInputFrame_ = nullptr;
  platform::ui::UserControl* ctDBFrame_ = nullptr;
  controls::ucText* txtName_ = nullptr;
  controls::ucText* txtSrc_ = nullptr;
  controls::ucText* txtRes_ = nullptr;
  controls::ucText* txtDes_ = nullptr;
  controls::ucXPCheck* chkIgCase_ = nullptr;
  platform::ui::ListBox* lstRegu_ = nullptr;
  controls::ucText* txtDBQues_ = nullptr;
  controls::ucText* txtDBFCS_ = nullptr;
};

}  // namespace tarnwick

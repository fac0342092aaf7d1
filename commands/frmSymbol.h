#pragma once
// The symbol palette: a tab strip of seven symbol groups and one row of buttons for the group
// shown; a click inserts the button's symbol after Word's selection. The seven symbol commands
// open it on their tab.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "commands/ToolWindow.h"
#include "controls/ucTabs.h"
#include "controls/ucXPBtn.h"
#include "core/AddinContext.h"
#include "platform/ui/Form.h"

namespace tarnwick {

class frmSymbol : public std::enable_shared_from_this<frmSymbol> {
 public:
  static constexpr std::u16string_view kFormName = u"frmSymbol";
  static constexpr int32_t kTabCount = 7;

  // The symbols of tab 1 to 7, in button order; empty for any other number.
  static std::span<const std::u16string_view> Symbols(int32_t tab);

  explicit frmSymbol(AddinContext& ctx) : ctx_(ctx) {}

  // Shows the palette (loading it when needed), then selects the tab, 1 to 7.
  static void Open(AddinContext& ctx, int32_t tab);
  static std::shared_ptr<frmSymbol> Current(AddinContext& ctx);

  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  // The subscriptions to the form's Load and Unload, which go with the object.
  platform::ui::Subscriptions formEvents;

  void ucTabs1_TabChange(int32_t index);
  void myBtn_Click(int32_t index);

  controls::ucTabs& ucTabs1() { return *ucTabs1_; }
  // The buttons of the row, myBtn(1) first.
  const std::vector<controls::ucXPBtn*>& buttons() const { return buttons_; }
  platform::ui::UserControl& FrameOf(const controls::ucXPBtn& b) const { return controls_->FrameOf(&b); }
  const std::vector<std::u16string>& currentList() const { return list_; }

 private:
  AddinContext& ctx_;
  platform::ui::Form* form_ = nullptr;
  std::unique_ptr<WindowControls> controls_;
  controls::ucTabs* ucTabs1_ = nullptr;
  controls::ucXPBtn* template_ = nullptr;
  std::vector<controls::ucXPBtn*> buttons_;
  std::vector<std::u16string> list_;
};

}  // namespace tarnwick

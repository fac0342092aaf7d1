#pragma once
// One Word 2003 command-bar button: receives its clicks and runs the command named by its tag, and
// shows its action's checked state as pressed.
#include "core/AddinContext.h"
#include "platform/ui/Event.h"
#include "platform/word/Word.h"

namespace tarnwick {

class clsOfficeBtn {
 public:
  // `action` null: a button whose state nothing changes.
  clsOfficeBtn(AddinContext& ctx, platform::word::CommandBarControlPtr button, Action* action);
  ~clsOfficeBtn();
  clsOfficeBtn(const clsOfficeBtn&) = delete;
  clsOfficeBtn& operator=(const clsOfficeBtn&) = delete;

  const platform::word::CommandBarControlPtr& cmdBarBtn() const { return cmdBarBtn_; }

  void cmdBarBtn_Click(platform::word::CommandBarControl& Ctrl, bool& CancelDefault);

 private:
  AddinContext& ctx_;
  platform::word::CommandBarControlPtr cmdBarBtn_;
  platform::word::EventCookie cookie_ = 0;
  platform::ui::Subscription follows_;
};

}  // namespace tarnwick

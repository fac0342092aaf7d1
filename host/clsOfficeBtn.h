#pragma once
// One Word 2003 command-bar button: receives its clicks and runs the command named by its tag.
#include "core/AddinContext.h"
#include "platform/word/Word.h"

namespace tarnwick {

class clsOfficeBtn {
 public:
  clsOfficeBtn(AddinContext& ctx, platform::word::CommandBarControlPtr button);
  ~clsOfficeBtn();
  clsOfficeBtn(const clsOfficeBtn&) = delete;
  clsOfficeBtn& operator=(const clsOfficeBtn&) = delete;

  const platform::word::CommandBarControlPtr& cmdBarBtn() const { return cmdBarBtn_; }

  void cmdBarBtn_Click(platform::word::CommandBarControl& Ctrl, bool& CancelDefault);

 private:
  AddinContext& ctx_;
  platform::word::CommandBarControlPtr cmdBarBtn_;
  platform::word::EventCookie cookie_ = 0;
};

}  // namespace tarnwick

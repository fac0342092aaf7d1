#include "host/clsOfficeBtn.h"

#include "base/error.h"
#include "commands/clsFunc.h"

namespace tarnwick {

clsOfficeBtn::clsOfficeBtn(AddinContext& ctx, platform::word::CommandBarControlPtr button)
    : ctx_(ctx), cmdBarBtn_(std::move(button)) {
  cookie_ = cmdBarBtn_->AddClickHandler(
      [this](platform::word::CommandBarControl& ctrl, bool& cancel) { cmdBarBtn_Click(ctrl, cancel); });
}

clsOfficeBtn::~clsOfficeBtn() {
  ResumeNext([&] { cmdBarBtn_->RemoveClickHandler(cookie_); });
}

void clsOfficeBtn::cmdBarBtn_Click(platform::word::CommandBarControl& Ctrl, bool& /*CancelDefault*/) {
  std::u16string tag;
  if (!ResumeNext([&] { tag = Ctrl.Tag(); })) return;
  ResumeNext([&] { clsFunc::Run(ctx_, tag); });
}

}  // namespace tarnwick

#include "host/clsOfficeBtn.h"

#include "base/error.h"

namespace tarnwick {

namespace pw = platform::word;

clsOfficeBtn::clsOfficeBtn(AddinContext& ctx, pw::CommandBarControlPtr button, Action* action)
    : ctx_(ctx), cmdBarBtn_(std::move(button)) {
  cookie_ = cmdBarBtn_->AddClickHandler(
      [this](pw::CommandBarControl& ctrl, bool& cancel) { cmdBarBtn_Click(ctrl, cancel); });
  if (action) {
    follows_ = action->Observe([this](bool checked) {
      ResumeNext([&] { cmdBarBtn_->SetState(checked ? pw::msoButtonDown : pw::msoButtonUp); });
    });
  }
}

clsOfficeBtn::~clsOfficeBtn() {
  ResumeNext([&] { cmdBarBtn_->RemoveClickHandler(cookie_); });
}

// Word raises the click on every button of the tag, so the tag it reads names the action.
void clsOfficeBtn::cmdBarBtn_Click(pw::CommandBarControl& Ctrl, bool& /*CancelDefault*/) {
  std::u16string tag;
  if (!ResumeNext([&] { tag = Ctrl.Tag(); })) return;
  if (const Action* action = ctx_.actions.Find(tag)) ResumeNext([&] { action->Activate(); });
}

}  // namespace tarnwick

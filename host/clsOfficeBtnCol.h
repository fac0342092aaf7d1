#pragma once
// The Word 2003 bar's buttons by tag; each shows the checked state of the action of its tag.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "commands/CommandDescriptor.h"
#include "core/AddinContext.h"
#include "host/clsOfficeBtn.h"
#include "platform/word/Word.h"

namespace tarnwick {

class clsOfficeBtnCol {
 public:
  explicit clsOfficeBtnCol(AddinContext& ctx) : ctx_(ctx) {}

  // Adds a temporary button to `cmdBar`'s controls; picId -1 gives no picture and no mask. Every
  // step goes on past a failing one.
  platform::word::CommandBarControlPtr AddBtn2003(platform::word::CommandBarControls& cmdBar,
                                                  std::u16string_view BtnCap, std::u16string_view BtnTag,
                                                  int16_t picId, bool BeginGroup = false,
                                                  int32_t BtnStyle = 0,
                                                  int32_t MaskColor = kDefaultMaskColor);
  // PlatformError(kErrObjectRequired) when no button has the tag (always so without the bar).
  platform::word::CommandBarControlPtr GetBtnByTag(std::u16string_view sTag) const;
  size_t Count() const { return buttons_.size(); }

 private:
  AddinContext& ctx_;
  std::map<std::u16string, std::unique_ptr<clsOfficeBtn>, std::less<>> buttons_;
};

}  // namespace tarnwick

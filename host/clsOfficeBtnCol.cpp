/*
 * Creates Word 2003 bar buttons, dresses them with a built-in bitmap and its mask, and keeps one
 * clsOfficeBtn per tag so that clicks and checked states reach the action of that tag. GetBtnByTag
 * reads the same map.
 */
#include "host/clsOfficeBtnCol.h"

#include <optional>

#include "base/error.h"
#include "host/modResource.h"

namespace tarnwick {

namespace pw = platform::word;

pw::CommandBarControlPtr clsOfficeBtnCol::AddBtn2003(pw::CommandBarControls& cmdBar,
                                                     std::u16string_view BtnCap, std::u16string_view BtnTag,
                                                     int16_t picId, bool BeginGroup, int32_t BtnStyle,
                                                     int32_t MaskColor) {
  pw::CommandBarControlPtr btn;
  ResumeNext([&] { btn = cmdBar.Add(pw::msoControlButton, 1, {}, 0, true); });
  pw::ButtonPicturePtr picture, mask;
  // When the bitmap cannot be loaded, picture and mask stay empty and are still handed to the
  // button below.
  if (picId != -1) {
    std::optional<platform::Picture> bitmap;
    ResumeNext([&] { bitmap = LoadResBitmap(ctx_, picId); });
    if (bitmap) {
      ResumeNext([&] { picture = BitmapToPicture(ctx_, bitmap->pixels()); });
      ResumeNext([&] { mask = CreateMaskPicture(ctx_, *bitmap, MaskColor); });
    }
  }
  const auto onButton = [&](auto step) {
    ResumeNext([&] {
      // When Add failed, each setter fails on its own here instead of dereferencing a null button.
      if (!btn) throw PlatformError(kErrObjectNotSet, "no button");
      step(*btn);
    });
  };
  onButton([&](pw::CommandBarControl& b) { b.SetPicture(picture); });
  onButton([&](pw::CommandBarControl& b) { b.SetMask(mask); });
  onButton([&](pw::CommandBarControl& b) { b.SetCaption(BtnCap); });
  onButton([&](pw::CommandBarControl& b) { b.SetTag(BtnTag); });
  onButton([&](pw::CommandBarControl& b) { b.SetBeginGroup(BeginGroup); });
  onButton([&](pw::CommandBarControl& b) { b.SetStyle(BtnStyle); });
  // A second button with the same tag replaces the map entry; the old clsOfficeBtn's destructor
  // then removes its click handler.
  if (btn)
    buttons_[std::u16string(BtnTag)] = std::make_unique<clsOfficeBtn>(ctx_, btn, ctx_.actions.Find(BtnTag));
  return btn;
}

pw::CommandBarControlPtr clsOfficeBtnCol::GetBtnByTag(std::u16string_view sTag) const {
  // std::less<> lets the view look the tag up without building a string.
  const auto it = buttons_.find(sTag);
  if (it == buttons_.end()) throw PlatformError(kErrObjectRequired, "no button with that tag");
  return it->second->cmdBarBtn();
}

}  // namespace tarnwick

#include "controls/ucLOGO.h"

#include "controls/ControlBitmaps.h"

namespace tarnwick::controls {

namespace ui = platform::ui;

ucLOGO::ucLOGO(ui::UserControl& frame, ControlEnv env) : frame_(frame), env_(env) {
  frame_.SetScaleMode(ui::ScaleMode::kPixels);
  picture1_ = &frame_.ParentForm().AddPictureBox(u"Picture1", &frame_);
  picture1_->SetBorderStyle(ui::BorderStyle::kNone);
  picture1_->SetAutoRedraw(true);
  subs_ += frame_.events.Resize.Subscribe([this] { Fill(); });
  Fill();
}

void ucLOGO::Fill() {
  picture1_->Move(0, 0, frame_.ScaleWidth(), frame_.ScaleHeight());
  // Given after the move, so the kept image holds the whole banner at its new size.
  picture1_->SetPicture(
      platform::Picture::FromBitmap(ControlBitmaps::Get().Banner(), env_.canvas.ScreenDpi()));
}

}  // namespace tarnwick::controls

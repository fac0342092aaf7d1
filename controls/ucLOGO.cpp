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

}  // namespace tarnwick::controls

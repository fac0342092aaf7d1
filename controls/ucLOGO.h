#pragma once
// The update window's banner: one borderless picture box filling the control, holding the
// stored banner picture.
#include "controls/ControlEnv.h"
#include "platform/ui/PictureBox.h"

namespace tarnwick::controls {

class ucLOGO {
 public:
  ucLOGO(platform::ui::UserControl& frame, ControlEnv env);
  ucLOGO(const ucLOGO&) = delete;
  ucLOGO& operator=(const ucLOGO&) = delete;

  platform::ui::PictureBox& Picture1() { return *picture1_; }

 private:
  void Fill();
  platform::ui::UserControl& frame_;
  ControlEnv env_;
  platform::ui::PictureBox* picture1_ = nullptr;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls

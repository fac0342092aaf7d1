#pragma once
#include "drawing/editor/GrabTool.h"

namespace tarnwick::drawing {

// The ends caught at the press follow the pointer (Shift: in steps of 15 degrees from the other end).
class EndGrab final : public GrabTool {
 public:
  using GrabTool::GrabTool;

 protected:
  bool Drag(vbdObject& o, const PointerEvent& e) override;
};

}  // namespace tarnwick::drawing

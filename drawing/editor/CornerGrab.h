#pragma once
#include "drawing/editor/GrabTool.h"

namespace tarnwick::drawing {

// The object is rescaled from the caught corner.
class CornerGrab final : public GrabTool {
 public:
  using GrabTool::GrabTool;

 protected:
  bool Drag(vbdObject& o, const PointerEvent& e) override;
};

}  // namespace tarnwick::drawing

#pragma once
#include "drawing/editor/GrabTool.h"

namespace tarnwick::drawing {

// A line of a flow branch slides; its state is kept by the next edit.
class BranchGrab final : public GrabTool {
 public:
  using GrabTool::GrabTool;

 protected:
  bool Drag(vbdObject& o, const PointerEvent& e) override;
  bool KeepsState() const override { return false; }
};

}  // namespace tarnwick::drawing

#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// A shape number no tool draws: the press makes nothing and leaves the canvas idle.
class NoShapeTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;
  PressResult Press(const PointerEvent&) override;

 protected:
  void Begin(vbdObject&, float, float) override {}
  bool Follow(vbdObject&, bool, float, float) override { return false; }
};

}  // namespace tarnwick::drawing

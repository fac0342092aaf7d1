#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// Spans the press point and the pointer (Shift: a circle).
class EllipseTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

#pragma once
#include "drawing/editor/BoxTool.h"

namespace tarnwick::drawing {

// A rectangle over the dragged box.
class RectTool final : public BoxTool {
 public:
  using BoxTool::BoxTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
};

}  // namespace tarnwick::drawing

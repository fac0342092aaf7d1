#pragma once
#include "drawing/editor/BoxTool.h"

namespace tarnwick::drawing {

// The left bracket of a polymer over the dragged box.
class PolymerLeftTool final : public BoxTool {
 public:
  using BoxTool::BoxTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
};

}  // namespace tarnwick::drawing

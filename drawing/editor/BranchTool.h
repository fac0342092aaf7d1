#pragma once
#include <cstdint>

#include "drawing/editor/BoxTool.h"

namespace tarnwick::drawing {

// A flow branch, left to right or top to bottom, of the canvas's branch count.
class BranchTool final : public BoxTool {
 public:
  BranchTool(DrawingEdit& edit, int32_t shape, bool leftToRight)
      : BoxTool(edit, shape), leftToRight_(leftToRight) {}

 protected:
  void Begin(vbdObject& o, float px, float py) override;

 private:
  bool leftToRight_;
};

}  // namespace tarnwick::drawing

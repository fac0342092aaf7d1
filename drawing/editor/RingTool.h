#pragma once
#include <cstdint>

#include "drawing/editor/BoxTool.h"

namespace tarnwick::drawing {

// A benzene ring over the dragged box, lying flat or upright.
class RingTool final : public BoxTool {
 public:
  RingTool(DrawingEdit& edit, int32_t shape, bool upright) : BoxTool(edit, shape), upright_(upright) {}

 protected:
  void Begin(vbdObject& o, float px, float py) override;

 private:
  bool upright_;
};

}  // namespace tarnwick::drawing

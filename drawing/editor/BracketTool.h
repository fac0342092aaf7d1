#pragma once
#include <cstdint>

#include "drawing/editor/BoxTool.h"

namespace tarnwick::drawing {

// A left or right square bracket over the dragged box.
class BracketTool final : public BoxTool {
 public:
  BracketTool(DrawingEdit& edit, int32_t shape, bool left) : BoxTool(edit, shape), left_(left) {}

 protected:
  void Begin(vbdObject& o, float px, float py) override;

 private:
  bool left_;
};

}  // namespace tarnwick::drawing

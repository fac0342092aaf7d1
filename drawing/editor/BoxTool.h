#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// A tool whose shape fills a box: the lower right corner follows the pointer (Shift: a square).
class BoxTool : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// An electron grid of cells over the dragged box.
class ElecGridTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject&, float, float) override {}
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// A bond to the tool's label (SetAddString); pressed on a label the bond starts at its edge.
class GroupTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

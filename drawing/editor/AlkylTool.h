#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// A zigzag of bonds with carbon labels, rebuilt at every move; pressed on a label it starts there.
class AlkylTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

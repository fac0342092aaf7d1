#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// The right bracket carries the count "n" at its lower end.
class PolymerRightTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// A straight line from the press to the finishing press; its end snaps to a key point within 4
// pixels.
class LineTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
  Completion Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) override;
  bool ShowsSnapMarks() const override { return true; }
};

// The end of `line` at the pointer (Shift: in steps of 15 degrees from its start).
void PointLineEnd(vbdBaseLine& line, bool shift, float X, float Y);

}  // namespace tarnwick::drawing

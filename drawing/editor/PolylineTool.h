#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// Each left press adds a segment; the right press ends the polyline.
class PolylineTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
  Completion Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) override;
  int16_t FinishButton() const override { return platform::ui::kRightButton; }
  bool ShowsSnapMarks() const override { return true; }
};

}  // namespace tarnwick::drawing

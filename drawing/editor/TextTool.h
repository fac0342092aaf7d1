#pragma once
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// Opens the label editor where the pointer was; the next press on the canvas finishes the tool.
class TextTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject&, bool, float, float) override { return false; }
  Completion Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) override;
};

}  // namespace tarnwick::drawing

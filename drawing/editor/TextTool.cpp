#include "drawing/editor/TextTool.h"

namespace tarnwick::drawing {

void TextTool::Begin(vbdObject& o, float, float) {
  // The editor opens where the pointer was, not at a snapped key point.
  edit_.OpenLabel(o, edit_.press().rawX, edit_.press().rawY);
}

CreateTool::Completion TextTool::Complete(const std::shared_ptr<vbdObject>&, const PointerEvent&) {
  return {EditMode::kIdle};
}

}  // namespace tarnwick::drawing

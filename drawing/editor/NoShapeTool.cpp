/*
 * Press is overridden to return idle mode without building any object.
 */
#include "drawing/editor/NoShapeTool.h"

namespace tarnwick::drawing {

PressResult NoShapeTool::Press(const PointerEvent&) { return {EditMode::kIdle}; }

}  // namespace tarnwick::drawing

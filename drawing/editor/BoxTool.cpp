/*
 * Moves the box's lower right corner (corner 3) to the pointer; with Shift held, SquareCorner
 * first squares it against the object's origin (gX, gY).
 */
#include "drawing/editor/BoxTool.h"

#include "drawing/editor/ShapeBuilders.h"

namespace tarnwick::drawing {

bool BoxTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  // With Shift the corner comes from SquareCorner, measured from the object's origin (gX, gY);
  // without it the corner is the pointer itself.
  const CornerPoint p = shift ? SquareCorner(o.gX, o.gY, X, Y) : CornerPoint{X, Y};
  ResizeByCorner(o, 3, p.x, p.y, edit_.measure());
  return true;
}

}  // namespace tarnwick::drawing

/*
 * The press adds a 20-pixel circle and saves its place; each move respans the ellipse from the
 * press point to the pointer.
 */
#include "drawing/editor/EllipseTool.h"

#include "drawing/editor/ShapeBuilders.h"

namespace tarnwick::drawing {

void EllipseTool::Begin(vbdObject& o, float px, float py) {
  o.addArc(px, py, 20, 20, 0, 360, edit_.measure());
  SaveOrgPos(o);
}

bool EllipseTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  const CornerPoint p = shift ? SquareCorner(edit_.press().x, edit_.press().y, X, Y) : CornerPoint{X, Y};
  CreateEllipse(o, edit_.press().x, edit_.press().y, p.x, p.y, edit_.measure());
  return true;
}

}  // namespace tarnwick::drawing

/*
 * Starts a rectangle as a 10-by-10 box of four lines at the press, ready to stretch.
 */
#include "drawing/editor/RectTool.h"

#include "drawing/editor/ShapeBuilders.h"

namespace tarnwick::drawing {

void RectTool::Begin(vbdObject& o, float px, float py) {
  CreateRect(o, px, py, px + 10, py + 10);
  o.CreateOBJ();
  SaveOrgPos(o);
}

}  // namespace tarnwick::drawing

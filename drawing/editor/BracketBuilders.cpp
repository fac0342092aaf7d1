/*
 * Builds each bracket from three lines: serifs along y1 and y2 spanning x1 to x2, with the upright
 * at x1 for "[" and at x2 for "]".
 */
#include "drawing/editor/BracketBuilders.h"

namespace tarnwick::drawing {

vbdObject& CreateLeftBracket(vbdObject& tOBJ, float x1, float y1, float x2, float y2) {
  tOBJ.AddLine(x1, y1, x2, y1);
  tOBJ.AddLine(x1, y1, x1, y2);
  tOBJ.AddLine(x1, y2, x2, y2);
  return tOBJ;
}

vbdObject& CreateRightBracket(vbdObject& tOBJ, float x1, float y1, float x2, float y2) {
  tOBJ.AddLine(x1, y1, x2, y1);
  tOBJ.AddLine(x2, y1, x2, y2);
  tOBJ.AddLine(x1, y2, x2, y2);
  return tOBJ;
}

}  // namespace tarnwick::drawing

/*
 * Begin builds the right bracket in a 100-pixel box at the press; each Follow resizes it by corner
 * 3 to the pointer and re-places its "n" at the lower serif.
 */
#include "drawing/editor/PolymerRightTool.h"

#include "base/error.h"
#include "drawing/editor/OrganicBuilders.h"
#include "drawing/editor/ShapeBuilders.h"

namespace tarnwick::drawing {

void PolymerRightTool::Begin(vbdObject& o, float px, float py) {
  const LabelMaker mk = edit_.Labels();
  const float x2 = px + 100, y2 = py + 100;
  ResumeNext([&] { CreatePolymerRight(o, px, py, x2, y2, mk); });
  FinishBuild(o);
}

bool PolymerRightTool::Follow(vbdObject& o, bool, float X, float Y) {
  ResizeByCorner(o, 3, X, Y, edit_.measure());
  PlacePolymerCount(o);
  return true;
}

}  // namespace tarnwick::drawing

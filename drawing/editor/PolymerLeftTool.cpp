/*
 * Begin builds the left polymer bracket in a one-pixel box at the press, then calls FinishBuild.
 */
#include "drawing/editor/PolymerLeftTool.h"

#include "base/error.h"
#include "drawing/editor/OrganicBuilders.h"

namespace tarnwick::drawing {

void PolymerLeftTool::Begin(vbdObject& o, float px, float py) {
  const float x2 = px + 1, y2 = py + 1;
  ResumeNext([&] { CreatePolymerLeft(o, px, py, x2, y2); });
  FinishBuild(o);
}

}  // namespace tarnwick::drawing

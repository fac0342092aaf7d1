/*
 * Starts a benzene ring in a one-unit box at the press, flat or upright as the tool was made.
 */
#include "drawing/editor/RingTool.h"

#include "base/error.h"
#include "drawing/editor/OrganicBuilders.h"

namespace tarnwick::drawing {

void RingTool::Begin(vbdObject& o, float px, float py) {
  const float x2 = px + 1, y2 = py + 1;
  ResumeNext([&] { CreateBenzene(o, px, py, x2, y2, upright_); });
  FinishBuild(o);
}

}  // namespace tarnwick::drawing

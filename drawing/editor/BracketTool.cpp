/*
 * Starts a bracket in a 10 by 10 box below and right of the press, taking the side chosen at
 * construction, then passes the object to FinishBuild.
 */
#include "drawing/editor/BracketTool.h"

#include "base/error.h"
#include "drawing/editor/OrganicBuilders.h"

namespace tarnwick::drawing {

void BracketTool::Begin(vbdObject& o, float px, float py) {
  const float x2 = px + 10, y2 = py + 10;
  ResumeNext([&] {
    if (left_) {
      CreateLeftBracket(o, px, py, x2, y2);
    } else {
      CreateRightBracket(o, px, py, x2, y2);
    }
  });
  FinishBuild(o);
}

}  // namespace tarnwick::drawing

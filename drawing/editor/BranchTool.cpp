/*
 * Starts a flow branch at the press with the canvas's branch count and the direction code "LR" or
 * "TB", then computes the object and saves its starting position.
 */
#include "drawing/editor/BranchTool.h"

#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/ShapeBuilders.h"

namespace tarnwick::drawing {

void BranchTool::Begin(vbdObject& o, float px, float py) {
  // A left-to-right branch starts in a 6-pixel box and a top-to-bottom one in a 10-pixel box.
  const float d = leftToRight_ ? 6.f : 10.f;
  CreateFenZhiShp(o, px, py, px + d, py + d, edit_.settings().branchCount, leftToRight_ ? u"LR" : u"TB");
  o.CreateOBJ();
  SaveOrgPos(o);
}

}  // namespace tarnwick::drawing

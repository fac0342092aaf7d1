/*
 * Each drag move rebuilds the electron grid from the press point to the pointer.
 */
#include "drawing/editor/ElecGridTool.h"

#include "drawing/editor/ElecGrid.h"

namespace tarnwick::drawing {

bool ElecGridTool::Follow(vbdObject& o, bool, float X, float Y) {
  CreateElecGrid(edit_, o, edit_.press().x, edit_.press().y, X, Y);
  return true;
}

}  // namespace tarnwick::drawing

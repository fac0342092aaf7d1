#pragma once
// The electron-dot grid (shape number 16): 1 to 3 rows of 1 or 2 cells dragged out beside an
// atom symbol, each cell a dot or a cross, kept as text in the object ("·" and "×", rows joined
// by "@") and redrawn from it at the canvas's dot size and gap.
#include <memory>

#include "drawing/editor/DrawingEdit.h"

namespace tarnwick::drawing {

// Rebuilds obj as the grid of the box from (x1, y1) to (x2, y2) at the canvas's dot size and
// gap. False, leaving obj without shapes and with its former cells, when the box holds no cell.
bool CreateElecGrid(DrawingEdit& cd, vbdObject& obj, float x1, float y1, float x2, float y2);
// Turns the cell of a grid under the pointer (the one whose middle is nearest) from dot to cross
// or back and rebuilds the grid in place. Anything but a grid with cells is left alone.
void ChangeElecStr(DrawingEdit& cd, vbdObject& tOBJ, float clickX, float clickY);
// Rebuilds every selected grid at the dot size and gap given, each first cell where it was, and
// redraws with the selection.
void reSizeElec(DrawingEdit& cd, float lRad, float lDiff);

}  // namespace tarnwick::drawing

#pragma once
// The figures the canvas builds into an object from two points of a box (relative to the object's
// origin), and the stretch of an object by a corner of its key-point box. Builders only add
// members; their callers compute the key points and redraw.
#include <cstdint>

#include "drawing/model/vbdObject.h"

namespace tarnwick::platform {
class Surface;
}

namespace tarnwick::drawing {

// Left side, top, right side, bottom: four lines.
vbdObject& CreateRect(vbdObject& tOBJ, float x1, float y1, float x2, float y2);
// Replaces every member by one whole ellipse whose box starts at x1 and is centred on the middle
// of y1 and y2, |x2 - x1| by |y2 - y1|.
vbdObject& CreateEllipse(vbdObject& tOBJ, float x1, float y1, float x2, float y2, platform::Surface* picMs);

// Records the object's origin and its lines' ends, the geometry every stretch step starts from.
void SaveOrgPos(vbdObject& tOBJ);
// Puts corner 1 (top left), 2 (top right), 3 (bottom right) or 4 (bottom left) of the box recorded
// by SaveOrgPos at the point and rescales the lines from the record. An axis along which the
// box has no extent is left unscaled, so a flat shape stays whole. An ellipse follows corner 3
// only and is rebuilt to fill the box from its origin to the point.
void ResizeByCorner(vbdObject& tOBJ, int32_t corner, float X, float Y, platform::Surface* picMs);

// Shift-held creation: the corner point that keeps a square on the diagonal through (ox, oy).
struct CornerPoint {
  float x, y;
};
CornerPoint SquareCorner(float ox, float oy, float X, float Y);

}  // namespace tarnwick::drawing

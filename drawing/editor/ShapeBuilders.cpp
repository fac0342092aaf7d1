/*
 * Builds rectangles and ellipses into an object, and stretches an object by one corner of the box
 * SaveOrgPos recorded. SaveOrgPos must run before ResizeByCorner: each stretch rescales from the
 * recorded line ends rather than the current ones, so repeated drags do not compound. SquareCorner
 * adjusts a creation drag point to a square.
 */
#include "drawing/editor/ShapeBuilders.h"

#include <cmath>

namespace tarnwick::drawing {

namespace {

constexpr int32_t kEllipseShape = 17;

}  // namespace

vbdObject& CreateRect(vbdObject& tOBJ, float x1, float y1, float x2, float y2) {
  tOBJ.AddLine(x1, y1, x1, y2);
  tOBJ.AddLine(x1, y1, x2, y1);
  tOBJ.AddLine(x2, y1, x2, y2);
  tOBJ.AddLine(x1, y2, x2, y2);
  return tOBJ;
}

vbdObject& CreateEllipse(vbdObject& tOBJ, float x1, float y1, float x2, float y2, platform::Surface* picMs) {
  tOBJ.DelAllBaseObject();
  const float w = x2 - x1, h = y2 - y1;
  tOBJ.addArc(x1, y1 + h / 2, std::fabs(w), std::fabs(h), 0, 360, picMs);
  return tOBJ;
}

void SaveOrgPos(vbdObject& tOBJ) {
  tOBJ.orggX = tOBJ.gX;
  tOBJ.orggY = tOBJ.gY;
  for (int32_t i = 1; i <= tOBJ.LineCount(); ++i) {
    const auto l = tOBJ.LineObjFromIndex(i);
    l->orgStartX = l->mStartX();
    l->orgStartY = l->mStartY();
    l->orgEndX = l->mEndx();
    l->orgEndY = l->mEndY();
  }
}

void ResizeByCorner(vbdObject& tOBJ, int32_t corner, float X, float Y, platform::Surface* picMs) {
  if (corner < 1 || corner > 4) return;
  const double oX = tOBJ.orggX, oY = tOBJ.orggY;
  if (tOBJ.shpType == kEllipseShape) {
    if (corner == 3) CreateEllipse(tOBJ, 0, 0, static_cast<float>(X - oX), static_cast<float>(Y - oY), picMs);
    return;
  }
  const double W = tOBJ.mWidth, H = tOBJ.mHeight;
  // The kept edge decides the numerator; a box without extent on an axis keeps that axis.
  const double numX = (corner == 1 || corner == 4) ? W + oX - X : X - oX;
  const double numY = (corner == 1 || corner == 2) ? H + oY - Y : Y - oY;
  const auto scaleX = [&](float v) { return W != 0 ? static_cast<float>(numX * v / W) : v; };
  const auto scaleY = [&](float v) { return H != 0 ? static_cast<float>(numY * v / H) : v; };

  if (corner == 1) {
    tOBJ.gX = X;
    tOBJ.gY = Y;
  } else if (corner == 2) {
    tOBJ.gY = Y;
  } else if (corner == 4) {
    tOBJ.gX = X;
  }
  for (int32_t i = 1; i <= tOBJ.LineCount(); ++i) {
    const auto l = tOBJ.LineObjFromIndex(i);
    l->set_mStartX(scaleX(l->orgStartX));
    l->set_mStartY(scaleY(l->orgStartY));
    l->CancelEndXY = true;
    l->set_mEndx(scaleX(l->orgEndX));
    l->set_mEndY(scaleY(l->orgEndY));
    l->CancelEndXY = false;
  }
}

CornerPoint SquareCorner(float ox, float oy, float X, float Y) {
  const float dx = X - ox, dy = Y - oy;
  // The side is the smaller extent: dragging from (0, 0) to (30, 10) gives the corner (10, 10).
  if (std::fabs(dx) >= std::fabs(dy)) return {ox + dy, Y};
  return {X, oy + dx};
}

}  // namespace tarnwick::drawing

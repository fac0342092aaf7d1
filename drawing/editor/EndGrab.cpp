/*
 * Moves the line ends caught at the press to the pointer, in coordinates relative to the object's
 * origin; a single caught end may snap to 15-degree steps and carries its end label along.
 */
#include "drawing/editor/EndGrab.h"

#include "base/error.h"
#include "drawing/model/mGdip.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

bool EndGrab::Drag(vbdObject& o, const PointerEvent& e) {
  if (e.button != ui::kLeftButton) return false;
  const float X = e.x, Y = e.y;
  const float rx = X - o.gX, ry = Y - o.gY;
  const bool shift = e.shift == ui::kShiftMask;
  const auto& grabEnds = edit_.grab().ends;
  // Several ends caught together all jump to the pointer with no snap, so they stay joined; their
  // labels stay put.
  if (grabEnds.size() != 1) {
    for (const auto& g : grabEnds) {
      if (g.bStart) {
        g.tLine->set_mStartX(rx);
        g.tLine->set_mStartY(ry);
      } else {
        g.tLine->set_mEndx(rx);
        g.tLine->set_mEndY(ry);
      }
    }
    return true;
  }
  const auto& l = grabEnds[0].tLine;
  if (grabEnds[0].bStart) {
    float nx = rx, ny = ry;
    if (shift) {
      // SnapAngle15 works in canvas pixels, so the fixed end is made absolute and the result
      // relative again.
      const platform::PointI p = SnapAngle15(o.gX + l->mEndx(), o.gY + l->mEndY(), X, Y);
      nx = p.x - o.gX;
      ny = p.y - o.gY;
    }
    l->set_mStartX(nx);
    l->set_mStartY(ny);
    return true;
  }
  float nx = rx, ny = ry;
  if (shift) {
    const platform::PointI p = SnapAngle15(o.gX + l->mStartX(), o.gY + l->mStartY(), X, Y);
    nx = p.x - o.gX;
    ny = p.y - o.gY;
  }
  // The old end is kept so the label moves by the same offset as the end.
  const float ox = l->mEndx(), oy = l->mEndY();
  l->set_mEndx(nx);
  l->set_mEndY(ny);
  // A label at the end goes with it.
  if (!l->EndTxtName.empty()) {
    ResumeNext([&] {
      const auto t = o.TextObjFromName(l->EndTxtName);
      t->set_mStartX(t->mStartX() + nx - ox);
      t->set_mStartY(t->mStartY() + ny - oy);
    });
  }
  return true;
}

}  // namespace tarnwick::drawing

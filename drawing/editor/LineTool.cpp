/*
 * Line tool: Begin lays a zero-length line at the press, Follow moves its end with the pointer,
 * and Complete snaps that end, drops a line with no length and otherwise creates the object.
 */
#include "drawing/editor/LineTool.h"

#include <optional>

#include "base/error.h"
#include "drawing/model/mGdip.h"

namespace tarnwick::drawing {

void PointLineEnd(vbdBaseLine& line, bool shift, float X, float Y) {
  if (shift) {
    // SnapAngle15 gives whole-pixel points, stored back as floats.
    const platform::PointI p = SnapAngle15(line.mStartX(), line.mStartY(), X, Y);
    line.set_mEndx(static_cast<float>(p.x));
    line.set_mEndY(static_cast<float>(p.y));
  } else {
    line.set_mEndx(X);
    line.set_mEndY(Y);
  }
}

void LineTool::Begin(vbdObject& o, float px, float py) { o.AddLine(px, py, px, py); }

bool LineTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  PointLineEnd(*o.LineObjFromIndex(1), shift, X, Y);
  return true;
}

CreateTool::Completion LineTool::Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) {
  const auto line = o->LineObjFromIndex(1);
  if (const std::optional<SnapPoint> p = edit_.SnapNear(e.x, e.y)) {
    line->set_mEndx(p->x);
    line->set_mEndY(p->y);
  }
  // A press with no drag leaves both ends equal; the object is removed instead of kept.
  if (line->mEndx() == line->mStartX() && line->mEndY() == line->mStartY()) {
    edit_.Remove(o);
    edit_.Clear();
    return {EditMode::kIdle, false};
  }
  ResumeNext([&] {
    o->CreateOBJ();
    edit_.ShowObject(*o, true);
  });
  return {EditMode::kIdle};
}

}  // namespace tarnwick::drawing

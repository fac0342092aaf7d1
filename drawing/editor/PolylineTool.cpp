/*
 * Polyline tool: Begin opens polyline mode with one zero-length segment, Follow moves the last
 * segment's end, a left press fixes it and starts the next, and the right press drops the segment
 * under the pointer and finishes.
 */
#include "drawing/editor/PolylineTool.h"

#include "base/error.h"
#include "drawing/editor/LineTool.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

void PolylineTool::Begin(vbdObject& o, float px, float py) {
  edit_.SetPolyOpen(true);
  o.AddLine(px, py, px, py);
}

bool PolylineTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  PointLineEnd(*o.LineObjFromIndex(o.LineCount()), shift, X, Y);
  return true;
}

CreateTool::Completion PolylineTool::Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) {
  const auto last = o->LineObjFromIndex(o->LineCount());
  if (e.button == ui::kLeftButton) {
    o->AddLine(last->mEndx(), last->mEndY(), last->mEndx(), last->mEndY());
    // Returning the event's own mode keeps the tool drawing.
    return {e.mode};
  }
  if (e.button != ui::kRightButton) return {e.mode};
  o->DelByName(last->mName);
  edit_.SetPolyOpen(false);
  ResumeNext([&] {
    if (o->LineCount() == 0) {
      // A polyline ended at its first press has nothing to keep.
      edit_.Remove(o);
      edit_.Clear();
      edit_.ShowBackground();
      return;
    }
    // The last kept segment never carries an end arrow.
    o->LineObjFromIndex(o->LineCount())->arrowEnd = false;
    o->CreateOBJ();
    edit_.ShowObject(*o, true);
  });
  return {EditMode::kIdle};
}

}  // namespace tarnwick::drawing

/*
 * Only a left-button drag slides the grabbed branch line to the pointer; any other button returns
 * false and leaves the object unchanged.
 */
#include "drawing/editor/BranchGrab.h"

#include "base/error.h"
#include "drawing/editor/FlowBranch.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

bool BranchGrab::Drag(vbdObject& o, const PointerEvent& e) {
  if (e.button != ui::kLeftButton) return false;
  ResumeNext([&] { SlideBranchLine(o, edit_.grab().lineName, e.x, e.y); });
  return true;
}

}  // namespace tarnwick::drawing

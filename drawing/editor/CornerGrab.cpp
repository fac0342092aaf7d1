#include "drawing/editor/CornerGrab.h"

#include "base/error.h"
#include "drawing/editor/OrganicBuilders.h"
#include "drawing/editor/ShapeBuilders.h"

namespace tarnwick::drawing {

bool CornerGrab::Drag(vbdObject& o, const PointerEvent& e) {
  // The drag ends at the release, whatever the move reports of the buttons.
  ResizeByCorner(o, edit_.grab().corner, e.x, e.y, edit_.measure());
  // A polymer bracket's "n" stays at its lower end, as while it was drawn.
  if (o.shpType == kShpPolymerRight) ResumeNext([&] { PlacePolymerCount(o); });
  return true;
}

}  // namespace tarnwick::drawing

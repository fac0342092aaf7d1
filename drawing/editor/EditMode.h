#pragma once
// The shape numbers of the canvas's tools and the interaction modes its pointer goes through.
#include <cstddef>
#include <cstdint>

namespace tarnwick::drawing {

// Shape numbers of the tools this canvas builds.
enum : int32_t {
  kShpText = 0,
  kShpLine = 1,
  kShpBenzeneFlat = 2,
  kShpPolyline = 3,
  kShpAlkyl = 4,
  kShpGroup = 5,
  kShpBenzeneUpright = 10,
  kShpPolymerLeft = 11,
  kShpPolymerRight = 12,
  kShpElecGrid = 16,
  kShpEllipse = 17,
  kShpRect = 18,
  kShpBracketLeft = 19,
  kShpBracketRight = 20
};

// The interaction under way on a canvas.
enum class EditMode : int32_t {
  kIdle,            // nothing under way (the last object may still show its handles)
  kPressing,        // the first press of an armed tool, within that press
  kResizing,        // a corner of the one selected object follows the pointer
  kArmed,           // a tool waits for its first press
  kDraggingEnd,     // caught line ends follow the pointer
  kBanding,         // a rubber band selects what it meets
  kSelected,        // a selection is shown; a drag moves it
  kDraggingBranch,  // a line of a flow branch follows the pointer
  kCreating,        // a shape follows the pointer until its finishing press
};
inline constexpr size_t kEditModeCount = static_cast<size_t>(EditMode::kCreating) + 1;

}  // namespace tarnwick::drawing

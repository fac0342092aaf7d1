#pragma once
// The grabs: a press where the pointer shows a handle catches it (a line end, a corner of the one
// selected object, a line of the one selected flow branch), moves drag it and the release makes
// the object whole again.
#include <optional>

#include "drawing/editor/Tool.h"

namespace tarnwick::drawing {

// Hover feedback: the pointer shows what a press at (X, Y) would catch (a cross over a line end,
// a four-way arrow over a line of the one selected flow branch, a diagonal over a corner of the
// one selected object, whose number the grab state keeps).
void ShowGrabHover(DrawingEdit& edit, float X, float Y);
// A press where the pointer shows a handle catches it: the mode of the drag it starts, or the
// mode it was (`mode`) when a line end was shown but nothing is under the press. Nothing when the
// press is no grab.
std::optional<EditMode> PressGrab(DrawingEdit& edit, EditMode mode, float X, float Y);

class GrabTool : public Tool {
 public:
  using Tool::Tool;
  // Only the grab tests: in normal use the release comes first.
  PressResult Press(const PointerEvent& e) override;
  void Move(const PointerEvent& e) override;
  EditMode Release(const PointerEvent& e) override;

 protected:
  // Moves what was caught; false when nothing changed.
  virtual bool Drag(vbdObject& o, const PointerEvent& e) = 0;
  // Whether the release keeps an undo state.
  virtual bool KeepsState() const { return true; }
};

}  // namespace tarnwick::drawing

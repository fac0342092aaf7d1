#pragma once
// What the canvas does with the pointer is decided by its current tool: the select tool, one of
// the grabs, or the creation tool armed from the tool strip. The canvas routes each press, move
// and release of its view to the tool of its mode; a tool edits through the canvas's DrawingEdit
// and says by what it returns which mode its action moves on to. Cancel ends what it has under
// way when the host picks another tool.
#include <cstdint>

#include "drawing/editor/DrawingEdit.h"
#include "drawing/editor/EditMode.h"

namespace tarnwick::drawing {

struct PointerEvent {
  int16_t button = 0;               // the button pressed or released; the buttons held on a move
  int16_t shift = 0;                // Shift 1, Ctrl 2, Alt 4, added
  float x = 0, y = 0;               // pixels of the view
  EditMode mode = EditMode::kIdle;  // the canvas's mode when the event came
};

// A press's outcome: the mode it leaves, and whether it went through (false when it stopped
// short: the snap targets stay as they were).
struct PressResult {
  EditMode mode;
  bool done = true;
};

class Tool {
 public:
  explicit Tool(DrawingEdit& edit) : edit_(edit) {}
  virtual ~Tool() = default;
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  // A press after the steps every press takes (the right button, Ctrl, the press point and its
  // snap).
  virtual PressResult Press(const PointerEvent& e) = 0;
  virtual void Move(const PointerEvent& e) = 0;
  // The mode after the release.
  virtual EditMode Release(const PointerEvent& e) = 0;
  // Another tool is picked while the canvas is in `mode`: what this one has under way is ended.
  virtual void Cancel(EditMode /*mode*/) {}
  // A right press hands the host its menu (no open polyline).
  virtual bool OffersMenu(EditMode /*mode*/) const { return false; }

 protected:
  DrawingEdit& edit_;
};

}  // namespace tarnwick::drawing

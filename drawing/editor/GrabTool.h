#pragma once
// The grabs: a press where the pointer shows a handle catches it (a line end, a corner of the one
// selected object, a line of the one selected flow branch), moves drag it and the release makes
// the object whole again.
#include "drawing/editor/Tool.h"

namespace tarnwick::drawing {

class chemDraw::GrabTool : public chemDraw::Tool {
 public:
  using Tool::Tool;
  // Only the grab tests: in normal use the release comes first.
  bool Press(const PointerEvent& e) override { return !c.PressGrab(e.x, e.y); }
  void Move(const PointerEvent& e) override;
  void Release(const PointerEvent& e) override;

 protected:
  // Moves what was caught; false when nothing changed.
  virtual bool Drag(vbdObject& o, const PointerEvent& e) = 0;
  // Whether the release keeps an undo state.
  virtual bool KeepsState() const { return true; }
};

// The ends caught at the press follow the pointer (Shift: in steps of 15 degrees from the other end).
class chemDraw::EndGrab final : public chemDraw::GrabTool {
 public:
  using GrabTool::GrabTool;

 protected:
  bool Drag(vbdObject& o, const PointerEvent& e) override;
};

// The object is rescaled from the caught corner.
class chemDraw::CornerGrab final : public chemDraw::GrabTool {
 public:
  using GrabTool::GrabTool;

 protected:
  bool Drag(vbdObject& o, const PointerEvent& e) override;
};

// A line of a flow branch slides; its state is kept by the next edit.
class chemDraw::BranchGrab final : public chemDraw::GrabTool {
 public:
  using GrabTool::GrabTool;

 protected:
  bool Drag(vbdObject& o, const PointerEvent& e) override;
  bool KeepsState() const override { return false; }
};

}  // namespace tarnwick::drawing

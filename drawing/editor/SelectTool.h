#pragma once
// The select tool, current while no shape is armed: a press on an object selects it (or keeps the
// selection it belongs to) and a drag moves the selection, a press on an empty point draws a
// rubber band; a press where the pointer shows a handle grabs it instead.
#include "drawing/editor/Tool.h"

namespace tarnwick::drawing {

class SelectTool final : public Tool {
 public:
  using Tool::Tool;
  PressResult Press(const PointerEvent& e) override;
  void Move(const PointerEvent& e) override;
  EditMode Release(const PointerEvent& e) override;
  bool OffersMenu(EditMode mode) const override { return mode != EditMode::kBanding; }

 private:
  // Nothing selected before the press.
  void PressFromIdle(float X, float Y, EditMode& mode);
  void PressInSelection(float X, float Y, EditMode& mode);
  // Nothing under the press: the selection goes and a band starts.
  void StartBand(EditMode& mode);
  void MoveBand(float X, float Y);
  void MoveSelection(float X, float Y);
  void ReleaseSelection();
  // A single moved object jumps to a snap target within 4 pixels of one of its key points.
  void SnapSingle(vbdObject& o);
};

}  // namespace tarnwick::drawing

#pragma once
// The creation tools, one a shape number. Armed by the host, a tool makes its shape click, move,
// click: the first press starts the object and its first members, moves shape it, the finishing
// press completes it, tells the host (DrawOver) and keeps an undo state.
#include <memory>

#include "drawing/editor/Tool.h"
#include "platform/ui/UiTypes.h"

namespace tarnwick::drawing {

class CreateTool : public Tool {
 public:
  // The tool of shape number `shape`.
  CreateTool(DrawingEdit& edit, int32_t shape) : Tool(edit), shape_(shape) {}
  PressResult Press(const PointerEvent& e) override;
  void Move(const PointerEvent& e) override;
  EditMode Release(const PointerEvent& e) override { return e.mode; }
  // An object still under creation is completed (an open polyline loses the segment that
  // followed the pointer), or dropped when it would be empty.
  void Cancel(EditMode mode) override;

 protected:
  // The new object (selected, of the armed shape) gets its first members at the press point.
  virtual void Begin(vbdObject& o, float px, float py) = 0;
  // The object follows the pointer; false when it did not change.
  virtual bool Follow(vbdObject& o, bool shift, float X, float Y) = 0;
  // What a finishing press leaves: the mode after it and whether the object stays (when it was
  // removed the press stops there).
  struct Completion {
    EditMode mode;
    bool kept = true;
  };
  // The finishing press.
  virtual Completion Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e);
  // The button of the finishing press that tells the host.
  virtual int16_t FinishButton() const { return platform::ui::kLeftButton; }
  // Snap marks around the pointer while the shape follows it.
  virtual bool ShowsSnapMarks() const { return false; }
  // A built figure's own record, for the moves that rescale it.
  static void FinishBuild(vbdObject& o);

 private:
  // The new object and its first members; the mode is creating once the object is there.
  void Start(float px, float py, EditMode& mode);
  PressResult Finish(const PointerEvent& e);
  void FinishOpenCreation();

  int32_t shape_;
};

}  // namespace tarnwick::drawing

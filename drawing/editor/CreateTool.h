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

 private:
  // The new object and its first members; the mode is creating once the object is there.
  void Start(float px, float py, EditMode& mode);
  PressResult Finish(const PointerEvent& e);
  void FinishOpenCreation();

  int32_t shape_;
};

// A shape number no tool draws: the press makes nothing and leaves the canvas idle.
class NoShapeTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;
  PressResult Press(const PointerEvent&) override;

 protected:
  void Begin(vbdObject&, float, float) override {}
  bool Follow(vbdObject&, bool, float, float) override { return false; }
};

class LineTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
  Completion Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) override;
  bool ShowsSnapMarks() const override { return true; }
};

// Each left press adds a segment; the right press ends the polyline.
class PolylineTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
  Completion Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) override;
  int16_t FinishButton() const override { return platform::ui::kRightButton; }
  bool ShowsSnapMarks() const override { return true; }
};

// A tool whose shape fills a box: the lower right corner follows the pointer (Shift: a square).
class BoxTool : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

class RectTool final : public BoxTool {
 public:
  using BoxTool::BoxTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
};

// Spans the press point and the pointer (Shift: a circle).
class EllipseTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

// A flow branch, left to right or top to bottom, of the canvas's branch count.
class BranchTool final : public BoxTool {
 public:
  BranchTool(DrawingEdit& edit, int32_t shape, bool leftToRight)
      : BoxTool(edit, shape), leftToRight_(leftToRight) {}

 protected:
  void Begin(vbdObject& o, float px, float py) override;

 private:
  bool leftToRight_;
};

// An electron grid of cells over the dragged box.
class ElecGridTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject&, float, float) override {}
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

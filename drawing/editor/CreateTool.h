#pragma once
// The creation tools, one a shape number. Armed by the host, a tool makes its shape click, move,
// click: the first press starts the object and its first members, moves shape it, the finishing
// press completes it, tells the host (DrawOver) and keeps an undo state.
#include "drawing/editor/Tool.h"

namespace tarnwick::drawing {

class chemDraw::CreateTool : public chemDraw::Tool {
 public:
  using Tool::Tool;
  bool Press(const PointerEvent& e) override;
  void Move(const PointerEvent& e) override;
  void Release(const PointerEvent&) override {}
  // An object still under creation is completed, or dropped when it would be empty.
  void Cancel() override;

 protected:
  // The new object (selected, of the armed shape) gets its first members at the press point.
  virtual void Begin(vbdObject& o, float px, float py) = 0;
  // The object follows the pointer; false when it did not change.
  virtual bool Follow(vbdObject& o, bool shift, float X, float Y) = 0;
  // The finishing press; false when it removed the object and the press stops there.
  virtual bool Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e);
  // The button of the finishing press that tells the host.
  virtual int16_t FinishButton() const { return platform::ui::kLeftButton; }
  // Snap marks around the pointer while the shape follows it.
  virtual bool ShowsSnapMarks() const { return false; }

 private:
  void Start(float px, float py);
  // False when the press removed the object.
  bool Finish(const PointerEvent& e);
};

// A shape number no tool draws: the press makes nothing and leaves the canvas idle.
class chemDraw::NoShapeTool final : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;
  bool Press(const PointerEvent&) override;

 protected:
  void Begin(vbdObject&, float, float) override {}
  bool Follow(vbdObject&, bool, float, float) override { return false; }
};

class chemDraw::LineTool final : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
  bool Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) override;
  bool ShowsSnapMarks() const override { return true; }
};

// Each left press adds a segment; the right press ends the polyline.
class chemDraw::PolylineTool final : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
  bool Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) override;
  int16_t FinishButton() const override { return platform::ui::kRightButton; }
  bool ShowsSnapMarks() const override { return true; }
};

// A tool whose shape fills a box: the lower right corner follows the pointer (Shift: a square).
class chemDraw::BoxTool : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

class chemDraw::RectTool final : public chemDraw::BoxTool {
 public:
  using BoxTool::BoxTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
};

// Spans the press point and the pointer (Shift: a circle).
class chemDraw::EllipseTool final : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

// A flow branch, left to right or top to bottom, of the canvas's branch count.
class chemDraw::BranchTool final : public chemDraw::BoxTool {
 public:
  BranchTool(chemDraw& canvas, bool leftToRight) : BoxTool(canvas), leftToRight_(leftToRight) {}

 protected:
  void Begin(vbdObject& o, float px, float py) override;

 private:
  bool leftToRight_;
};

// An electron grid of cells over the dragged box.
class chemDraw::ElecGridTool final : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject&, float, float) override {}
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

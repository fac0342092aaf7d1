#pragma once
// The organic creation tools: text, the benzene rings, the polymer and plain brackets, the alkyl
// chain and the group tool (a bond with the tool's label at its far end).
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// Opens the label editor where the pointer was; the next press on the canvas finishes the tool.
class TextTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject&, bool, float, float) override { return false; }
  Completion Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) override;
};

class RingTool final : public BoxTool {
 public:
  RingTool(DrawingEdit& edit, int32_t shape, bool upright) : BoxTool(edit, shape), upright_(upright) {}

 protected:
  void Begin(vbdObject& o, float px, float py) override;

 private:
  bool upright_;
};

class PolymerLeftTool final : public BoxTool {
 public:
  using BoxTool::BoxTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
};

// The right bracket carries the count "n" at its lower end.
class PolymerRightTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

class BracketTool final : public BoxTool {
 public:
  BracketTool(DrawingEdit& edit, int32_t shape, bool left) : BoxTool(edit, shape), left_(left) {}

 protected:
  void Begin(vbdObject& o, float px, float py) override;

 private:
  bool left_;
};

// A zigzag of bonds with carbon labels, rebuilt at every move; pressed on a label it starts there.
class AlkylTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

// A bond to the tool's label (SetAddString); pressed on a label the bond starts at its edge.
class GroupTool final : public CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

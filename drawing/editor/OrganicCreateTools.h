#pragma once
// The organic creation tools: text, the benzene rings, the polymer and plain brackets, the alkyl
// chain and the group tool (a bond with the tool's label at its far end).
#include "drawing/editor/CreateTool.h"

namespace tarnwick::drawing {

// Opens the label editor where the pointer was; the next press on the canvas finishes the tool.
class chemDraw::TextTool final : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject&, bool, float, float) override { return false; }
  bool Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) override;
};

class chemDraw::RingTool final : public chemDraw::BoxTool {
 public:
  RingTool(chemDraw& canvas, bool upright) : BoxTool(canvas), upright_(upright) {}

 protected:
  void Begin(vbdObject& o, float px, float py) override;

 private:
  bool upright_;
};

class chemDraw::PolymerLeftTool final : public chemDraw::BoxTool {
 public:
  using BoxTool::BoxTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
};

// The right bracket carries the count "n" at its lower end.
class chemDraw::PolymerRightTool final : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

class chemDraw::BracketTool final : public chemDraw::BoxTool {
 public:
  BracketTool(chemDraw& canvas, bool left) : BoxTool(canvas), left_(left) {}

 protected:
  void Begin(vbdObject& o, float px, float py) override;

 private:
  bool left_;
};

// A zigzag of bonds with carbon labels, rebuilt at every move; pressed on a label it starts there.
class chemDraw::AlkylTool final : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

// A bond to the tool's label (SetAddString); pressed on a label the bond starts at its edge.
class chemDraw::GroupTool final : public chemDraw::CreateTool {
 public:
  using CreateTool::CreateTool;

 protected:
  void Begin(vbdObject& o, float px, float py) override;
  bool Follow(vbdObject& o, bool shift, float X, float Y) override;
};

}  // namespace tarnwick::drawing

/*
 * Builds every tool once, owned by tools_, and points each EditMode at the tool that handles it.
 * Idle, banding and selected share one select tool, and each drag mode has its own grab tool. The
 * three creation modes share whichever creation tool is armed. createTools_ maps shape numbers to
 * creation tools, and Arm re-points the creation modes through that map. noShape_ is the fallback,
 * so Current() always finds a tool in those modes.
 */
#include "drawing/editor/ToolSet.h"

#include "drawing/editor/AlkylTool.h"
#include "drawing/editor/BracketTool.h"
#include "drawing/editor/BranchGrab.h"
#include "drawing/editor/BranchTool.h"
#include "drawing/editor/CornerGrab.h"
#include "drawing/editor/ElecGridTool.h"
#include "drawing/editor/EllipseTool.h"
#include "drawing/editor/EndGrab.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/GroupTool.h"
#include "drawing/editor/LineTool.h"
#include "drawing/editor/NoShapeTool.h"
#include "drawing/editor/PolylineTool.h"
#include "drawing/editor/PolymerLeftTool.h"
#include "drawing/editor/PolymerRightTool.h"
#include "drawing/editor/RectTool.h"
#include "drawing/editor/RingTool.h"
#include "drawing/editor/SelectTool.h"
#include "drawing/editor/TextTool.h"

namespace tarnwick::drawing {

ToolSet::ToolSet(DrawingEdit& edit) : edit_(edit) {
  // The stored pointers stay valid because tools_ owns every tool for the ToolSet's whole life.
  const auto byMode = [&](EditMode m, Tool& tool) { modeTools_[static_cast<size_t>(m)] = &tool; };
  SelectTool& select = Keep<SelectTool>();
  // One SelectTool object serves all three modes, so whatever it keeps between calls carries
  // across mode changes.
  for (EditMode m : {EditMode::kIdle, EditMode::kBanding, EditMode::kSelected}) byMode(m, select);
  byMode(EditMode::kDraggingEnd, Keep<EndGrab>());
  byMode(EditMode::kResizing, Keep<CornerGrab>());
  byMode(EditMode::kDraggingBranch, Keep<BranchGrab>());
  // Each creation tool gets its shape number as its first argument after edit_. A repeated number
  // would replace the map entry, while the earlier tool would stay owned in tools_.
  AddCreate<LineTool>(kShpLine);
  AddCreate<PolylineTool>(kShpPolyline);
  AddCreate<RectTool>(kShpRect);
  AddCreate<EllipseTool>(kShpEllipse);
  AddCreate<BranchTool>(kShpBranchLR, true);
  AddCreate<BranchTool>(kShpBranchTB, false);
  AddCreate<ElecGridTool>(kShpElecGrid);
  AddCreate<TextTool>(kShpText);
  AddCreate<RingTool>(kShpBenzeneFlat, false);
  AddCreate<RingTool>(kShpBenzeneUpright, true);
  AddCreate<PolymerLeftTool>(kShpPolymerLeft);
  AddCreate<PolymerRightTool>(kShpPolymerRight);
  AddCreate<BracketTool>(kShpBracketLeft, true);
  AddCreate<BracketTool>(kShpBracketRight, false);
  AddCreate<AlkylTool>(kShpAlkyl);
  AddCreate<GroupTool>(kShpGroup);
  noShape_ = &Keep<NoShapeTool>(0);
  // Armed without a pick, the canvas writes text, the shape number 0.
  CreateTool* text = createTools_.at(drawShp_);
  for (EditMode m : {EditMode::kArmed, EditMode::kPressing, EditMode::kCreating}) byMode(m, *text);
}

ToolSet::~ToolSet() = default;

void ToolSet::Arm(int32_t shape) {
  // The number is kept even when no tool draws it, so shape() reports what was asked for.
  drawShp_ = shape;
  const auto it = createTools_.find(shape);
  CreateTool* tool = it != createTools_.end() ? it->second : noShape_;
  for (EditMode m : {EditMode::kArmed, EditMode::kPressing, EditMode::kCreating})
    modeTools_[static_cast<size_t>(m)] = tool;
}

}  // namespace tarnwick::drawing

#include "drawing/editor/CreateTool.h"

#include "base/Shielded.h"
#include "base/error.h"
#include "drawing/editor/EditMode.h"
#include "drawing/editor/ElecGrid.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/ShapeBuilders.h"
#include "drawing/model/mGdip.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {
bool Within(float ax, float ay, float bx, float by) {
  const float dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy <= 16;
}
}  // namespace

PressResult CreateTool::Press(const PointerEvent& e) {
  EditMode mode = e.mode == EditMode::kArmed ? EditMode::kPressing : e.mode;
  if (mode != EditMode::kPressing) return Finish(e);
  ResumeNext([&] { Start(edit_.press().x, edit_.press().y, mode); });
  return {mode};
}

void CreateTool::Start(float px, float py, EditMode& mode) {
  // An open polyline takes its next segment into the object it has.
  if (!edit_.PolyOpen()) edit_.AddNew(shape_);
  mode = EditMode::kCreating;
  Begin(*edit_.First(), px, py);
}

PressResult CreateTool::Finish(const PointerEvent& e) {
  Completion done{e.mode};
  ResumeNext([&] {
    if (e.button == FinishButton()) edit_.DrawOver();
    done = Complete(edit_.First(), e);
  });
  if (done.kept && done.mode != EditMode::kCreating) ResumeNext([&] { edit_.Commit(); });
  return {done.mode, done.kept};
}

CreateTool::Completion CreateTool::Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent&) {
  o->CreateOBJ();
  edit_.ShowSelection(true);
  return {EditMode::kIdle};
}

void CreateTool::Move(const PointerEvent& e) {
  if (e.mode == EditMode::kArmed) {
    // Before the first press: where the press would snap to.
    if (edit_.settings().noSnap) return;
    edit_.ShowSnapMarks(e.x, e.y);
    return;
  }
  const std::shared_ptr<vbdObject> o = edit_.First();
  if (!Follow(*o, e.shift == ui::kShiftMask, e.x, e.y)) return;
  edit_.ShowCreating(*o, ShowsSnapMarks(), e.x, e.y);
}

void CreateTool::Cancel(EditMode mode) {
  if (mode == EditMode::kPressing || mode == EditMode::kCreating) FinishOpenCreation();
}

void CreateTool::FinishOpenCreation() {
  const std::shared_ptr<vbdObject> o = edit_.selected().size() > 1 ? edit_.selected()[1] : nullptr;
  const bool open = edit_.PolyOpen();
  edit_.SetPolyOpen(false);
  if (!o || !edit_.objects().GetObjByName(o->mName)) return;
  if (open && o->LineCount() >= 1) o->DelByName(o->LineObjFromIndex(o->LineCount())->mName);
  if (o->shpType == kShpLine && o->LineCount() >= 1) {
    const auto l = o->LineObjFromIndex(1);
    if (l->mStartX() == l->mEndx() && l->mStartY() == l->mEndY()) o->DelByName(l->mName);
  }
  if (o->LineCount() + o->TextCount() + o->ArcCount() == 0) {
    edit_.Remove(o);
    edit_.Clear();
  } else {
    o->CreateOBJ();
  }
  edit_.RebuildBackground(ObjList(1));
  edit_.ShowBackground();
}

bool BoxTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  const CornerPoint p = shift ? SquareCorner(o.gX, o.gY, X, Y) : CornerPoint{X, Y};
  ResizeByCorner(o, 3, p.x, p.y, edit_.measure());
  return true;
}

PressResult NoShapeTool::Press(const PointerEvent&) { return {EditMode::kIdle}; }

// ---- lines

namespace {
// The end of `line` at the pointer (Shift: in steps of 15 degrees from its start).
void PointLineEnd(vbdBaseLine& line, bool shift, float X, float Y) {
  if (shift) {
    const platform::PointI p = SnapAngle15(line.mStartX(), line.mStartY(), X, Y);
    line.set_mEndx(static_cast<float>(p.x));
    line.set_mEndY(static_cast<float>(p.y));
  } else {
    line.set_mEndx(X);
    line.set_mEndY(Y);
  }
}
}  // namespace

void LineTool::Begin(vbdObject& o, float px, float py) { o.AddLine(px, py, px, py); }

bool LineTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  PointLineEnd(*o.LineObjFromIndex(1), shift, X, Y);
  return true;
}

CreateTool::Completion LineTool::Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) {
  const auto line = o->LineObjFromIndex(1);
  const std::vector<float>&tx = edit_.snapX(), &ty = edit_.snapY();
  for (size_t i = 1; i < tx.size() && i < ty.size(); ++i) {
    if (Within(tx[i], ty[i], e.x, e.y)) {
      line->set_mEndx(tx[i]);
      line->set_mEndY(ty[i]);
      break;
    }
  }
  if (line->mEndx() == line->mStartX() && line->mEndY() == line->mStartY()) {
    edit_.Remove(o);
    edit_.Clear();
    return {EditMode::kIdle, false};
  }
  ResumeNext([&] {
    o->CreateOBJ();
    edit_.ShowObject(*o, true);
  });
  return {EditMode::kIdle};
}

void PolylineTool::Begin(vbdObject& o, float px, float py) {
  edit_.SetPolyOpen(true);
  o.AddLine(px, py, px, py);
}

bool PolylineTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  PointLineEnd(*o.LineObjFromIndex(o.LineCount()), shift, X, Y);
  return true;
}

CreateTool::Completion PolylineTool::Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) {
  const auto last = o->LineObjFromIndex(o->LineCount());
  if (e.button == ui::kLeftButton) {
    o->AddLine(last->mEndx(), last->mEndY(), last->mEndx(), last->mEndY());
    return {e.mode};
  }
  if (e.button != ui::kRightButton) return {e.mode};
  o->DelByName(last->mName);
  edit_.SetPolyOpen(false);
  ResumeNext([&] {
    if (o->LineCount() == 0) {
      // A polyline ended at its first press has nothing to keep.
      edit_.Remove(o);
      edit_.Clear();
      edit_.ShowBackground();
      return;
    }
    o->LineObjFromIndex(o->LineCount())->arrowEnd = false;
    o->CreateOBJ();
    edit_.ShowObject(*o, true);
  });
  return {EditMode::kIdle};
}

// ---- boxes

void RectTool::Begin(vbdObject& o, float px, float py) {
  CreateRect(o, px, py, px + 10, py + 10);
  o.CreateOBJ();
  SaveOrgPos(o);
}

void EllipseTool::Begin(vbdObject& o, float px, float py) {
  o.addArc(px, py, 20, 20, 0, 360, edit_.measure());
  SaveOrgPos(o);
}

bool EllipseTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  const CornerPoint p = shift ? SquareCorner(edit_.press().x, edit_.press().y, X, Y) : CornerPoint{X, Y};
  CreateEllipse(o, edit_.press().x, edit_.press().y, p.x, p.y, edit_.measure());
  return true;
}

void BranchTool::Begin(vbdObject& o, float px, float py) {
  const float d = leftToRight_ ? 6.f : 10.f;
  CreateFenZhiShp(o, px, py, px + d, py + d, edit_.settings().branchCount, leftToRight_ ? u"LR" : u"TB");
  o.CreateOBJ();
  SaveOrgPos(o);
}

bool ElecGridTool::Follow(vbdObject& o, bool, float X, float Y) {
  CreateElecGrid(edit_, o, edit_.press().x, edit_.press().y, X, Y);
  return true;
}

}  // namespace tarnwick::drawing

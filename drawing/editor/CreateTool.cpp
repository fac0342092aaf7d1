#include "drawing/editor/CreateTool.h"

#include "base/Shielded.h"
#include "base/error.h"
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

bool chemDraw::CreateTool::Press(const PointerEvent& e) {
  if (c.mode_ == EditMode::kArmed) c.SetMode(EditMode::kPressing);
  if (c.mode_ != EditMode::kPressing) return Finish(e);
  ResumeNext([&] { Start(c.downX_, c.downY_); });
  return true;
}

void chemDraw::CreateTool::Start(float px, float py) {
  // An open polyline takes its next segment into the object it has.
  if (!c.bPolyDrawing_) {
    auto o = std::make_shared<vbdObject>();
    o->AttachDict(c.objDict_);
    c.objCol_->AddObject(o);
    c.selOBJS_ = {nullptr, o};
    o->shpType = c.drawShp_;
  }
  c.SetMode(EditMode::kCreating);
  Begin(*c.First(), px, py);
}

bool chemDraw::CreateTool::Finish(const PointerEvent& e) {
  bool removed = false;
  ResumeNext([&] {
    if (e.button == FinishButton()) c.RaiseDrawOver();
    removed = !Complete(c.First(), e);
  });
  if (!removed && c.mode_ != EditMode::kCreating) ResumeNext([&] { c.CloneStart(); });
  return !removed;
}

bool chemDraw::CreateTool::Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent&) {
  o->CreateOBJ();
  c.ComposeSelection(true);
  c.Present(*c.picTemp_);
  c.SetMode(EditMode::kIdle);
  return true;
}

void chemDraw::CreateTool::Move(const PointerEvent& e) {
  platform::Surface& temp = c.picTemp_->surface();
  if (c.mode_ == EditMode::kArmed) {
    // Before the first press: where the press would snap to.
    if (c.bNotAotoAdSorb) return;
    c.objCol_->CopyTo(temp, c.PicClone_->surface());
    c.objCol_->DrawCircle(temp, c.snapKeyX_, c.snapKeyY_, {e.x}, {e.y});
    c.Present(*c.picTemp_);
    return;
  }
  const std::shared_ptr<vbdObject> o = c.First();
  if (!Follow(*o, e.shift == ui::kShiftMask, e.x, e.y)) return;
  c.objCol_->CopyTo(temp, c.PicClone_->surface());
  c.objCol_->DrawOBJ(temp, *o, false);
  if (ShowsSnapMarks()) c.objCol_->DrawCircle(temp, c.snapKeyX_, c.snapKeyY_, {e.x}, {e.y});
  c.Present(*c.picTemp_);
}

void chemDraw::CreateTool::Cancel() {
  if (c.mode_ == EditMode::kPressing || c.mode_ == EditMode::kCreating) c.FinishOpenCreation();
}

bool chemDraw::BoxTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  const CornerPoint p = shift ? SquareCorner(o.gX, o.gY, X, Y) : CornerPoint{X, Y};
  ResizeByCorner(o, 3, p.x, p.y, c.picMs());
  return true;
}

bool chemDraw::NoShapeTool::Press(const PointerEvent&) {
  c.SetMode(EditMode::kIdle);
  return true;
}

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

void chemDraw::LineTool::Begin(vbdObject& o, float px, float py) { o.AddLine(px, py, px, py); }

bool chemDraw::LineTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  PointLineEnd(*o.LineObjFromIndex(1), shift, X, Y);
  return true;
}

bool chemDraw::LineTool::Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) {
  const auto line = o->LineObjFromIndex(1);
  const std::vector<float>&tx = c.snapKeyX_, &ty = c.snapKeyY_;
  for (size_t i = 1; i < tx.size() && i < ty.size(); ++i) {
    if (Within(tx[i], ty[i], e.x, e.y)) {
      line->set_mEndx(tx[i]);
      line->set_mEndY(ty[i]);
      break;
    }
  }
  c.SetMode(EditMode::kIdle);
  if (line->mEndx() == line->mStartX() && line->mEndY() == line->mStartY()) {
    c.objCol_->DelObject(o);
    c.selOBJS_.assign(1, nullptr);
    return false;
  }
  o->CreateOBJ();
  c.ShowObject(*o, true);
  return true;
}

void chemDraw::PolylineTool::Begin(vbdObject& o, float px, float py) {
  c.bPolyDrawing_ = true;
  o.AddLine(px, py, px, py);
}

bool chemDraw::PolylineTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  PointLineEnd(*o.LineObjFromIndex(o.LineCount()), shift, X, Y);
  return true;
}

bool chemDraw::PolylineTool::Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent& e) {
  const auto last = o->LineObjFromIndex(o->LineCount());
  if (e.button == ui::kLeftButton) {
    o->AddLine(last->mEndx(), last->mEndY(), last->mEndx(), last->mEndY());
    return true;
  }
  if (e.button != ui::kRightButton) return true;
  o->DelByName(last->mName);
  c.SetMode(EditMode::kIdle);
  c.bPolyDrawing_ = false;
  if (o->LineCount() == 0) {
    // A polyline ended at its first press has nothing to keep.
    c.objCol_->DelObject(o);
    c.selOBJS_.assign(1, nullptr);
    c.Present(*c.PicClone_);
    return true;
  }
  o->LineObjFromIndex(o->LineCount())->arrowEnd = false;
  o->CreateOBJ();
  c.ShowObject(*o, true);
  return true;
}

// ---- boxes

void chemDraw::RectTool::Begin(vbdObject& o, float px, float py) {
  CreateRect(o, px, py, px + 10, py + 10);
  o.CreateOBJ();
  SaveOrgPos(o);
}

void chemDraw::EllipseTool::Begin(vbdObject& o, float px, float py) {
  o.addArc(px, py, 20, 20, 0, 360, c.picMs());
  SaveOrgPos(o);
}

bool chemDraw::EllipseTool::Follow(vbdObject& o, bool shift, float X, float Y) {
  const CornerPoint p = shift ? SquareCorner(c.downX_, c.downY_, X, Y) : CornerPoint{X, Y};
  CreateEllipse(o, c.downX_, c.downY_, p.x, p.y, c.picMs());
  return true;
}

void chemDraw::BranchTool::Begin(vbdObject& o, float px, float py) {
  const float d = leftToRight_ ? 6.f : 10.f;
  CreateFenZhiShp(o, px, py, px + d, py + d, c.lFenzhiNum, leftToRight_ ? u"LR" : u"TB");
  o.CreateOBJ();
  SaveOrgPos(o);
}

bool chemDraw::ElecGridTool::Follow(vbdObject& o, bool, float X, float Y) {
  CreateElecGrid(c, o, c.downX_, c.downY_, X, Y);
  return true;
}

void chemDraw::AddCreateTools() {
  createTools_[kShpLine] = &Keep<LineTool>();
  createTools_[kShpPolyline] = &Keep<PolylineTool>();
  createTools_[kShpRect] = &Keep<RectTool>();
  createTools_[kShpEllipse] = &Keep<EllipseTool>();
  createTools_[kShpBranchLR] = &Keep<BranchTool>(true);
  createTools_[kShpBranchTB] = &Keep<BranchTool>(false);
  createTools_[kShpElecGrid] = &Keep<ElecGridTool>();
  noShape_ = &Keep<NoShapeTool>();
}

}  // namespace tarnwick::drawing

// Hover feedback shows what a press would catch; the press catches it, moves drag it and the
// release makes it final.
#include "drawing/editor/GrabTool.h"

#include <algorithm>
#include <iterator>

#include "base/error.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/OrganicBuilders.h"
#include "drawing/editor/ShapeBuilders.h"
#include "drawing/model/mGdip.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {
// Strictly inside 4 pixels, as the hover and the grab test it.
bool Near(float ax, float ay, float X, float Y) { return (ax - X) * (ax - X) + (ay - Y) * (ay - Y) < 16; }

// The shapes whose box the one-selected-object corner handles rescale.
bool HasCorners(int32_t shp) {
  static constexpr int32_t kCornered[] = {
      kShpBenzeneFlat, kShpPolyline, kShpBenzeneUpright, kShpPolymerLeft, kShpPolymerRight, kShpBranchLR,
      kShpBranchTB,    kShpEllipse,  kShpRect,           kShpBracketLeft, kShpBracketRight};
  return std::find(std::begin(kCornered), std::end(kCornered), shp) != std::end(kCornered);
}
}  // namespace

void chemDraw::HoverPass(float X, float Y) {
  picDest_->SetMousePointer(ui::MousePointer::kDefault);
  const ObjList hit = objCol_->GetObjByPt(X, Y);
  if (hit.size() < 2 || !hit[1]) return;
  const std::shared_ptr<vbdObject> o = hit[1];
  std::u16string member;
  ResumeNext([&] { member = objCol_->GetBaseObjByPt(X, Y); });
  bool cross = false;
  if (!member.empty() && o->shpType != kShpElecGrid) {
    const auto pts = o->GetLinePoints(member);
    for (size_t i = 1; i < pts.size() && !cross; ++i) {
      if (Near(o->gX + pts[i].x, o->gY + pts[i].y, X, Y)) cross = true;
    }
    if (cross) picDest_->SetMousePointer(ui::MousePointer::kCross);
  }
  if (selOBJS_.size() != 2 || !selOBJS_[1] || selOBJS_[1]->mName != o->mName) return;
  if ((o->shpType == kShpBranchLR || o->shpType == kShpBranchTB) && !member.empty() && !cross) {
    picDest_->SetMousePointer(ui::MousePointer::kSizeAll);
  }
  if (!HasCorners(o->shpType)) return;
  const struct {
    int32_t n;
    float x, y;
  } corners[] = {{1, o->gX, o->gY},
                 {2, o->gX + o->mWidth, o->gY},
                 {4, o->gX, o->gY + o->mHeight},
                 {3, o->gX + o->mWidth, o->gY + o->mHeight}};
  for (const auto& c : corners) {
    if (Near(c.x, c.y, X, Y)) {
      hoverCorner_ = c.n;
      picDest_->SetMousePointer(c.n == 1 || c.n == 3 ? ui::MousePointer::kSizeNWSE
                                                     : ui::MousePointer::kSizeNESW);
      return;
    }
  }
}

bool chemDraw::PressGrab(float X, float Y) {
  const ui::MousePointer shown = picDest_->GetMousePointer();
  if (shown == ui::MousePointer::kCross) {
    const ObjList hit = objCol_->GetObjByPt(downX_, downY_);
    selOBJS_.assign(1, nullptr);
    if (hit.size() < 2 || !hit[1]) return true;
    selOBJS_.push_back(hit[1]);
    vbdObject& o = *hit[1];
    grabEnds_.clear();
    for (int32_t j = 1; j <= o.LineCount(); ++j) {
      const auto l = o.LineObjFromIndex(j);
      if (Near(o.gX + l->mStartX(), o.gY + l->mStartY(), X, Y)) {
        grabEnds_.push_back({l, true});
      } else if (Near(o.gX + l->mEndx(), o.gY + l->mEndY(), X, Y)) {
        grabEnds_.push_back({l, false});
      }
    }
    RebuildBackground(selOBJS_);
    o.bNotDraw = false;
    SetMode(EditMode::kDraggingEnd);
    return true;
  }
  if (shown == ui::MousePointer::kSizeNWSE || shown == ui::MousePointer::kSizeNESW) {
    const ObjList hit = objCol_->GetObjByPt(downX_, downY_);
    // A corner handle may lie just outside the object's hit region: keep the one selected.
    if (hit.size() >= 2 && hit[1]) selOBJS_ = {nullptr, hit[1]};
    if (selOBJS_.size() < 2) return false;
    SaveOrgPos(*selOBJS_[1]);
    RebuildBackground(selOBJS_);
    selOBJS_[1]->bNotDraw = false;
    SetMode(EditMode::kResizing);
    return true;
  }
  if (shown == ui::MousePointer::kSizeAll) {
    const ObjList hit = objCol_->GetObjByPt(downX_, downY_);
    selOBJS_.assign(1, nullptr);
    if (hit.size() >= 2 && hit[1]) selOBJS_.push_back(hit[1]);
    grabLineName_.clear();
    ResumeNext([&] { grabLineName_ = objCol_->GetBaseObjByPt(downX_, downY_); });
    // Off every line (between the branches): the press selects as usual.
    if (grabLineName_.empty() || selOBJS_.size() < 2) return false;
    vbdObject& o = *selOBJS_[1];
    std::shared_ptr<vbdBaseLine> l;
    if (!ResumeNext([&] { l = o.LineObjFromName(grabLineName_); })) return false;
    l->orgStartX = l->mStartX();
    l->orgStartY = l->mStartY();
    l->orgEndX = l->mEndx();
    l->orgEndY = l->mEndY();
    // The moves draw the branch over a background without it.
    RebuildBackground(selOBJS_);
    o.bNotDraw = false;
    SetMode(EditMode::kDraggingBranch);
    return true;
  }
  return false;
}

void chemDraw::GrabTool::Move(const PointerEvent& e) {
  if (e.button != ui::kLeftButton) ResumeNext([&] { c.HoverPass(e.x, e.y); });
  const ObjList& sel = c.selOBJS_;
  if (sel.size() < 2 || !sel[1]) return;
  vbdObject& o = *sel[1];
  if (!Drag(o, e)) return;
  c.ShowObject(o, false);
}

bool chemDraw::CornerGrab::Drag(vbdObject& o, const PointerEvent& e) {
  // The drag ends at the release, whatever the move reports of the buttons.
  ResizeByCorner(o, c.hoverCorner_, e.x, e.y, c.picMs());
  // A polymer bracket's "n" stays at its lower end, as while it was drawn.
  if (o.shpType == kShpPolymerRight) ResumeNext([&] { PlacePolymerCount(o); });
  return true;
}

bool chemDraw::BranchGrab::Drag(vbdObject& o, const PointerEvent& e) {
  if (e.button != ui::kLeftButton) return false;
  ResumeNext([&] { SlideBranchLine(o, c.grabLineName_, e.x, e.y); });
  return true;
}

bool chemDraw::EndGrab::Drag(vbdObject& o, const PointerEvent& e) {
  if (e.button != ui::kLeftButton) return false;
  const float X = e.x, Y = e.y;
  const float rx = X - o.gX, ry = Y - o.gY;
  const bool shift = e.shift == ui::kShiftMask;
  const auto& grabEnds = c.grabEnds_;
  if (grabEnds.size() != 1) {
    for (const auto& g : grabEnds) {
      if (g.bStart) {
        g.tLine->set_mStartX(rx);
        g.tLine->set_mStartY(ry);
      } else {
        g.tLine->set_mEndx(rx);
        g.tLine->set_mEndY(ry);
      }
    }
    return true;
  }
  const auto& l = grabEnds[0].tLine;
  if (grabEnds[0].bStart) {
    float nx = rx, ny = ry;
    if (shift) {
      const platform::PointI p = SnapAngle15(o.gX + l->mEndx(), o.gY + l->mEndY(), X, Y);
      nx = p.x - o.gX;
      ny = p.y - o.gY;
    }
    l->set_mStartX(nx);
    l->set_mStartY(ny);
    return true;
  }
  float nx = rx, ny = ry;
  if (shift) {
    const platform::PointI p = SnapAngle15(o.gX + l->mStartX(), o.gY + l->mStartY(), X, Y);
    nx = p.x - o.gX;
    ny = p.y - o.gY;
  }
  const float ox = l->mEndx(), oy = l->mEndY();
  l->set_mEndx(nx);
  l->set_mEndY(ny);
  // A label at the end goes with it.
  if (!l->EndTxtName.empty()) {
    ResumeNext([&] {
      const auto t = o.TextObjFromName(l->EndTxtName);
      t->set_mStartX(t->mStartX() + nx - ox);
      t->set_mStartY(t->mStartY() + ny - oy);
    });
  }
  return true;
}

void chemDraw::GrabTool::Release(const PointerEvent&) {
  const ObjList& sel = c.selOBJS_;
  if (sel.size() >= 2 && sel[1]) {
    vbdObject& o = *sel[1];
    ResumeNext([&] { o.CreateOBJ(); });
    c.ShowObject(o, true);
  }
  c.SetMode(EditMode::kIdle);
  if (KeepsState()) c.CloneStart();
}

}  // namespace tarnwick::drawing

#include "drawing/editor/OrganicCreateTools.h"

#include <cmath>

#include "base/error.h"
#include "drawing/editor/LabelText.h"
#include "drawing/editor/OrganicBuilders.h"
#include "drawing/editor/ShapeBuilders.h"

namespace tarnwick::drawing {

namespace {
// The far corner of the first box a bracket or ring is built in, d pixels from the press point.
struct Box {
  float x2, y2;
};
Box BoxFrom(float px, float py, float d) { return {px + d, py + d}; }

// The built object's own record, for the moves that rescale it.
void FinishBuild(vbdObject& o) {
  ResumeNext([&] { o.CreateOBJ(); });
  SaveOrgPos(o);
}
}  // namespace

void chemDraw::TextTool::Begin(vbdObject& o, float, float) {
  // The editor opens where the pointer was, not at a snapped key point.
  c.ZORVAKBBDrawText(o, c.rawX_, c.rawY_);
}

bool chemDraw::TextTool::Complete(const std::shared_ptr<vbdObject>&, const PointerEvent&) {
  c.SetMode(EditMode::kIdle);
  return true;
}

void chemDraw::RingTool::Begin(vbdObject& o, float px, float py) {
  const Box b = BoxFrom(px, py, 1);
  ResumeNext([&] { CreateBenzene(o, px, py, b.x2, b.y2, upright_); });
  FinishBuild(o);
}

void chemDraw::PolymerLeftTool::Begin(vbdObject& o, float px, float py) {
  const Box b = BoxFrom(px, py, 1);
  ResumeNext([&] { CreatePolymerLeft(o, px, py, b.x2, b.y2); });
  FinishBuild(o);
}

void chemDraw::PolymerRightTool::Begin(vbdObject& o, float px, float py) {
  const LabelMaker mk{*c.rBase_, *c.myRegx_, c.picMs(), c.grbFontSize};
  const Box b = BoxFrom(px, py, 100);
  ResumeNext([&] { CreatePolymerRight(o, px, py, b.x2, b.y2, mk); });
  FinishBuild(o);
}

bool chemDraw::PolymerRightTool::Follow(vbdObject& o, bool, float X, float Y) {
  ResizeByCorner(o, 3, X, Y, c.picMs());
  PlacePolymerCount(o);
  return true;
}

void chemDraw::BracketTool::Begin(vbdObject& o, float px, float py) {
  const Box b = BoxFrom(px, py, 10);
  ResumeNext([&] {
    if (left_) {
      CreateLeftBracket(o, px, py, b.x2, b.y2);
    } else {
      CreateRightBracket(o, px, py, b.x2, b.y2);
    }
  });
  FinishBuild(o);
}

void chemDraw::AlkylTool::Begin(vbdObject& o, float px, float py) {
  const std::u16string under = c.LabelUnder(px, py, o.mName);
  if (c.StartAtLabelKeyPoint(under, px, py)) px = c.downX_, py = c.downY_;
  const auto bond = o.AddLine(px, py, px, py);
  c.WatchLine(bond);
  if (IsLabelName(under)) ResumeNext([&] { bond->set_StartTxtName(under); });
  c.RebuildBackground(c.selOBJS_);
  c.Present(*c.PicClone_);
}

bool chemDraw::AlkylTool::Follow(vbdObject& o, bool, float X, float Y) {
  // The chain is rebuilt at every move; its first bond keeps the label it was started on (its
  // hydrogens were counted once, at the press).
  std::u16string start;
  if (o.LineCount() >= 1) ResumeNext([&] { start = o.LineObjFromIndex(1)->StartTxtName(); });
  bool horizontal = std::fabs(X - c.downX_) >= std::fabs(Y - c.downY_);
  if (const auto label = LabelIn(*c.objDict_, start)) {
    // Started on a label: the chain leaves the side it runs to, whichever point was pressed.
    if (const auto owner = c.objCol_->GetObjByName(label->mPC)) {
      const float cx = owner->gX + label->mStartX() + label->mWidth / 2;
      const float cy = owner->gY + label->mStartY() + label->mHeight / 2;
      horizontal = std::fabs(X - cx) >= std::fabs(Y - cy);
      c.StartAtLabelKeyPoint(start, X, Y, horizontal ? 0 : 1);
    }
  }
  const float x0 = c.downX_, y0 = c.downY_;
  const LabelMaker mk{*c.rBase_, *c.myRegx_, c.picMs(), c.grbFontSize};
  ResumeNext([&] { CreateAlkyl(o, x0, y0, X, Y, horizontal, mk); });
  if (!start.empty() && o.LineCount() >= 1)
    ResumeNext([&] { o.LineObjFromIndex(1)->set_StartTxtName(start); });
  return true;
}

void chemDraw::GroupTool::Begin(vbdObject& o, float px, float py) {
  const std::u16string under = c.LabelUnder(px, py, o.mName);
  const bool onLabel = c.StartAtLabelKeyPoint(under, px, py);
  if (onLabel) px = c.downX_, py = c.downY_;
  const auto bond = o.AddLine(px, py, px, py);
  c.WatchLine(bond);
  ResumeNext([&] { o.AddText(c.sAddRTF_, px, py, 10); });
  if (onLabel) ResumeNext([&] { bond->set_StartTxtName(under); });
  ResumeNext([&] { bond->set_LineType(c.sAddStr_ == u"O" ? 22 : 10); });
  if (onLabel) {
    if (auto label = LabelIn(*c.objDict_, under)) label->AnchorOBJ = o.mName;
  }
  c.RebuildBackground(c.selOBJS_);
  c.Present(*c.PicClone_);
}

bool chemDraw::GroupTool::Follow(vbdObject& o, bool, float X, float Y) {
  // Started on a label: the bond leaves the key point nearest its other end, never crossing it.
  if (o.LineCount() >= 1) {
    ResumeNext([&] {
      const auto bond = o.LineObjFromIndex(1);
      if (!c.StartAtLabelKeyPoint(bond->StartTxtName(), X, Y)) return;
      bond->set_mStartX(c.downX_ - o.gX);
      bond->set_mStartY(c.downY_ - o.gY);
    });
  }
  ResumeNext([&] { c.MoveAddString(o, c.downX_, c.downY_, X, Y); });
  return true;
}

void chemDraw::AddOrganicTools() {
  createTools_[kShpText] = &Keep<TextTool>();
  createTools_[kShpBenzeneFlat] = &Keep<RingTool>(false);
  createTools_[kShpBenzeneUpright] = &Keep<RingTool>(true);
  createTools_[kShpPolymerLeft] = &Keep<PolymerLeftTool>();
  createTools_[kShpPolymerRight] = &Keep<PolymerRightTool>();
  createTools_[kShpBracketLeft] = &Keep<BracketTool>(true);
  createTools_[kShpBracketRight] = &Keep<BracketTool>(false);
  createTools_[kShpAlkyl] = &Keep<AlkylTool>();
  createTools_[kShpGroup] = &Keep<GroupTool>();
}

}  // namespace tarnwick::drawing

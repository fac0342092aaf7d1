#include "drawing/editor/OrganicCreateTools.h"

#include <cmath>

#include "base/error.h"
#include "drawing/editor/BondLabels.h"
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

void TextTool::Begin(vbdObject& o, float, float) {
  // The editor opens where the pointer was, not at a snapped key point.
  edit_.OpenLabel(o, edit_.press().rawX, edit_.press().rawY);
}

CreateTool::Completion TextTool::Complete(const std::shared_ptr<vbdObject>&, const PointerEvent&) {
  return {EditMode::kIdle};
}

void RingTool::Begin(vbdObject& o, float px, float py) {
  const Box b = BoxFrom(px, py, 1);
  ResumeNext([&] { CreateBenzene(o, px, py, b.x2, b.y2, upright_); });
  FinishBuild(o);
}

void PolymerLeftTool::Begin(vbdObject& o, float px, float py) {
  const Box b = BoxFrom(px, py, 1);
  ResumeNext([&] { CreatePolymerLeft(o, px, py, b.x2, b.y2); });
  FinishBuild(o);
}

void PolymerRightTool::Begin(vbdObject& o, float px, float py) {
  const LabelMaker mk = edit_.Labels();
  const Box b = BoxFrom(px, py, 100);
  ResumeNext([&] { CreatePolymerRight(o, px, py, b.x2, b.y2, mk); });
  FinishBuild(o);
}

bool PolymerRightTool::Follow(vbdObject& o, bool, float X, float Y) {
  ResizeByCorner(o, 3, X, Y, edit_.measure());
  PlacePolymerCount(o);
  return true;
}

void BracketTool::Begin(vbdObject& o, float px, float py) {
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

void AlkylTool::Begin(vbdObject& o, float px, float py) {
  const std::u16string under = edit_.bonds().LabelUnder(px, py, o.mName);
  if (edit_.bonds().StartAtLabelKeyPoint(under, px, py)) px = edit_.press().x, py = edit_.press().y;
  const auto bond = o.AddLine(px, py, px, py);
  edit_.bonds().WatchLine(bond);
  if (BondLabels::IsLabelName(under)) ResumeNext([&] { bond->set_StartTxtName(under); });
  edit_.RebuildBackground(edit_.selected());
  edit_.ShowBackground();
}

bool AlkylTool::Follow(vbdObject& o, bool, float X, float Y) {
  // The chain is rebuilt at every move; its first bond keeps the label it was started on (its
  // hydrogens were counted once, at the press).
  std::u16string start;
  if (o.LineCount() >= 1) ResumeNext([&] { start = o.LineObjFromIndex(1)->StartTxtName(); });
  bool horizontal = std::fabs(X - edit_.press().x) >= std::fabs(Y - edit_.press().y);
  if (const auto label = BondLabels::LabelIn(*edit_.dict(), start)) {
    // Started on a label: the chain leaves the side it runs to, whichever point was pressed.
    if (const auto owner = edit_.objects().GetObjByName(label->mPC)) {
      const float cx = owner->gX + label->mStartX() + label->mWidth / 2;
      const float cy = owner->gY + label->mStartY() + label->mHeight / 2;
      horizontal = std::fabs(X - cx) >= std::fabs(Y - cy);
      edit_.bonds().StartAtLabelKeyPoint(start, X, Y, horizontal ? 0 : 1);
    }
  }
  const float x0 = edit_.press().x, y0 = edit_.press().y;
  const LabelMaker mk = edit_.Labels();
  ResumeNext([&] { CreateAlkyl(o, x0, y0, X, Y, horizontal, mk); });
  if (!start.empty() && o.LineCount() >= 1)
    ResumeNext([&] { o.LineObjFromIndex(1)->set_StartTxtName(start); });
  return true;
}

void GroupTool::Begin(vbdObject& o, float px, float py) {
  const std::u16string under = edit_.bonds().LabelUnder(px, py, o.mName);
  const bool onLabel = edit_.bonds().StartAtLabelKeyPoint(under, px, py);
  if (onLabel) px = edit_.press().x, py = edit_.press().y;
  const auto bond = o.AddLine(px, py, px, py);
  edit_.bonds().WatchLine(bond);
  ResumeNext([&] { o.AddText(edit_.bonds().AddRTF(), px, py, 10); });
  if (onLabel) ResumeNext([&] { bond->set_StartTxtName(under); });
  ResumeNext([&] { bond->set_LineType(edit_.bonds().AddStr() == u"O" ? 22 : 10); });
  if (onLabel) {
    if (auto label = BondLabels::LabelIn(*edit_.dict(), under)) label->AnchorOBJ = o.mName;
  }
  edit_.RebuildBackground(edit_.selected());
  edit_.ShowBackground();
}

bool GroupTool::Follow(vbdObject& o, bool, float X, float Y) {
  // Started on a label: the bond leaves the key point nearest its other end, never crossing it.
  if (o.LineCount() >= 1) {
    ResumeNext([&] {
      const auto bond = o.LineObjFromIndex(1);
      if (!edit_.bonds().StartAtLabelKeyPoint(bond->StartTxtName(), X, Y)) return;
      bond->set_mStartX(edit_.press().x - o.gX);
      bond->set_mStartY(edit_.press().y - o.gY);
    });
  }
  ResumeNext([&] { edit_.bonds().MoveAddString(o, edit_.press().x, edit_.press().y, X, Y); });
  return true;
}

}  // namespace tarnwick::drawing

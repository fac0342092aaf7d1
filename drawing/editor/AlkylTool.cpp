#include "drawing/editor/AlkylTool.h"

#include <cmath>

#include "base/error.h"
#include "drawing/editor/BondLabels.h"
#include "drawing/editor/OrganicBuilders.h"

namespace tarnwick::drawing {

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

}  // namespace tarnwick::drawing

/*
 * Begin lays a zero-length bond at the press, or at a label's key point when pressed on a label,
 * adds the tool's label text and picks the bond's line type; Follow keeps the bond's start on that
 * label and moves the far end and label with the pointer.
 */
#include "drawing/editor/GroupTool.h"

#include "base/error.h"
#include "drawing/editor/BondLabels.h"

namespace tarnwick::drawing {

void GroupTool::Begin(vbdObject& o, float px, float py) {
  const std::u16string under = edit_.bonds().LabelUnder(px, py, o.mName);
  const bool onLabel = edit_.bonds().StartAtLabelKeyPoint(under, px, py);
  // When the press is on a label, the bond starts at press() instead of the pointer point.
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
      // press() is in canvas coordinates; subtracting the object's gX, gY makes it relative, like
      // the line's own ends.
      bond->set_mStartX(edit_.press().x - o.gX);
      bond->set_mStartY(edit_.press().y - o.gY);
    });
  }
  ResumeNext([&] { edit_.bonds().MoveAddString(o, edit_.press().x, edit_.press().y, X, Y); });
  return true;
}

}  // namespace tarnwick::drawing

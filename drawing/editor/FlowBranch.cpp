#include "drawing/editor/FlowBranch.h"

#include "base/error.h"
#include "base/vbnum.h"

namespace tarnwick::drawing {

vbdObject& CreateFenZhiShp(vbdObject& tOBJ, float x1, float y1, float x2, float y2, int32_t n,
                           std::u16string_view direction) {
  if (n < 2) throw PlatformError(kErrInvalidArgument, "A flow branch needs at least two branches");
  const float w = x2 - x1, h = y2 - y1;
  if (direction == u"LR") {
    const float ym = y1 + h / 2, xb = x1 + (x2 - x1) * 4 / 5;
    // The branch spacing is rounded to whole pixels: a box 100 high with n = 3 gives c = 50, so
    // one inner branch sits at y1 + 50; with n = 2 only the outer two are drawn.
    const float c = static_cast<float>(RoundHalfEven((y2 - y1) / static_cast<double>(n - 1)));
    tOBJ.AddLine(x1, ym, xb, ym);
    tOBJ.AddLine(xb, y1, xb, y2);
    tOBJ.AddLine(xb, y1, x2, y1);
    tOBJ.AddLine(xb, y2, x2, y2);
    for (int32_t k = 1; k <= n - 2; ++k) tOBJ.AddLine(xb, y1 + k * c, x2, y1 + k * c);
    tOBJ.shpType = kShpBranchLR;
  } else {
    const float xm = x1 + w / 2, yb = y1 + h * 4 / 5;
    const float c = static_cast<float>(RoundHalfEven((x2 - x1) / static_cast<double>(n - 1)));
    tOBJ.AddLine(xm, y1, xm, yb);
    tOBJ.AddLine(x1, yb, x2, yb);
    tOBJ.AddLine(x1, yb, x1, y2);
    tOBJ.AddLine(x2, yb, x2, y2);
    for (int32_t k = 1; k <= n - 2; ++k) tOBJ.AddLine(x1 + k * c, yb, x1 + k * c, y2);
    tOBJ.shpType = kShpBranchTB;
  }
  return tOBJ;
}

void SlideBranchLine(vbdObject& o, std::u16string_view lineName, float X, float Y) {
  const auto line = o.LineObjFromName(lineName);
  const bool lr = o.shpType == kShpBranchLR;
  const float rx = X - o.gX, ry = Y - o.gY;
  const bool isBar = o.LineCount() >= 2 && o.LineObjFromIndex(2)->mName == line->mName;
  // The bar moves along the flow; every other line moves across it.
  const bool alongX = lr == isBar;
  if (alongX ? (rx < 0 || rx > o.mWidth) : (ry < 0 || ry > o.mHeight)) return;
  if (!isBar) {
    if (alongX) {
      line->set_mStartX(rx);
      line->set_mEndx(rx);
    } else {
      line->set_mStartY(ry);
      line->set_mEndY(ry);
    }
    return;
  }
  const auto at = [&](const std::shared_ptr<vbdBaseLine>& l, bool start, bool end) {
    if (lr) {
      if (start) l->set_mStartX(rx);
      if (end) l->set_mEndx(rx);
    } else {
      if (start) l->set_mStartY(ry);
      if (end) l->set_mEndY(ry);
    }
  };
  at(line, true, true);
  // The trunk's end and each branch's start sit on the bar, so they follow it; the branches' far
  // ends stay.
  at(o.LineObjFromIndex(1), false, true);
  for (int32_t j = 3; j <= o.LineCount(); ++j) at(o.LineObjFromIndex(j), true, false);
}

}  // namespace tarnwick::drawing

// Commands on the selected objects: arrowheads, label borders, branch count, alignment, clearing.
#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/editor/chemDraw.h"

namespace tarnwick::drawing {

namespace {
template <class Body>
void Shielded(Body&& body) {
  try {
    body();
  } catch (...) {
  }
}
constexpr int32_t kShpBranchLR = 14, kShpBranchTB = 15;
}  // namespace

void chemDraw::RepaintSelection(bool keepState) {
  RebuildBackground(selOBJS_);
  ComposeSelection(true);
  Present(*picTemp_);
  for (size_t i = 1; i < selOBJS_.size(); ++i) selOBJS_[i]->bNotDraw = false;
  if (keepState) CloneStart();
}

void chemDraw::SetShpArrowType(int32_t ArrowType) {
  if (!usable_) return;
  Shielded([&] {
    PruneSelection();
    if (selOBJS_.size() < 2) return;
    const bool atEnd = ArrowType == 2 || ArrowType == 4;
    const bool atStart = ArrowType == 3 || ArrowType == 4;
    for (size_t i = 1; i < selOBJS_.size(); ++i) {
      vbdObject& o = *selOBJS_[i];
      const int32_t n = o.LineCount();
      if (n < 1) continue;
      if (o.shpType == kShpLine) {
        const auto l = o.LineObjFromIndex(1);
        l->arrowEnd = atEnd;
        l->arrowStart = atStart;
      } else if (o.shpType == kShpPolyline) {
        o.LineObjFromIndex(n)->arrowEnd = atEnd;
        o.LineObjFromIndex(1)->arrowStart = atStart;
      } else if (o.shpType == kShpBranchLR || o.shpType == kShpBranchTB) {
        o.LineObjFromIndex(1)->arrowStart = atStart;
        for (int32_t j = 3; j <= n; ++j) o.LineObjFromIndex(j)->arrowEnd = atEnd;
      }
    }
    RepaintSelection(true);
  });
}

void chemDraw::SetShpBorder(bool bHasBorder) {
  if (!usable_) return;
  Shielded([&] {
    PruneSelection();
    if (selOBJS_.size() < 2) return;
    for (size_t i = 1; i < selOBJS_.size(); ++i) {
      vbdObject& o = *selOBJS_[i];
      if (o.shpType == kShpText && o.TextCount() >= 1) o.TextObjFromIndex(1)->bBorder = bHasBorder;
    }
    RepaintSelection(true);
  });
}

bool chemDraw::SetFenZhiNum(int32_t lNum) {
  // The branch spacing divides by the count less one.
  if (lNum < 2) return false;
  lFenzhiNum = lNum;
  return true;
}

void chemDraw::AlignOBJ(int32_t alignInfo) {
  if (!usable_) return;
  Shielded([&] {
    PruneSelection();
    if (selOBJS_.size() < 3 || alignInfo < 1 || alignInfo > 6) return;
    const vbdObject& r = *selOBJS_[1];
    const auto round = [](double v) { return static_cast<float>(RoundHalfEven(v)); };
    for (size_t i = 2; i < selOBJS_.size(); ++i) {
      vbdObject& o = *selOBJS_[i];
      switch (alignInfo) {
        case 1: o.gY = round(r.gY); break;
        case 2: o.gY = round(r.gY + r.mHeight / 2.0) - o.mHeight / 2; break;
        case 3: o.gY = round(r.gY + r.mHeight) - o.mHeight; break;
        case 4: o.gX = round(r.gX); break;
        case 5: o.gX = round(r.gX + r.mWidth / 2.0) - o.mWidth / 2; break;
        case 6: o.gX = round(r.gX + r.mWidth) - o.mWidth; break;
        default: break;
      }
    }
    RepaintSelection(false);
  });
}

void chemDraw::ClearAll() {
  if (!usable_) return;
  Shielded([&] {
    objCol_->DelAll();
    selOBJS_.assign(1, nullptr);
    if (msMode == 8) msMode = 0;
    RebuildBackground(ObjList(1));
    Present(*PicClone_);
    RefreshSnapTargets(true);
  });
}

}  // namespace tarnwick::drawing

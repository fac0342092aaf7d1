// Commands on the selected objects: arrowheads, label borders, branch count, alignment, clearing.
#include "base/Shielded.h"
#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/ShapeBuilders.h"
#include "drawing/editor/ToolSet.h"
#include "drawing/editor/chemDraw.h"

namespace tarnwick::drawing {

namespace {

// Rebuilds a flow branch in its own box with a count and a direction; arrowheads go with the
// old lines. The new lines are laid out in a small box and stretched back to the old size.
void RebuildBranch(vbdObject& o, int32_t n, std::u16string_view direction, platform::Surface* picMs) {
  // The old size is rounded half to even before the members go: a width of 40.5 gives 40, one of
  // 41.5 gives 42.
  const float w = static_cast<float>(RoundHalfEven(o.mWidth)),
              h = static_cast<float>(RoundHalfEven(o.mHeight));
  const float x0 = o.gX, y0 = o.gY;
  o.DelAllBaseObject();
  // The new branch is built in a small box; the corner-3 stretch below brings it back out to the
  // old width and height.
  CreateFenZhiShp(o, 0, 0, x0 + 6, y0 + 6, n, direction);
  o.CreateOBJ();
  SaveOrgPos(o);
  // The stretch starts from the geometry SaveOrgPos just recorded, dragging the bottom-right
  // corner to the old box's far corner.
  ResizeByCorner(o, 3, x0 + w, y0 + h, picMs);
  o.CreateOBJ();
}
}  // namespace

void chemDraw::RepaintSelection(bool keepState) {
  edit_->RebuildBackground(edit_->selected());
  edit_->ComposeSelection(true);
  edit_->ShowComposed();
  // Selected objects are marked drawable again once the composition is shown.
  for (size_t i = 1; i < edit_->selected().size(); ++i) edit_->selected()[i]->bNotDraw = false;
  if (keepState) CloneStart();
}

void chemDraw::SetShpArrowType(int32_t ArrowType) {
  if (!usable_) return;
  Shielded([&] {
    edit_->Prune();
    // Element 0 of the selection is unused, so fewer than two entries means nothing is selected.
    if (edit_->selected().size() < 2) return;
    // 2 sets the end arrowhead, 3 the start, 4 both; any other value clears both.
    const bool atEnd = ArrowType == 2 || ArrowType == 4;
    const bool atStart = ArrowType == 3 || ArrowType == 4;
    for (size_t i = 1; i < edit_->selected().size(); ++i) {
      vbdObject& o = *edit_->selected()[i];
      const int32_t n = o.LineCount();
      if (n < 1) continue;
      if (o.shpType == kShpLine) {
        // A straight line carries both arrowheads on its first member.
        const auto l = o.LineObjFromIndex(1);
        l->arrowEnd = atEnd;
        l->arrowStart = atStart;
      } else if (o.shpType == kShpPolyline) {
        // A polyline's end arrowhead goes on its last segment and its start arrowhead on its
        // first.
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
    edit_->Prune();
    if (edit_->selected().size() < 2) return;
    for (size_t i = 1; i < edit_->selected().size(); ++i) {
      vbdObject& o = *edit_->selected()[i];
      // Only text objects take a border, and only on their first text member.
      if (o.shpType == kShpText && o.TextCount() >= 1) o.TextObjFromIndex(1)->bBorder = bHasBorder;
    }
    RepaintSelection(true);
  });
}

bool chemDraw::SetFenZhiNum(int32_t lNum) {
  // The branch spacing divides by the count less one.
  if (lNum < 2) return false;
  // The count is kept even when the canvas is not usable, for branches built later.
  lFenzhiNum = lNum;
  if (!usable_) return true;
  Shielded([&] {
    edit_->Prune();
    if (edit_->selected().size() < 2) return;
    for (size_t i = 1; i < edit_->selected().size(); ++i) {
      vbdObject& o = *edit_->selected()[i];
      if (o.shpType == kShpBranchLR || o.shpType == kShpBranchTB) {
        RebuildBranch(o, lNum, o.shpType == kShpBranchLR ? u"LR" : u"TB", picMs());
      }
    }
    RepaintSelection(true);
  });
  return true;
}

void chemDraw::SetFenZhiDirect(const std::u16string& sDirect) {
  if (!usable_) return;
  Shielded([&] {
    edit_->Prune();
    if (edit_->selected().size() < 2) return;
    // Any text other than LR means top to bottom.
    const int32_t want = sDirect == u"LR" ? kShpBranchLR : kShpBranchTB;
    for (size_t i = 1; i < edit_->selected().size(); ++i) {
      vbdObject& o = *edit_->selected()[i];
      // Only branches whose direction differs are rebuilt, with the stored count.
      if ((o.shpType == kShpBranchLR || o.shpType == kShpBranchTB) && o.shpType != want) {
        RebuildBranch(o, lFenzhiNum, sDirect, picMs());
      }
    }
    RepaintSelection(true);
  });
}

void chemDraw::AlignOBJ(int32_t alignInfo) {
  if (!usable_) return;
  Shielded([&] {
    edit_->Prune();
    // At least two objects are needed; the first selected is the reference, 1 to 3 align tops,
    // middles or bottoms, 4 to 6 lefts, centres or rights.
    if (edit_->selected().size() < 3 || alignInfo < 1 || alignInfo > 6) return;
    const vbdObject& r = *edit_->selected()[1];
    const auto round = [](double v) { return static_cast<float>(RoundHalfEven(v)); };
    for (size_t i = 2; i < edit_->selected().size(); ++i) {
      vbdObject& o = *edit_->selected()[i];
      switch (alignInfo) {
        case 1:
          o.gY = round(r.gY);
          break;
        case 2:
          // Example: a reference top of 10 and height of 25 give a middle of 22.5, rounded half to
          // even to 22; an object 10 high then gets top 17.
          o.gY = round(r.gY + r.mHeight / 2.0) - o.mHeight / 2;
          break;
        case 3:
          o.gY = round(r.gY + r.mHeight) - o.mHeight;
          break;
        case 4:
          o.gX = round(r.gX);
          break;
        case 5:
          o.gX = round(r.gX + r.mWidth / 2.0) - o.mWidth / 2;
          break;
        case 6:
          o.gX = round(r.gX + r.mWidth) - o.mWidth;
          break;
        default:
          break;
      }
    }
    // Alignment repaints without the CloneStart step the other commands take.
    RepaintSelection(false);
  });
}

void chemDraw::ClearAll() {
  if (!usable_) return;
  Shielded([&] {
    edit_->objects().DelAll();
    // An emptied drawing goes through the same reset as a replaced one.
    DrawingReplaced();
  });
}

void chemDraw::DrawingReplaced() {
  // Nothing selected may point into the old drawing.
  edit_->Clear();
  // A shape under creation went with the old drawing.
  if (tools_->mode() != EditMode::kArmed) tools_->SetMode(EditMode::kIdle);
  edit_->SetPolyOpen(false);
  // The background is rebuilt with nothing lifted out, and the snap targets are recomputed for the
  // new drawing.
  edit_->RebuildBackground(ObjList(1));
  edit_->ShowBackground();
  edit_->RefreshSnapTargets(true);
}

}  // namespace tarnwick::drawing

// Hover feedback shows what a press would catch; the press catches it, moves drag it and the
// release makes it final.
#include "drawing/editor/GrabTool.h"

#include <algorithm>
#include <iterator>

#include "base/error.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/ShapeBuilders.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {
// Strictly inside 4 pixels, as the hover and the grab test it.
bool Near(float ax, float ay, float X, float Y) { return (ax - X) * (ax - X) + (ay - Y) * (ay - Y) < 16; }

// The shapes whose box the one-selected-object corner handles rescale.
bool HasCorners(int32_t shp) {
  // Only these shape numbers show corner handles; the hover gives no diagonal pointer over any
  // other shape.
  static constexpr int32_t kCornered[] = {
      kShpBenzeneFlat, kShpPolyline, kShpBenzeneUpright, kShpPolymerLeft, kShpPolymerRight, kShpBranchLR,
      kShpBranchTB,    kShpEllipse,  kShpRect,           kShpBracketLeft, kShpBracketRight};
  return std::find(std::begin(kCornered), std::end(kCornered), shp) != std::end(kCornered);
}
}  // namespace

void ShowGrabHover(DrawingEdit& edit, float X, float Y) {
  edit.SetPointer(ui::MousePointer::kDefault);
  // Object lists are read from index 1, so fewer than two entries means nothing lies under the
  // pointer.
  const ObjList hit = edit.objects().GetObjByPt(X, Y);
  if (hit.size() < 2 || !hit[1]) return;
  const std::shared_ptr<vbdObject> o = hit[1];
  std::u16string member;
  ResumeNext([&] { member = edit.objects().GetBaseObjByPt(X, Y); });
  bool cross = false;
  // A grid's lines are the strokes of its cells, so they never offer an end to catch.
  if (!member.empty() && o->shpType != kShpElecGrid) {
    const auto pts = o->GetLinePoints(member);
    for (size_t i = 1; i < pts.size() && !cross; ++i) {
      if (Near(o->gX + pts[i].x, o->gY + pts[i].y, X, Y)) cross = true;
    }
    if (cross) edit.SetPointer(ui::MousePointer::kCross);
  }
  const ObjList& sel = edit.selected();
  // Branch and corner handles appear only over the object that alone is selected.
  if (sel.size() != 2 || !sel[1] || sel[1]->mName != o->mName) return;
  // The pointer is on a branch line but not near one of its points, so the line can be slid.
  if ((o->shpType == kShpBranchLR || o->shpType == kShpBranchTB) && !member.empty() && !cross) {
    edit.SetPointer(ui::MousePointer::kSizeAll);
  }
  if (!HasCorners(o->shpType)) return;
  // Corners are numbered clockwise from the top left; 1 and 3 lie on the NW-SE diagonal, and 2 and
  // 4 on the NE-SW one.
  const struct {
    int32_t n;
    float x, y;
  } corners[] = {{1, o->gX, o->gY},
                 {2, o->gX + o->mWidth, o->gY},
                 {4, o->gX, o->gY + o->mHeight},
                 {3, o->gX + o->mWidth, o->gY + o->mHeight}};
  for (const auto& c : corners) {
    if (Near(c.x, c.y, X, Y)) {
      // The press only sees the pointer shape, so the corner number is kept here for the resize.
      edit.grab().corner = c.n;
      edit.SetPointer(c.n == 1 || c.n == 3 ? ui::MousePointer::kSizeNWSE : ui::MousePointer::kSizeNESW);
      return;
    }
  }
}

// The pointer shape last set by the hover decides the grab; the handles are not tested again.
std::optional<EditMode> PressGrab(DrawingEdit& edit, EditMode mode, float X, float Y) {
  const ui::MousePointer shown = edit.ShownPointer();
  const float downX = edit.press().x, downY = edit.press().y;
  GrabState& grab = edit.grab();
  // The object under the press becomes the only selection. At most one end of each line is caught
  // (its start, else its end), testing within 4 pixels of the current pointer.
  if (shown == ui::MousePointer::kCross) {
    const ObjList hit = edit.objects().GetObjByPt(downX, downY);
    edit.Clear();
    if (hit.size() < 2 || !hit[1]) return mode;
    edit.Select(hit[1]);
    vbdObject& o = *hit[1];
    grab.ends.clear();
    for (int32_t j = 1; j <= o.LineCount(); ++j) {
      const auto l = o.LineObjFromIndex(j);
      if (Near(o.gX + l->mStartX(), o.gY + l->mStartY(), X, Y)) {
        grab.ends.push_back({l, true});
      } else if (Near(o.gX + l->mEndx(), o.gY + l->mEndY(), X, Y)) {
        grab.ends.push_back({l, false});
      }
    }
    // Clearing bNotDraw after the rebuild lets each move draw the object over a background without
    // it.
    edit.RebuildBackground(edit.selected());
    o.bNotDraw = false;
    return EditMode::kDraggingEnd;
  }
  if (shown == ui::MousePointer::kSizeNWSE || shown == ui::MousePointer::kSizeNESW) {
    const ObjList hit = edit.objects().GetObjByPt(downX, downY);
    // A corner handle may lie just outside the object's hit region: keep the one selected.
    if (hit.size() >= 2 && hit[1]) edit.Select(hit[1]);
    if (edit.selected().size() < 2) return std::nullopt;
    vbdObject& o = *edit.selected()[1];
    // The object's starting place is recorded before the corner drag changes it.
    SaveOrgPos(o);
    edit.RebuildBackground(edit.selected());
    o.bNotDraw = false;
    return EditMode::kResizing;
  }
  if (shown == ui::MousePointer::kSizeAll) {
    const ObjList hit = edit.objects().GetObjByPt(downX, downY);
    edit.Clear();
    if (hit.size() >= 2 && hit[1]) edit.Select(hit[1]);
    grab.lineName.clear();
    ResumeNext([&] { grab.lineName = edit.objects().GetBaseObjByPt(downX, downY); });
    // Off every line (between the branches): the press selects as usual.
    if (grab.lineName.empty() || edit.selected().size() < 2) return std::nullopt;
    vbdObject& o = *edit.selected()[1];
    std::shared_ptr<vbdBaseLine> l;
    if (!ResumeNext([&] { l = o.LineObjFromName(grab.lineName); })) return std::nullopt;
    // The line's place before the slide is kept with it.
    l->orgStartX = l->mStartX();
    l->orgStartY = l->mStartY();
    l->orgEndX = l->mEndx();
    l->orgEndY = l->mEndY();
    // The moves draw the branch over a background without it.
    edit.RebuildBackground(edit.selected());
    o.bNotDraw = false;
    return EditMode::kDraggingBranch;
  }
  return std::nullopt;
}

// A press that catches nothing keeps its mode, and the second field reports that it was no grab.
PressResult GrabTool::Press(const PointerEvent& e) {
  const std::optional<EditMode> grabbed = PressGrab(edit_, e.mode, e.x, e.y);
  return {grabbed.value_or(e.mode), !grabbed};
}

void GrabTool::Move(const PointerEvent& e) {
  // The hover runs only when the left button is not held; Drag still runs, and EndGrab ignores
  // other buttons.
  if (e.button != ui::kLeftButton) ResumeNext([&] { ShowGrabHover(edit_, e.x, e.y); });
  const ObjList& sel = edit_.selected();
  if (sel.size() < 2 || !sel[1]) return;
  vbdObject& o = *sel[1];
  if (!Drag(o, e)) return;
  // Moves draw the object with false; the release redraws it with true once it is whole.
  edit_.ShowObject(o, false);
}

EditMode GrabTool::Release(const PointerEvent&) {
  const ObjList& sel = edit_.selected();
  if (sel.size() >= 2 && sel[1]) {
    vbdObject& o = *sel[1];
    // The object is rebuilt from its edited parts once, at the release; a failure there still ends
    // in kIdle.
    ResumeNext([&] { o.CreateOBJ(); });
    edit_.ShowObject(o, true);
  }
  // A subclass that returns false from KeepsState leaves no undo state for its release.
  if (KeepsState()) edit_.Commit();
  return EditMode::kIdle;
}

}  // namespace tarnwick::drawing

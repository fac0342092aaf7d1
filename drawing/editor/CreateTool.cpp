/*
 * Drives a creation tool's click, move, click cycle. Press turns a press in the armed or pressing
 * mode into the start of a new object, and any later press into its completion. Move previews the
 * shape, or the snap targets before any press. Cancel closes an object left part-made. Subclasses
 * supply Begin, Follow and, if they need to, Complete. All of them work on the object
 * DrawingEdit::First returns, so the new object must stay first in the selection from Start until
 * Finish.
 */
#include "drawing/editor/CreateTool.h"

#include "base/Shielded.h"
#include "base/error.h"
#include "drawing/editor/EditMode.h"
#include "drawing/editor/ShapeBuilders.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

PressResult CreateTool::Press(const PointerEvent& e) {
  // Only the armed and pressing modes start an object; every other mode, kCreating included, sends
  // the press to Finish.
  EditMode mode = e.mode == EditMode::kArmed ? EditMode::kPressing : e.mode;
  if (mode != EditMode::kPressing) return Finish(e);
  // Start sets mode to kCreating once the object is there, and the mode returned is whatever Start
  // left in it.
  ResumeNext([&] { Start(edit_.press().x, edit_.press().y, mode); });
  return {mode};
}

void CreateTool::Start(float px, float py, EditMode& mode) {
  // An open polyline takes its next segment into the object it has.
  if (!edit_.PolyOpen()) edit_.AddNew(shape_);
  mode = EditMode::kCreating;
  Begin(*edit_.First(), px, py);
}

PressResult CreateTool::Finish(const PointerEvent& e) {
  Completion done{e.mode};
  ResumeNext([&] {
    // Only the finishing button tells the host, but Complete runs for any button.
    if (e.button == FinishButton()) edit_.DrawOver();
    done = Complete(edit_.First(), e);
  });
  // An undo state is kept only when the object stayed and the tool is not still creating.
  if (done.kept && done.mode != EditMode::kCreating) ResumeNext([&] { edit_.Commit(); });
  return {done.mode, done.kept};
}

CreateTool::Completion CreateTool::Complete(const std::shared_ptr<vbdObject>& o, const PointerEvent&) {
  o->CreateOBJ();
  edit_.ShowSelection(true);
  return {EditMode::kIdle};
}

void CreateTool::Move(const PointerEvent& e) {
  if (e.mode == EditMode::kArmed) {
    // Before the first press: where the press would snap to.
    if (edit_.settings().noSnap) return;
    edit_.ShowSnapMarks(e.x, e.y);
    return;
  }
  const std::shared_ptr<vbdObject> o = edit_.First();
  if (!Follow(*o, e.shift == ui::kShiftMask, e.x, e.y)) return;
  edit_.ShowCreating(*o, ShowsSnapMarks(), e.x, e.y);
}

void CreateTool::Cancel(EditMode mode) {
  if (mode == EditMode::kPressing || mode == EditMode::kCreating) FinishOpenCreation();
}

void CreateTool::FinishOpenCreation() {
  // The object under creation is the first selected one; with none, or one no longer in the
  // drawing, only the open flag is cleared.
  const std::shared_ptr<vbdObject> o = edit_.selected().size() > 1 ? edit_.selected()[1] : nullptr;
  const bool open = edit_.PolyOpen();
  edit_.SetPolyOpen(false);
  if (!o || !edit_.objects().GetObjByName(o->mName)) return;
  // The last segment of an open polyline was following the pointer and was never placed, so it
  // goes.
  if (open && o->LineCount() >= 1) o->DelByName(o->LineObjFromIndex(o->LineCount())->mName);
  if (o->shpType == kShpLine && o->LineCount() >= 1) {
    const auto l = o->LineObjFromIndex(1);
    // A line whose two ends coincide came from a press without a move and would draw nothing.
    if (l->mStartX() == l->mEndx() && l->mStartY() == l->mEndY()) o->DelByName(l->mName);
  }
  if (o->LineCount() + o->TextCount() + o->ArcCount() == 0) {
    edit_.Remove(o);
    edit_.Clear();
  } else {
    o->CreateOBJ();
  }
  // An empty flag list redraws the background with every object, the one just completed included.
  edit_.RebuildBackground(ObjList(1));
  edit_.ShowBackground();
}

void CreateTool::FinishBuild(vbdObject& o) {
  ResumeNext([&] { o.CreateOBJ(); });
  SaveOrgPos(o);
}

}  // namespace tarnwick::drawing

/*
 * Implements the edit surface the tools share: adding objects to and removing them from the
 * drawing's collection, a one-based selection list, snap targets taken from the collection's key
 * points, previews composed over the background surface, and the undo ring. Every method that
 * rebuilds the selection puts null in element 0, and Remove and Toggle search from element 1, so
 * that slot is never an object. IsSelected and Toggle judge membership by mName, while Remove and
 * Prune compare the shared pointers themselves.
 */
#include "drawing/editor/DrawingEdit.h"

#include <algorithm>
#include <utility>

#include "base/Shielded.h"
#include "base/error.h"
#include "drawing/editor/BondLabels.h"
#include "drawing/editor/UndoRing.h"

namespace tarnwick::drawing {

DrawingEdit::DrawingEdit(platform::Canvas& canvas, std::shared_ptr<DrawEnv> env, platform::RegexEngine& regex,
                         EditSettings settings)
    : settings_(settings),
      objCol_(std::make_unique<vbdObjectCol>(&canvas)),
      objDict_(std::make_shared<ShapeDict>(std::move(env))),
      regx_(std::make_unique<clsRegx>(regex)),
      bonds_(std::make_unique<BondLabels>(*this)) {}

DrawingEdit::~DrawingEdit() = default;

void DrawingEdit::Attach(const EditSurfaces& surfaces, EditHooks hooks) {
  surfaces_ = surfaces;
  hooks_ = std::move(hooks);
}

LabelMaker DrawingEdit::Labels() const {
  // Labels need the hidden rich-text box, so before Attach supplies it this throws rather than
  // build a LabelMaker on null.
  if (!surfaces_.work) throw PlatformError(kErrObjectNotSet, "The canvas has no label work box");
  return LabelMaker{*surfaces_.work, *regx_, measure(), settings_.fontSize};
}

// ---- the objects

std::shared_ptr<vbdObject> DrawingEdit::AddNew(int32_t shape) {
  auto o = std::make_shared<vbdObject>();
  o->AttachDict(objDict_);
  objCol_->AddObject(o);
  // The new object becomes the only selection, so First() returns it to the tool that asked.
  selOBJS_ = {nullptr, o};
  o->shpType = shape;
  return o;
}

void DrawingEdit::Add(const std::shared_ptr<vbdObject>& o) { objCol_->AddObject(o); }

void DrawingEdit::Remove(const std::shared_ptr<vbdObject>& o) {
  objCol_->DelObject(o);
  // The search starts at 1, so the null slot 0 is never erased.
  const auto it = std::find(selOBJS_.begin() + 1, selOBJS_.end(), o);
  if (it != selOBJS_.end()) selOBJS_.erase(it);
}

void DrawingEdit::MoveBy(float dx, float dy) {
  for (size_t i = 1; i < selOBJS_.size(); ++i) {
    selOBJS_[i]->gX += dx;
    selOBJS_[i]->gY += dy;
  }
}

void DrawingEdit::Replace(std::u16string_view data) {
  objCol_->LoadPicDataString(data, objDict_, measure());
  // The old selection belonged to the replaced drawing, so only the null slot is left.
  selOBJS_.assign(1, nullptr);
  polyOpen_ = false;
}

// ---- the selection

std::shared_ptr<vbdObject> DrawingEdit::First() const {
  if (selOBJS_.size() < 2 || !selOBJS_[1]) throw PlatformError(kErrObjectNotSet, "Nothing is selected");
  return selOBJS_[1];
}

bool DrawingEdit::IsSelected(const vbdObject& o) const {
  for (size_t i = 1; i < selOBJS_.size(); ++i) {
    if (selOBJS_[i] && selOBJS_[i]->mName == o.mName) return true;
  }
  return false;
}

void DrawingEdit::Select(const std::shared_ptr<vbdObject>& o) { selOBJS_ = {nullptr, o}; }

void DrawingEdit::Select(ObjList sel) {
  selOBJS_ = std::move(sel);
  // Slot 0 is forced to null, so whatever a caller put there is not selected; pasteOBJS passes its
  // list with a null first element.
  if (selOBJS_.empty()) selOBJS_.push_back(nullptr);
  selOBJS_[0] = nullptr;
}

void DrawingEdit::Toggle(const std::shared_ptr<vbdObject>& o) {
  // Matched by name, so another object with the same mName counts as already selected and is taken
  // out.
  const auto it = std::find_if(selOBJS_.begin() + 1, selOBJS_.end(),
                               [&](const auto& s) { return s && s->mName == o->mName; });
  if (it != selOBJS_.end()) {
    selOBJS_.erase(it);
  } else {
    selOBJS_.push_back(o);
    // The position at the moment the object joins the selection is kept in orggX and orggY.
    o->orggX = o->gX;
    o->orggY = o->gY;
  }
}

void DrawingEdit::Clear() { selOBJS_.assign(1, nullptr); }

void DrawingEdit::Prune() {
  ObjList kept(1);
  for (size_t i = 1; i < selOBJS_.size(); ++i) {
    const auto& o = selOBJS_[i];
    // Kept only when the drawing still holds this very object under its name; a different object
    // under the same name does not count.
    if (o && objCol_->GetObjByName(o->mName) == o) kept.push_back(o);
  }
  selOBJS_ = std::move(kept);
}

void DrawingEdit::RefreshSnapTargets(bool allObjects) {
  const ObjList none(1);
  // With allObjects the exclusion list is only the null slot, so nothing is left out; otherwise
  // the selected objects are, and a dragged object does not snap to its own points.
  const ObjList& left_out = allObjects ? none : selOBJS_;
  snapKeyX_ = objCol_->AllKeyX(left_out, allObjects);
  snapKeyY_ = objCol_->AllKeyY(left_out, allObjects);
}

std::optional<SnapPoint> DrawingEdit::SnapNear(float X, float Y) const {
  for (size_t i = 1; i < snapKeyX_.size() && i < snapKeyY_.size(); ++i) {
    const float dx = snapKeyX_[i] - X, dy = snapKeyY_[i] - Y;
    // 16 is 4 squared, a Euclidean distance of 4 pixels. The first target in range wins, not the
    // nearest: from (0,0), targets listed as (3,0) then (1,0) give (3,0). Index 0 is the
    // placeholder the lists start with.
    if (dx * dx + dy * dy <= 16) return SnapPoint{snapKeyX_[i], snapKeyY_[i]};
  }
  return std::nullopt;
}

// ---- the preview

void DrawingEdit::RebuildBackground(const ObjList& flagged) {
  for (size_t i = 1; i < flagged.size(); ++i) {
    // The flag is set before RedrawAll so the background lacks what is being edited; it is not
    // cleared here, and callers reset it afterwards.
    if (flagged[i]) flagged[i]->bNotDraw = true;
  }
  objCol_->RedrawAll(background());
}

void DrawingEdit::Present(platform::ui::PictureBox& from) {
  // The given surface is copied onto the view and then the view's box is refreshed.
  objCol_->CopyTo(view(), from.surface());
  surfaces_.dest->Refresh();
}

void DrawingEdit::ComposeSelection(bool handles) {
  // Each composition starts from a fresh copy of the background, so earlier previews do not pile
  // up.
  objCol_->CopyTo(composed(), background());
  objCol_->DrawOBJS(composed(), selOBJS_, handles);
}

void DrawingEdit::ShowObject(vbdObject& o, bool handles) {
  objCol_->CopyTo(composed(), background());
  objCol_->DrawOBJ(composed(), o, handles);
  ShowComposed();
}

void DrawingEdit::ShowCreating(vbdObject& o, bool snapMarks, float X, float Y) {
  objCol_->CopyTo(composed(), background());
  objCol_->DrawOBJ(composed(), o, false);
  if (snapMarks) objCol_->DrawCircle(composed(), snapKeyX_, snapKeyY_, {X}, {Y});
  ShowComposed();
}

void DrawingEdit::ShowSnapMarks(float X, float Y) {
  objCol_->CopyTo(composed(), background());
  objCol_->DrawCircle(composed(), snapKeyX_, snapKeyY_, {X}, {Y});
  ShowComposed();
}

// ---- commit

void DrawingEdit::StartUndo() {
  // A new ring replaces any earlier one, and the drawing as it is becomes its first state.
  undo_ = std::make_unique<UndoRing>();
  Commit();
}

void DrawingEdit::Commit() {
  // Before StartUndo there is no ring, and commits do nothing.
  if (undo_) undo_->Push(*objCol_);
}

void DrawingEdit::DrawOver() {
  // The host's handler runs inside Shielded, so its failure does not end the tool's press.
  if (hooks_.drawOver) Shielded([&] { hooks_.drawOver(); });
}

void DrawingEdit::OpenLabel(vbdObject& o, float x, float y) {
  if (hooks_.openLabel) hooks_.openLabel(o, x, y);
}

}  // namespace tarnwick::drawing

#pragma once
// DrawingEdit: what the canvas's tools may do to the drawing they edit, and nothing more. It
// holds the drawing, the selection, the press point and the snap targets, shows the drawing
// through the canvas's three surfaces (the background without what is being edited, the
// composition, the view) and keeps an undo state when an edit is committed. The canvas owns it
// and hands it to every tool it makes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/editor/EditMode.h"
#include "drawing/editor/OrganicBuilders.h"
#include "drawing/model/DrawEnv.h"
#include "drawing/model/ShapeDict.h"
#include "drawing/model/vbdObjectCol.h"
#include "platform/canvas/Canvas.h"
#include "platform/regex.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RichTextBox.h"
#include "services/clsRegx.h"

namespace tarnwick::drawing {

class BondLabels;
class UndoRing;

// The canvas's settings that tools read, bound to the canvas's public fields so a host that sets
// one is heard at the next press.
struct EditSettings {
  const float& fontSize;       // labels drawn by the tools
  const bool& noSnap;          // presses and moves are not drawn to key points
  const int32_t& branchCount;  // branches of a new flow branch
  const int32_t& elecRad;      // electron grid dot size
  const int32_t& elecDiff;     // electron grid gap
};

// The press point after snapping to a key point, and where the pointer really was.
struct PressPoint {
  float x = 0, y = 0;
  float rawX = 0, rawY = 0;
};

// A key point a press or a line's end snaps to.
struct SnapPoint {
  float x = 0, y = 0;
};

// What a grab caught: hover feedback fills the corner, the press the rest.
struct GrabState {
  struct LineEnd {
    std::shared_ptr<vbdBaseLine> tLine;
    bool bStart = false;
  };
  std::vector<LineEnd> ends;
  std::u16string lineName;  // the flow-branch line a four-way press caught
  int32_t corner = 1;       // 1 top left, 2 top right, 3 bottom right, 4 bottom left
};

// The canvas's surfaces: the view, the background, the composition, the measuring surface, and
// the hidden box labels are built in.
struct EditSurfaces {
  platform::ui::PictureBox* dest = nullptr;
  platform::ui::PictureBox* clone = nullptr;
  platform::ui::PictureBox* temp = nullptr;
  platform::ui::PictureBox* ms = nullptr;
  platform::ui::RichTextBox* work = nullptr;
};

// What the canvas does for a tool: tell its host a shape was finished, open the label editor on
// a new label.
struct EditHooks {
  std::function<void()> drawOver;
  std::function<void(vbdObject& o, float x, float y)> openLabel;
};

class DrawingEdit {
 public:
  DrawingEdit(platform::Canvas& canvas, std::shared_ptr<DrawEnv> env, platform::RegexEngine& regex,
              EditSettings settings);
  ~DrawingEdit();
  DrawingEdit(const DrawingEdit&) = delete;
  DrawingEdit& operator=(const DrawingEdit&) = delete;
  void Attach(const EditSurfaces& surfaces, EditHooks hooks);

  // ---- the drawing
  vbdObjectCol& objects() { return *objCol_; }
  const vbdObjectCol& objects() const { return *objCol_; }
  const std::shared_ptr<ShapeDict>& dict() const { return objDict_; }
  clsRegx& regx() { return *regx_; }
  platform::Surface* measure() const { return surfaces_.ms ? &surfaces_.ms->surface() : nullptr; }
  const EditSettings& settings() const { return settings_; }
  // What the builders need to make labels at the canvas's font size.
  LabelMaker Labels() const;
  // The hydrogen counts of labels at bond ends, and the group tool's label.
  BondLabels& bonds() { return *bonds_; }

  // ---- the objects
  // A new empty object of shape number `shape`, added to the drawing as the only one selected.
  std::shared_ptr<vbdObject> AddNew(int32_t shape);
  void Add(const std::shared_ptr<vbdObject>& o);
  // Removes the object from the drawing and from the selection.
  void Remove(const std::shared_ptr<vbdObject>& o);
  // Moves every selected object.
  void MoveBy(float dx, float dy);
  // The drawing replaced by the one in a data string; nothing selected, no polyline open.
  void Replace(std::u16string_view data);

  // ---- the selection (element 0 is empty, as the drawing's lists are)
  const ObjList& selected() const { return selOBJS_; }
  // The first selected object; PlatformError when nothing is.
  std::shared_ptr<vbdObject> First() const;
  bool IsSelected(const vbdObject& o) const;
  // The object alone selected.
  void Select(const std::shared_ptr<vbdObject>& o);
  void Select(ObjList sel);
  // Adds the object to the selection or takes it out; an added one remembers where it was.
  void Toggle(const std::shared_ptr<vbdObject>& o);
  void Clear();
  // The selection without the objects no longer in the drawing.
  void Prune();

  // ---- the press, the snap targets and what is under way
  const PressPoint& press() const { return press_; }
  void SetPress(const PressPoint& p) { press_ = p; }
  // The press point moved (a bond started on a label's key point); the raw point stays.
  void MovePress(float x, float y) { press_.x = x, press_.y = y; }
  const std::vector<float>& snapX() const { return snapKeyX_; }
  const std::vector<float>& snapY() const { return snapKeyY_; }
  // The key points a press or a move snaps to: every object's, or those of the unselected ones.
  void RefreshSnapTargets(bool allObjects);
  // The first snap target within 4 pixels of (X, Y).
  std::optional<SnapPoint> SnapNear(float X, float Y) const;
  bool PolyOpen() const { return polyOpen_; }
  void SetPolyOpen(bool open) { polyOpen_ = open; }
  GrabState& grab() { return grab_; }
  const GrabState& grab() const { return grab_; }

  // ---- the preview
  platform::Surface& view() { return surfaces_.dest->surface(); }
  platform::Surface& background() { return surfaces_.clone->surface(); }
  platform::Surface& composed() { return surfaces_.temp->surface(); }
  const EditSurfaces& surfaces() const { return surfaces_; }
  void SetPointer(platform::ui::MousePointer p) { surfaces_.dest->SetMousePointer(p); }
  platform::ui::MousePointer ShownPointer() const { return surfaces_.dest->GetMousePointer(); }
  // The flagged objects left out of the background, which is drawn again.
  void RebuildBackground(const ObjList& flagged);
  void ShowBackground() { Present(*surfaces_.clone); }
  void ShowComposed() { Present(*surfaces_.temp); }
  // The view refreshed after drawing straight onto it.
  void RefreshView() { surfaces_.dest->Refresh(); }
  // The selection composed over the background, with or without its handles, not shown yet.
  void ComposeSelection(bool handles);
  void ShowSelection(bool handles) {
    ComposeSelection(handles);
    ShowComposed();
  }
  // One object composed over the background and shown.
  void ShowObject(vbdObject& o, bool handles);
  // An object being made over the background, with the snap marks around the pointer.
  void ShowCreating(vbdObject& o, bool snapMarks, float X, float Y);
  // Where a press at the pointer would snap to.
  void ShowSnapMarks(float X, float Y);

  // ---- commit
  // Starts the undo ring with the drawing as it is as the oldest state.
  void StartUndo();
  UndoRing* undo() { return undo_.get(); }
  // Keeps the drawing as the newest undo state (the ring skips one equal to the state shown).
  void Commit();

  // ---- what the canvas does for the tools
  void DrawOver();
  void OpenLabel(vbdObject& o, float x, float y);

 private:
  void Present(platform::ui::PictureBox& from);

  EditSettings settings_;
  std::unique_ptr<vbdObjectCol> objCol_;
  std::shared_ptr<ShapeDict> objDict_;
  std::unique_ptr<clsRegx> regx_;
  std::unique_ptr<BondLabels> bonds_;
  std::unique_ptr<UndoRing> undo_;
  EditSurfaces surfaces_;
  EditHooks hooks_;
  ObjList selOBJS_{nullptr};
  PressPoint press_;
  std::vector<float> snapKeyX_{0}, snapKeyY_{0};
  bool polyOpen_ = false;
  GrabState grab_;
};

}  // namespace tarnwick::drawing

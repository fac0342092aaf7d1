#pragma once
// chemDraw: the structure editor's canvas control. It owns a drawing, shows it through three
// surfaces of the canvas's size (PicClone: the drawing without what is being edited; picTemp:
// composition; picDest: what the user sees) and turns the pointer's presses, moves and releases
// on picDest into edits. Each press, move and release goes to the tool of the interaction mode
// (EditMode): the select tool, a grab, or the creation tool the host armed (ToolSet.h). The tools
// edit through the canvas's DrawingEdit, which holds the drawing, the selection and the preview.
// Hosts set its public fields, call its methods and answer its events DrawOver, RightClick and
// resizeMe.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/editor/CanvasState.h"
#include "drawing/editor/DrawingEdit.h"
#include "drawing/editor/EditMode.h"
#include "drawing/editor/EditorEnv.h"
#include "drawing/editor/ElecGrid.h"
#include "drawing/model/DrawEnv.h"
#include "drawing/model/ShapeDict.h"
#include "drawing/model/vbdObjectCol.h"
#include "platform/canvas/Canvas.h"
#include "platform/regex.h"
#include "platform/ui/Event.h"
#include "platform/ui/Form.h"
#include "platform/ui/UserControl.h"
#include "platform/ui/WindowSystem.h"
#include "services/clsRegx.h"

namespace tarnwick::forms {
class PlacedControls;
}

namespace tarnwick::drawing {

class ToolSet;

class chemDraw {
 public:
  static constexpr std::u16string_view kClassName = u"Quillon.chemDraw";
  static constexpr int32_t kGripSize = 17;
  // The narrowest the grip makes the control: the grip and the frame's margins.
  static constexpr int32_t kMinWidth = kGripSize + 8;

  chemDraw(platform::ui::UserControl& frame, EditorEnv env);
  ~chemDraw();
  chemDraw(const chemDraw&) = delete;
  chemDraw& operator=(const chemDraw&) = delete;

  // ---- public fields
  float grbFontSize = 10;
  bool bNotAotoAdSorb = false;
  int32_t lElecRad = 1;
  int32_t lElecDiff = 2;
  bool IsPasteEnabled = false;
  int32_t lFenzhiNum = 3;
  std::u16string sFenZhiDirect = u"LR";

  // ---- events
  platform::ui::Event<> DrawOver;
  platform::ui::Event<int16_t&, int16_t&, float&, float&> RightClick;  // Button, Shift, X, Y
  platform::ui::Event<> resizeMe;

  // ---- public methods
  // Arms the tool of drawShp (kArmed) or sets any other mode. An object still under creation is
  // finished first (an open polyline loses the segment that followed the pointer), or dropped
  // when it would be empty, so a tool change never leaves a half-made shape behind.
  void ChangeMsMode(EditMode ms);
  // The tool buttons' call: arms the tool that draws shape number `shape`.
  void ArmTool(int32_t shape);
  EditMode msMode() const;
  // The shape number the armed tool draws.
  int32_t drawShp() const;
  void RedrawAll();
  // Renders the whole drawing, cropped to what is drawn, onto the clipboard as a bitmap. Returns
  // false, having said so and left the clipboard alone, when nothing would be drawn.
  bool CopyPic2Clip();
  std::u16string GetDataString() const;
  // Replaces the drawing by the one in a data envelope. The envelope is read whole first: one
  // that does not read (PlatformError) leaves the drawing as it was. Afterwards nothing is
  // selected and the canvas is idle.
  void CreateObjByString(std::u16string_view sStr);
  // The group tool's label (CH3, OH, ...) and, with bRever, its reversed form for the left side.
  void SetAddString(const std::u16string& sStr, bool bRever);
  const std::u16string& AddStr() const;

  // ---- undo ring (six states) and the internal clip
  // Keeps the drawing as it is now as the newest state; every finished edit calls it. A drawing
  // equal to the state shown is not kept again, so presses that change nothing fill no slot.
  void CloneStart();
  // Runs a generator of a whole figure (atom diagram, condition sign, samples) and keeps its
  // result as one state. A generator that fails leaves the drawing as it was before it ran and
  // says so; false then.
  bool Generate(const std::function<void()>& body);
  void rec2Last();  // undo one step; nothing when no older state is kept
  void rec2Next();  // redo one step
  int32_t UndoPos() const;
  // Copies of the selection into the canvas's own clip (the system clipboard is not involved).
  void copyOBJS2Clip();
  // The clip's objects onto the canvas, moved by the press movement since the copy or (10, 10),
  // as the new selection.
  void pasteOBJS();
  void ClearClip();
  int32_t ClipCount() const { return static_cast<int32_t>(clip_.value.objects.size()); }
  // Removes the selected objects still in the drawing.
  void DeleteOBJS();
  // Selection commands. With nothing selected they change nothing.
  void SetShpArrowType(int32_t ArrowType);  // 1 none, 2 end, 3 start, 4 both
  void SetShpBorder(bool bHasBorder);
  // Stores the count for branches drawn later and rebuilds the selected flow branches with it.
  // A count below 2 cannot be laid out: refused (false), nothing changed.
  bool SetFenZhiNum(int32_t lNum);
  // Turns the selected flow branches to "LR" (left to right) or any other text (top to bottom).
  void SetFenZhiDirect(const std::u16string& sDirect);
  // 1 top, 2 middle, 3 bottom, 4 left, 5 centre, 6 right, to the first selected object. Keeps no
  // state: the next edit records it.
  void AlignOBJ(int32_t alignInfo);
  // Removes every object; keeps no state and leaves the undo ring as it is.
  void ClearAll();
  // The corner a diagonal pointer last showed over (1 top left, 2 top right, 3 bottom right,
  // 4 bottom left).
  int32_t HoverCorner() const { return edit_->grab().corner; }

  // ---- the in-place label editor (its own file)
  // Opens the editor on a label of an object, over the label.
  void dbClickZORVAKBB(vbdObject& tOBJ, const std::u16string& sBaseName);
  // Adds an empty label to the object and opens the editor on it at (X, Y).
  void ZORVAKBBDrawText(vbdObject& tOBJ, float X, float Y);
  // Ends an open label editor as a tool change does: typed text is stored as Enter stores it; a
  // new label left empty is dropped. The panel closes either way.
  void CloseLabelEditor();
  // Lowers (-1), raises (1) or clears (0) the selection of the editing box.
  void FormatSelection(int32_t direction);
  platform::ui::PictureBox& picFontSize() { return *label_.picFontSize; }
  platform::ui::ComboBox& cbFontSize() { return *label_.cbFontSize; }
  float EditFontSize() const { return label_.fontSize; }
  // The base size of what is typed or drawn next; every label of the selected text objects takes
  // it too, its lowered and raised characters at 0.9 of it. Kept within 1 to 200 points.
  void SetFontSize(float size);

  // ---- for hosts and tests that look inside
  bool Usable() const { return usable_; }
  // What the tools edit through: the drawing, the selection, the press point, the preview.
  DrawingEdit& edit() { return *edit_; }
  vbdObjectCol& objCol() { return edit_->objects(); }
  const ObjList& selOBJS() const { return edit_->selected(); }
  bool PolyDrawing() const { return edit_->PolyOpen(); }
  float downX() const { return edit_->press().x; }
  float downY() const { return edit_->press().y; }
  const std::vector<float>& snapKeyX() const { return edit_->snapX(); }
  const std::vector<float>& snapKeyY() const { return edit_->snapY(); }
  platform::ui::UserControl& frame() { return frame_; }
  platform::ui::PictureBox& picDest() { return *edit_->surfaces().dest; }
  platform::ui::PictureBox& picTemp() { return *edit_->surfaces().temp; }
  platform::ui::PictureBox& PicClone() { return *edit_->surfaces().clone; }
  platform::ui::PictureBox& imgResize() { return *grip_.imgResize; }
  platform::ui::Shape& Shape1() { return *grip_.Shape1; }
  platform::Surface* picMs() { return edit_->measure(); }
  platform::ui::RichTextBox* rShow() { return label_.rShow; }
  // The hidden work box that labels are built and measured in, so nothing the canvas does
  // touches what the teacher is typing in rShow.
  platform::ui::RichTextBox* rBase() { return label_.rBase; }
  // What the figure builders need to make objects of this drawing.
  const std::shared_ptr<ShapeDict>& objDict() const { return edit_->dict(); }
  clsRegx& regx() { return edit_->regx(); }
  // This canvas's own drawing settings (font family of its labels, screen resolution).
  DrawEnv& drawSettings() { return *env_.drawEnv; }
  // Seeds the names drawn for new shapes, so tests and scripts see the same names every run.
  void SeedNames(uint32_t seed) { edit_->dict()->Seed(seed); }

 private:
  // ---- pointer and key handlers of picDest: they take the pointer in picDest's pixels, and the
  // tools and the host's RightClick see it in the drawing's.
  void picDest_MouseDown(int16_t Button, int16_t Shift, float shownX, float shownY);
  void picDest_MouseMove(int16_t Button, int16_t Shift, float shownX, float shownY);
  void picDest_MouseUp(int16_t Button, int16_t Shift, float shownX, float shownY);
  // A coordinate of picDest in the drawing's pixels, whole as on a 96-dpi screen.
  float DrawingPixel(float shown) const;
  // A double-click at the last press point: a label opens in the editor, a bond takes its next form.
  void picDest_DblClick();
  // Keys on the canvas: Ctrl+C, Ctrl+V, Ctrl+Z, the arrows (nudge one pixel) and Delete.
  void picDest_KeyDown(int16_t KeyCode, int16_t Shift);
  // ---- handlers of the label editor's box and size list
  void rShow_Change();
  void rShow_KeyDown(int16_t KeyCode, int16_t Shift);
  void cbFontSize_Click();

  // One step back or forward through the undo ring, the drawing replaced by the kept state.
  void StepUndoRing(bool forward);
  // After the drawing was replaced or emptied: nothing stays selected or under creation (an armed
  // tool stays armed) and the canvas shows the new drawing.
  void DrawingReplaced();
  void Initialise();
  void Layout();
  void Terminate();

  // Ctrl+press: the object under the pointer joins the selection or leaves it.
  void ToggleSelected(float X, float Y);
  // Takes the label editor's parts from those the canvas's description made, and wires them.
  void WireLabelEditor(const forms::PlacedControls& parts);
  void ShowEditSize();
  // The label editor at a point of the drawing.
  void PlaceEditPanel(float drawingX, float drawingY);
  // The rich text of the editing box resized to editFontSize_, offsets kept.
  std::string ResizedRTF(const std::string& rtf, float size);

  // ---- size grip
  void Grip_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void Grip_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void Grip_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  int32_t PixelWidth() const;
  void SetPixelWidth(int32_t px);

  // Repaints the selection with its handles over the rest and keeps a state.
  void RepaintSelection(bool keepState);

  platform::ui::UserControl& frame_;
  EditorEnv env_;
  bool usable_ = false;  // the shared graphics start was acquired, and is released at the end
  std::unique_ptr<DrawingEdit> edit_;
  std::unique_ptr<ToolSet> tools_;
  LabelEditorParts label_;
  GripParts grip_;
  ClipState clip_;
  platform::ui::Subscriptions subs_;
};

// The electron grid's commands on a canvas's drawing.
inline void ChangeElecStr(chemDraw& cd, vbdObject& tOBJ, float clickX, float clickY) {
  ChangeElecStr(cd.edit(), tOBJ, clickX, clickY);
}
inline void reSizeElec(chemDraw& cd, float lRad, float lDiff) { reSizeElec(cd.edit(), lRad, lDiff); }

}  // namespace tarnwick::drawing

#pragma once
// chemDraw: the structure editor's canvas control. It owns a drawing, shows it through three
// surfaces of the canvas's size (PicClone: the drawing without what is being edited; picTemp:
// composition; picDest: what the user sees) and turns the pointer's presses, moves and releases
// on picDest into edits. Each press, move and release goes to the tool of the interaction mode
// (EditMode): the select tool, a grab, or the creation tool the host armed (Tool.h).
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

class GdipShare;
class UndoRing;

// What a canvas needs of the add-in: the window system, the canvas facility, the regular
// expressions, the shared graphics start and the drawing settings its labels read.
struct EditorEnv {
  platform::ui::WindowSystem& ws;
  platform::Canvas& canvas;
  platform::RegexEngine& regex;
  GdipShare& gdip;
  std::shared_ptr<DrawEnv> drawEnv;
  // Told the screen resolution and font family that every canvas sets when it is created.
  std::function<void(int32_t dpi, const std::u16string& fontName)> publishDrawSettings;
  // The code page of the labels' rich text.
  const platform::CodePage* codePage = nullptr;
};

// Shape numbers of the tools this canvas builds.
enum : int32_t {
  kShpText = 0,
  kShpLine = 1,
  kShpBenzeneFlat = 2,
  kShpPolyline = 3,
  kShpAlkyl = 4,
  kShpGroup = 5,
  kShpBenzeneUpright = 10,
  kShpPolymerLeft = 11,
  kShpPolymerRight = 12,
  kShpElecGrid = 16,
  kShpEllipse = 17,
  kShpRect = 18,
  kShpBracketLeft = 19,
  kShpBracketRight = 20
};

// The interaction under way on a canvas.
enum class EditMode : int32_t {
  kIdle,            // nothing under way (the last object may still show its handles)
  kPressing,        // the first press of an armed tool, within that press
  kResizing,        // a corner of the one selected object follows the pointer
  kArmed,           // a tool waits for its first press
  kDraggingEnd,     // caught line ends follow the pointer
  kBanding,         // a rubber band selects what it meets
  kSelected,        // a selection is shown; a drag moves it
  kDraggingBranch,  // a line of a flow branch follows the pointer
  kCreating,        // a shape follows the pointer until its finishing press
};
inline constexpr size_t kEditModeCount = static_cast<size_t>(EditMode::kCreating) + 1;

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
  EditMode msMode() const { return mode_; }
  // The shape number the armed tool draws.
  int32_t drawShp() const { return drawShp_; }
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
  const std::u16string& AddStr() const { return sAddStr_; }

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
  int32_t ClipCount() const { return static_cast<int32_t>(clip_.objects.size()); }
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
  int32_t HoverCorner() const { return hoverCorner_; }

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
  platform::ui::PictureBox& picFontSize() { return *picFontSize_; }
  platform::ui::ComboBox& cbFontSize() { return *cbFontSize_; }
  float EditFontSize() const { return editFontSize_; }
  // The base size of what is typed or drawn next; every label of the selected text objects takes
  // it too, its lowered and raised characters at 0.9 of it. Kept within 1 to 200 points.
  void SetFontSize(float size);

  // ---- for hosts and tests that look inside
  bool Usable() const { return usable_; }
  vbdObjectCol& objCol() { return *objCol_; }
  const ObjList& selOBJS() const { return selOBJS_; }
  bool PolyDrawing() const { return bPolyDrawing_; }
  float downX() const { return downX_; }
  float downY() const { return downY_; }
  const std::vector<float>& snapKeyX() const { return snapKeyX_; }
  const std::vector<float>& snapKeyY() const { return snapKeyY_; }
  platform::ui::UserControl& frame() { return frame_; }
  platform::ui::PictureBox& picDest() { return *picDest_; }
  platform::ui::PictureBox& picTemp() { return *picTemp_; }
  platform::ui::PictureBox& PicClone() { return *PicClone_; }
  platform::ui::PictureBox& imgResize() { return *imgResize_; }
  platform::ui::Shape& Shape1() { return *Shape1_; }
  platform::Surface* picMs() { return &picMs_->surface(); }
  platform::ui::RichTextBox* rShow() { return rShow_; }
  // The hidden work box that labels are built and measured in, so nothing the canvas does
  // touches what the teacher is typing in rShow.
  platform::ui::RichTextBox* rBase() { return rBase_; }
  // What the figure builders need to make objects of this drawing.
  const std::shared_ptr<ShapeDict>& objDict() const { return objDict_; }
  clsRegx& regx() { return *myRegx_; }
  // This canvas's own drawing settings (font family of its labels, screen resolution).
  DrawEnv& drawSettings() { return *env_.drawEnv; }
  // Seeds the names drawn for new shapes, so tests and scripts see the same names every run.
  void SeedNames(uint32_t seed) { objDict_->Seed(seed); }

 private:
  struct PointerEvent;
  class Tool;
  class SelectTool;
  class GrabTool;
  class EndGrab;
  class CornerGrab;
  class BranchGrab;
  class CreateTool;
  class BoxTool;
  class NoShapeTool;
  class LineTool;
  class PolylineTool;
  class RectTool;
  class EllipseTool;
  class BranchTool;
  class ElecGridTool;
  class TextTool;
  class RingTool;
  class PolymerLeftTool;
  class PolymerRightTool;
  class BracketTool;
  class AlkylTool;
  class GroupTool;

  // ---- pointer and key handlers of picDest
  void picDest_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void picDest_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void picDest_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  // A double-click at the last press point: a label opens in the editor, a bond takes its next form.
  void picDest_DblClick();
  // Keys on the canvas: Ctrl+C, Ctrl+V, Ctrl+Z, the arrows (nudge one pixel) and Delete.
  void picDest_KeyDown(int16_t KeyCode, int16_t Shift);
  // ---- handlers of the label editor's box and size list
  void rShow_Change();
  void rShow_KeyDown(int16_t KeyCode, int16_t Shift);
  void cbFontSize_Click();

  // ---- the tools
  void MakeTools();
  // The creation tools, by the shape number they draw (their own files).
  void AddCreateTools();
  void AddOrganicTools();
  template <class T, class... Args>
  T& Keep(Args&&... args);
  void SetMode(EditMode mode) { mode_ = mode; }
  Tool& CurrentTool() const { return *modeTools_[static_cast<size_t>(mode_)]; }
  EditMode mode_ = EditMode::kIdle;
  int32_t drawShp_ = 0;
  std::vector<std::unique_ptr<Tool>> tools_;
  // The tool of each mode; the three creation modes share the armed tool.
  std::array<Tool*, kEditModeCount> modeTools_{};
  std::map<int32_t, CreateTool*> createTools_;
  CreateTool* noShape_ = nullptr;  // armed for a shape number no tool draws

  // One step back or forward through the undo ring, the drawing replaced by the kept state.
  void StepUndoRing(bool forward);
  void Initialise();
  void Layout();
  void Terminate();

  // ---- the three redraw steps
  void RebuildBackground(const ObjList& flagged);
  void Present(platform::ui::PictureBox& from);
  void ComposeSelection(bool handles);
  // One object composed over the background and shown.
  void ShowObject(vbdObject& o, bool handles);

  // ---- what the tools share
  void ToggleSelected(float X, float Y);
  void RefreshSnapTargets(bool allObjects);
  // The host hears that a shape was finished; what it does then is its own affair.
  void RaiseDrawOver();
  // ---- the organic tools' label work (their own file)
  static bool IsLabelName(std::u16string_view name);
  // The label of that name in the drawing's dictionary; null for none or no label.
  static std::shared_ptr<vbdBaseText> LabelIn(const ShapeDict& dict, std::u16string_view name);
  void MoveAddString(vbdObject& tOBJ, float x0, float y0, float X, float Y);
  // The label under a press, even where another bond already starts on it; "" for none.
  std::u16string LabelUnder(float X, float Y, std::u16string_view notInObjName) const;
  // A bond started on a label starts at one of the label's four key points (left and right
  // middle, top and bottom): the one nearest (towardX, towardY), or with `axis` set the nearer of
  // the two on that axis (0 across, 1 up and down). The press point follows. False, changing
  // nothing, for anything but a label.
  bool StartAtLabelKeyPoint(std::u16string_view labelName, float towardX, float towardY, int32_t axis = -1);
  // A label alone in a text-tool object: its hydrogen count is the teacher's, never rewritten.
  bool TypedLabel(const vbdBaseText& label) const;
  // Watches one bond: its order and start label keep the hydrogen counts of its labels right.
  void WatchLine(const std::shared_ptr<vbdBaseLine>& line);
  void OnLineTypeChange(int32_t ltFrom, int32_t ltTo);
  void OnSetStartText(const std::u16string& sTextName);
  // Rewrites a carbon or nitrogen label's hydrogen count; returns the width it gained.
  float AdjustLabelH(const std::shared_ptr<vbdBaseText>& label, int32_t lChange);
  // The label's rich text with its text turned into next, only the characters that differ
  // replaced: its size, font, weight and colour stay, a new count is lowered as counts are.
  std::string RewriteHydrogens(const vbdBaseText& label, const std::u16string& next);
  // A label grew by w pixels: the rest of its object (a chain of bonds and labels) moves so that
  // nothing overlaps or comes apart, and the background is drawn again.
  void ShiftForWidth(const vbdBaseText& label, float w);
  // Takes the label editor's parts from those the canvas's description made, and wires them.
  void WireLabelEditor(const forms::PlacedControls& parts);
  void ShowEditSize();
  void PlaceEditPanel(float x, float y);
  // The rich text of the editing box resized to editFontSize_, offsets kept.
  std::string ResizedRTF(const std::string& rtf, float size);
  // The selected objects' places scaled about their top left by `size` over the first selected
  // label's size; nothing moves without such a label.
  void ScaleSelectionPlaces(float size);

  // Ends an open creation for a tool change or a new drawing: completes what can stand alone.
  void FinishOpenCreation();
  std::shared_ptr<vbdObject> First() const;
  bool IsSelected(const vbdObject& o) const;

  // ---- size grip
  void Grip_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void Grip_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void Grip_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  int32_t PixelWidth() const;
  void SetPixelWidth(int32_t px);

  platform::ui::UserControl& frame_;
  EditorEnv env_;
  platform::ui::Form& form_;
  bool usable_ = false;
  bool counted_ = false;

  platform::ui::PictureBox* picDest_ = nullptr;
  platform::ui::PictureBox* PicClone_ = nullptr;
  platform::ui::PictureBox* picTemp_ = nullptr;
  platform::ui::PictureBox* imgResize_ = nullptr;
  platform::ui::Shape* Shape1_ = nullptr;
  platform::ui::PictureBox* picMs_ = nullptr;
  platform::ui::RichTextBox* rShow_ = nullptr;

  std::unique_ptr<vbdObjectCol> objCol_;
  std::shared_ptr<ShapeDict> objDict_;
  std::unique_ptr<clsRegx> myRegx_;
  ObjList selOBJS_{nullptr};
  float downX_ = 0, downY_ = 0;
  float rawX_ = 0, rawY_ = 0;  // the last press before snapping
  std::vector<float> snapKeyX_{0}, snapKeyY_{0};
  bool bPolyDrawing_ = false;
  std::u16string sAddStr_;
  std::string sAddRTF_, sAddRTFRev_;
  std::shared_ptr<vbdBaseLine> LineEvent_;
  platform::ui::PictureBox* picFontSize_ = nullptr;
  platform::ui::ComboBox* cbFontSize_ = nullptr;
  platform::ui::RichTextBox* rBase_ = nullptr;
  float editFontSize_ = 10;
  bool bNewText_ = false;
  bool inChange_ = false;
  std::u16string editName_;      // the label in the editor
  float editX_ = 0, editY_ = 0;  // where the editor's panel lies

  int32_t gripStartW_ = 0;
  platform::ui::PixelPoint gripStartPt_{0, 0};
  double gripScale_ = 1;
  bool bGripping_ = false;
  // The selection without the objects no longer in the drawing (undo, a load or a clear
  // replaced them).
  void PruneSelection();
  // ---- grabs (line ends, corners, branch lines): hover feedback sets the pointer, the press
  // reads it.
  void HoverPass(float X, float Y);
  // True when the pointer shown made the press a grab (the mode is then one of the drags).
  bool PressGrab(float X, float Y);
  struct LineEndGrab {
    std::shared_ptr<vbdBaseLine> tLine;
    bool bStart = false;
  };
  std::vector<LineEndGrab> grabEnds_;
  std::u16string grabLineName_;  // the flow-branch line a four-way press caught
  int32_t hoverCorner_ = 1;
  // Repaints the selection with its handles over the rest and keeps a state.
  void RepaintSelection(bool keepState);

  std::unique_ptr<UndoRing> undo_;
  // The internal clip: the objects copied, as values; a paste builds them anew.
  DrawingValue clip_;
  int32_t copyX_ = 0, copyY_ = 0;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::drawing

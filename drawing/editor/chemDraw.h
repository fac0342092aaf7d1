#pragma once
// chemDraw: the structure editor's canvas control. It owns a drawing, shows it through three
// surfaces of the canvas's size (PicClone: the drawing without what is being edited; picTemp:
// composition; picDest: what the user sees) and turns the pointer's presses, moves and releases
// on picDest into edits, routed by the interaction mode msMode:
//   0 idle, 1 pressed with a tool, 4 tool armed, 7 rubber band, 8 selection shown / moving,
//   10 creating (click, move, click).
// Hosts set its public fields, call its methods and answer its events DrawOver, RightClick and
// resizeMe.
#include <cstdint>
#include <functional>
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

namespace tarnwick::drawing {

class GdipShare;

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
};

// Shape numbers of the tools this canvas builds.
enum : int32_t { kShpText = 0, kShpLine = 1, kShpPolyline = 3, kShpEllipse = 17, kShpRect = 18 };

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
  int32_t msMode = 0;
  float grbFontSize = 10;
  int32_t drawShp = 0;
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
  // Arms a tool (4) or sets any other mode. An object still under creation is finished first
  // (an open polyline loses the segment that followed the pointer), or dropped when it would be
  // empty, so a tool change never leaves a half-made shape behind.
  void ChangeMsMode(int32_t ms);
  void RedrawAll();
  // Renders the whole drawing, cropped to what is drawn, onto the clipboard as a bitmap. Returns
  // false, having said so and left the clipboard alone, when nothing would be drawn.
  bool CopyPic2Clip();
  std::u16string GetDataString() const;
  // Replaces the drawing by the one in a data envelope. The envelope is read whole first: one
  // that does not read (PlatformError) leaves the drawing as it was. Afterwards nothing is
  // selected and the canvas is idle.
  void CreateObjByString(std::u16string_view sStr);

  // ---- pointer handlers of picDest (public so a host's script and tests drive them directly)
  void picDest_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void picDest_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void picDest_MouseUp(int16_t Button, int16_t Shift, float X, float Y);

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
  // What the figure builders need to make objects of this drawing.
  const std::shared_ptr<ShapeDict>& objDict() const { return objDict_; }
  clsRegx& regx() { return *myRegx_; }
  // This canvas's own drawing settings (font family of its labels, screen resolution).
  DrawEnv& drawSettings() { return *env_.drawEnv; }
  // Seeds the names drawn for new shapes, so tests and scripts see the same names every run.
  void SeedNames(uint32_t seed) { objDict_->Seed(seed); }

 private:
  void Initialise();
  void Layout();
  void Terminate();

  // Runs a handler so that no failure of any kind leaves it for the host.
  template <class Body>
  void Guarded(Body&& body);

  // ---- the three redraw steps
  void RebuildBackground(const ObjList& flagged);
  void Present(platform::ui::PictureBox& from);
  void ComposeSelection(bool handles);

  // ---- press
  void PressSelect(float X, float Y);
  void PressInSelection(float X, float Y);
  void ToggleSelected(float X, float Y);
  void PressCreate(float px, float py);
  // halted: the handler stops (a line of no length was removed).
  void PressFinish(int16_t Button, float X, float Y, bool& halted);
  void RefreshSnapTargets(bool allObjects);
  // ---- move
  void MoveCreate(int16_t Shift, float X, float Y);
  void MoveBand(float X, float Y);
  void MoveSelection(float X, float Y);
  // ---- release
  void ReleaseSelection();
  void SnapSingle(vbdObject& o);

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
  std::vector<float> snapKeyX_{0}, snapKeyY_{0};
  std::vector<float> moveKeyX_{0}, moveKeyY_{0};
  bool bPolyDrawing_ = false;

  int32_t gripStartW_ = 0;
  platform::ui::PixelPoint gripStartPt_{0, 0};
  double gripScale_ = 1;
  bool bGripping_ = false;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::drawing

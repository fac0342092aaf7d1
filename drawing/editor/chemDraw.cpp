#include "drawing/editor/chemDraw.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/editor/ElecGrid.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/GdipShare.h"
#include "drawing/editor/ShapeBuilders.h"
#include "drawing/editor/Shielded.h"
#include "drawing/editor/UndoRing.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "drawing/model/mDraw.h"
#include "drawing/model/mGdip.h"
#include "platform/clipboard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Input.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr std::u16string_view kMsgTitle = u"温馨提示";
constexpr std::u16string_view kEmptyCanvas = u"绘图区没有任何内容！";
constexpr std::u16string_view kGdipFailed = u"GDI+ 初始化错误，绘图区无法使用。请关闭此窗口。";
constexpr std::u16string_view kGdipTitle = u"初始化错误";
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kFrameGrey = 0xC0C0C0;
// Room around the drawing's key points for what is drawn beyond them: arrowheads, the second
// line of a double bond, the pen's width.
constexpr int32_t kRenderMargin = 16;

// A host's answer to an event is its own affair: whatever it throws stays out of the canvas.
template <class Event, class... Args>
void CallHost(const Event& event, Args&... args) {
  if (!event) return;
  try {
    event(args...);
  } catch (...) {
  }
}

bool Within(float ax, float ay, float bx, float by) {
  const float dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy <= 16;
}

}  // namespace

chemDraw::chemDraw(ui::UserControl& frame, EditorEnv env)
    : frame_(frame), env_(std::move(env)), form_(frame.ParentForm()) {
  Initialise();
}

chemDraw::~chemDraw() { Terminate(); }

void chemDraw::Initialise() {
  usable_ = env_.gdip.Acquire();
  counted_ = usable_;
  if (!usable_) ResumeNext([&] { env_.ws.dialogs().MsgBox(kGdipFailed, ui::kMbCritical, kGdipTitle); });

  const int32_t dpi = env_.canvas.ScreenDpi();
  // Each canvas measures and draws its labels with settings of its own, so one dialog's font
  // never reaches another's labels.
  env_.drawEnv = std::make_shared<DrawEnv>();
  env_.drawEnv->lScreenDpi = dpi;
  env_.drawEnv->sDrawFontName = u"宋体";
  env_.drawEnv->canvas = &env_.canvas;
  env_.drawEnv->codePage = env_.codePage;
  if (env_.publishDrawSettings) env_.publishDrawSettings(dpi, u"宋体");

  objCol_ = std::make_unique<vbdObjectCol>(&env_.canvas);
  objDict_ = std::make_shared<ShapeDict>(env_.drawEnv);
  myRegx_ = std::make_unique<clsRegx>(env_.regex);

  frame_.SetScaleMode(ui::ScaleMode::kPixels);
  frame_.SetBackColor(kWhite);
  Shape1_ = &form_.AddShape(u"Shape1", &frame_);
  Shape1_->SetBorderColor(kFrameGrey);
  const auto buffer = [&](std::u16string_view name, bool visible) {
    ui::PictureBox& p = form_.AddPictureBox(name, &frame_);
    p.SetScaleMode(ui::ScaleMode::kPixels);
    p.SetAutoRedraw(true);
    p.SetBorderStyle(ui::BorderStyle::kNone);
    p.SetBackColor(kWhite);
    p.SetVisible(visible);
    return &p;
  };
  PicClone_ = buffer(u"PicClone", false);
  picTemp_ = buffer(u"picTemp", false);
  picMs_ = buffer(u"picMs", false);
  picMs_->Move(0, 0, 64, 64);
  picMs_->SetFont(platform::Font{u"宋体", 12});
  picDest_ = buffer(u"picDest", true);
  BuildLabelEditor();
  imgResize_ = buffer(u"imgResize", true);
  imgResize_->SetMousePointer(ui::MousePointer::kSizeNWSE);
  imgResize_->Move(0, 0, kGripSize, kGripSize);
  {
    // The grip: three diagonal ridges in the lower right corner.
    platform::Surface& s = imgResize_->surface();
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t o = 4 + k * 4;
      s.Line(kGripSize - 2, o, o, kGripSize - 2, 0x808080);
      s.Line(kGripSize - 2, o + 1, o + 1, kGripSize - 2, 0xFFFFFF);
    }
  }

  using Mouse = void (chemDraw::*)(int16_t, int16_t, float, float);
  const auto mouse = [&](platform::ui::Event<int16_t, int16_t, float, float>& event, Mouse handler) {
    subs_ += event.Subscribe(
        [this, handler](int16_t b, int16_t s, float x, float y) { (this->*handler)(b, s, x, y); });
  };
  mouse(picDest_->events.MouseDown, &chemDraw::picDest_MouseDown);
  mouse(picDest_->events.MouseMove, &chemDraw::picDest_MouseMove);
  mouse(picDest_->events.MouseUp, &chemDraw::picDest_MouseUp);
  subs_ += picDest_->events.DblClick.Subscribe([this] { picDest_DblClick(); });
  mouse(imgResize_->events.MouseDown, &chemDraw::Grip_MouseDown);
  mouse(imgResize_->events.MouseMove, &chemDraw::Grip_MouseMove);
  mouse(imgResize_->events.MouseUp, &chemDraw::Grip_MouseUp);
  subs_ += picDest_->events.KeyDown.Subscribe([this](int16_t& k, int16_t& s) { picDest_KeyDown(k, s); });
  subs_ += frame_.events.Resize.Subscribe([this] {
    if (!bGripping_) Shielded([&] { Layout(); });
  });
  // The drawing as the control's state, for a host that reads it by name.
  subs_ += frame_.WriteProperties.Subscribe(
      [this](ui::PropertyBag& bag) { bag.WriteProperty(u"PicData", GetDataString()); });

  Layout();
  RedrawAll();
  // The empty canvas is the oldest state, so the first edit can be undone.
  undo_ = std::make_unique<UndoRing>();
  CloneStart();
}

void chemDraw::Terminate() {
  subs_.Clear();
  if (counted_) env_.gdip.Release();
  counted_ = false;
}

void chemDraw::Layout() {
  const int32_t a = ToInt32(frame_.ScaleWidth()) - 4;
  const int32_t b = ToInt32(frame_.ScaleHeight()) - 4;
  Shape1_->Move(0, 0, a + 2, b + 2);
  picDest_->Move(1, 1, a, b);
  imgResize_->Move(a - kGripSize, b - kGripSize);
  PicClone_->Move(1, 1, a, b);
  picTemp_->Move(1, 1, a, b);
}

// ---- the redraw steps

void chemDraw::RebuildBackground(const ObjList& flagged) {
  for (size_t i = 1; i < flagged.size(); ++i) {
    if (flagged[i]) flagged[i]->bNotDraw = true;
  }
  objCol_->RedrawAll(PicClone_->surface());
}

void chemDraw::Present(ui::PictureBox& from) {
  objCol_->CopyTo(picDest_->surface(), from.surface());
  picDest_->Refresh();
}

void chemDraw::ComposeSelection(bool handles) {
  objCol_->CopyTo(picTemp_->surface(), PicClone_->surface());
  objCol_->DrawOBJS(picTemp_->surface(), selOBJS_, handles);
}

std::shared_ptr<vbdObject> chemDraw::First() const {
  if (selOBJS_.size() < 2 || !selOBJS_[1]) throw PlatformError(kErrObjectNotSet, "Nothing is selected");
  return selOBJS_[1];
}

bool chemDraw::IsSelected(const vbdObject& o) const {
  for (size_t i = 1; i < selOBJS_.size(); ++i) {
    if (selOBJS_[i] && selOBJS_[i]->mName == o.mName) return true;
  }
  return false;
}

void chemDraw::RefreshSnapTargets(bool allObjects) {
  const ObjList none(1);
  const ObjList& left_out = allObjects ? none : selOBJS_;
  snapKeyX_ = objCol_->AllKeyX(left_out, allObjects);
  snapKeyY_ = objCol_->AllKeyY(left_out, allObjects);
}

// ---- public methods

void chemDraw::ChangeMsMode(int32_t ms) {
  ResumeNext([&] { CloseLabelEditor(); });
  if (msMode == 1 || msMode == 10) FinishOpenCreation();
  msMode = ms;
  if (ms == 4) objCol_->RedrawAll(PicClone_->surface());
  RefreshSnapTargets(true);
}

void chemDraw::FinishOpenCreation() {
  const std::shared_ptr<vbdObject> o = selOBJS_.size() > 1 ? selOBJS_[1] : nullptr;
  const bool open = bPolyDrawing_;
  bPolyDrawing_ = false;
  if (!o || !objCol_->GetObjByName(o->mName)) return;
  if (open && o->LineCount() >= 1) o->DelByName(o->LineObjFromIndex(o->LineCount())->mName);
  if (o->shpType == kShpLine && o->LineCount() >= 1) {
    const auto l = o->LineObjFromIndex(1);
    if (l->mStartX() == l->mEndx() && l->mStartY() == l->mEndY()) o->DelByName(l->mName);
  }
  if (o->LineCount() + o->TextCount() + o->ArcCount() == 0) {
    objCol_->DelObject(o);
    selOBJS_.assign(1, nullptr);
  } else {
    o->CreateOBJ();
  }
  RebuildBackground(ObjList(1));
  Present(*PicClone_);
}

void chemDraw::RedrawAll() {
  objCol_->RedrawAll(picDest_->surface());
  picDest_->Refresh();
}

std::u16string chemDraw::GetDataString() const { return objCol_->GetPicDataString(); }

void chemDraw::CreateObjByString(std::u16string_view sStr) {
  const std::optional<std::u16string> data = ExtractPicData(sStr);
  if (!data) throw PlatformError(kErrInvalidArgument, "The text holds no drawing envelope");
  objCol_->LoadPicDataString(*data, objDict_, picMs());
  selOBJS_.assign(1, nullptr);
  bPolyDrawing_ = false;
  msMode = 0;
  RedrawAll();
  RefreshSnapTargets(true);
  // A loaded drawing is a state undo returns to.
  CloneStart();
}

bool chemDraw::CopyPic2Clip() {
  const auto empty = [&] {
    env_.ws.dialogs().MsgBox(kEmptyCanvas, ui::kMbInformation, kMsgTitle);
    return false;
  };
  if (objCol_->objCount() < 1) return empty();

  // The render holds the canvas and every object beyond it, so the picture shows the whole
  // drawing whatever was dragged off the visible part.
  const ObjList all = objCol_->GetAllOBJ();
  double minX = 0, minY = 0;
  double maxX = picDest_->surface().Width(), maxY = picDest_->surface().Height();
  for (size_t i = 1; i < all.size(); ++i) {
    const std::vector<float> kx = all[i]->KeyX(), ky = all[i]->KeyY();
    for (size_t k = 1; k < kx.size() && k < ky.size(); ++k) {
      const double x = static_cast<double>(all[i]->gX) + kx[k], y = static_cast<double>(all[i]->gY) + ky[k];
      minX = std::min(minX, x - kRenderMargin);
      minY = std::min(minY, y - kRenderMargin);
      maxX = std::max(maxX, x + kRenderMargin);
      maxY = std::max(maxY, y + kRenderMargin);
    }
  }
  // A drawing spread wider than any page is not rendered whole: the picture would be useless.
  constexpr double kMaxRender = 8192;
  const int32_t offX = ToInt32(std::floor(std::max(minX, -kMaxRender)));
  const int32_t offY = ToInt32(std::floor(std::max(minY, -kMaxRender)));
  const int32_t w = ToInt32(std::ceil(std::min(maxX, kMaxRender))) - offX;
  const int32_t h = ToInt32(std::ceil(std::min(maxY, kMaxRender))) - offY;
  auto render = env_.canvas.CreateSurface(w, h);
  {
    // Shift every object into the render and back exactly.
    std::vector<std::pair<float, float>> origins;
    origins.reserve(all.size());
    for (size_t i = 1; i < all.size(); ++i) {
      origins.emplace_back(all[i]->gX, all[i]->gY);
      all[i]->MoveTo(static_cast<float>(all[i]->gX - offX), static_cast<float>(all[i]->gY - offY));
    }
    struct Restore {
      const ObjList& all;
      const std::vector<std::pair<float, float>>& origins;
      ~Restore() {
        for (size_t i = 1; i < all.size(); ++i) all[i]->MoveTo(origins[i - 1].first, origins[i - 1].second);
      }
    } restore{all, origins};
    objCol_->RedrawAll(*render);
  }

  const platform::RectI b = GetDrawnBounds(*render, w, h, kWhite);
  // Objects that draw nothing leave the bounds inverted: nothing to send.
  if (b.right <= b.left || b.bottom <= b.top) return empty();
  const int32_t cw = b.right - b.left, ch = b.bottom - b.top;
  platform::Image image(cw, ch);
  const platform::RectI inside{std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, w),
                               std::min(b.bottom, h)};
  if (inside.right > inside.left && inside.bottom > inside.top) {
    const platform::Image part = render->GetPixels(inside);
    for (int32_t y = 0; y < part.height; ++y) {
      std::copy_n(&part.pixels[static_cast<size_t>(y) * part.width], part.width,
                  &image.At(inside.left - b.left, y + inside.top - b.top));
    }
  }
  platform::Clipboard& clip = env_.ws.clipboard();
  clip.Clear();
  clip.SetImage(platform::ClipFormat::kBitmap, {env_.canvas.EncodePngFast(image), cw, ch});
  return true;
}

// ---- press

void chemDraw::picDest_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  if (!usable_) return;
  Shielded([&] {
    if (Button == ui::kRightButton && !bPolyDrawing_ && (msMode == 0 || msMode == 8)) {
      downX_ = X;
      downY_ = Y;
      int16_t b = Button, s = Shift;
      float x = X, y = Y;
      CallHost(RightClick, b, s, x, y);
      return;
    }
    if (Shift == ui::kCtrlMask) {
      ToggleSelected(X, Y);
      return;
    }
    if (Button == ui::kRightButton && !bPolyDrawing_) {
      downX_ = X;
      downY_ = Y;
      return;
    }
    downX_ = X;
    downY_ = Y;
    rawX_ = X;
    rawY_ = Y;
    if (!bNotAotoAdSorb) {
      for (size_t i = 1; i < snapKeyX_.size() && i < snapKeyY_.size(); ++i) {
        if (Within(snapKeyX_[i], snapKeyY_[i], X, Y)) {
          downX_ = snapKeyX_[i];
          downY_ = snapKeyY_[i];
          break;
        }
      }
    }
    if (msMode == 4) msMode = 1;
    if (msMode != 1 && msMode != 10 && PressGrab(X, Y)) return;
    bool stop = false;
    switch (msMode) {
      case 0:
        stop = !ResumeNext([&] { PressSelect(X, Y); }) || msMode == 7;
        break;
      case 8:
        stop = !ResumeNext([&] { PressInSelection(X, Y); }) || msMode == 7;
        break;
      case 1:
        ResumeNext([&] { PressCreate(downX_, downY_); });
        break;
      case 10: {
        bool halted = false;
        ResumeNext([&] { PressFinish(Button, X, Y, halted); });
        stop = halted;
        if (!halted && msMode != 10) ResumeNext([&] { CloneStart(); });
        break;
      }
      default:
        break;
    }
    if (!stop) RefreshSnapTargets(false);
  });
}

void chemDraw::ToggleSelected(float X, float Y) {
  const ObjList hit = objCol_->GetObjByPt(X, Y);
  if (hit.size() < 2) return;
  const auto it = std::find_if(selOBJS_.begin() + 1, selOBJS_.end(),
                               [&](const auto& o) { return o && o->mName == hit[1]->mName; });
  if (it != selOBJS_.end()) {
    selOBJS_.erase(it);
  } else {
    selOBJS_.push_back(hit[1]);
    hit[1]->orggX = hit[1]->gX;
    hit[1]->orggY = hit[1]->gY;
  }
  RebuildBackground(selOBJS_);
  ComposeSelection(true);
  Present(*picTemp_);
}

void chemDraw::PressSelect(float X, float Y) {
  const ObjList hit = objCol_->GetObjByPt(X, Y);
  if (hit.size() < 2) {
    msMode = 7;
    selOBJS_.assign(1, nullptr);
    RebuildBackground(ObjList(1));
    Present(*PicClone_);
    return;
  }
  msMode = 8;
  selOBJS_ = {nullptr, hit[1]};
  hit[1]->orggX = hit[1]->gX;
  hit[1]->orggY = hit[1]->gY;
  RebuildBackground(selOBJS_);
}

void chemDraw::PressInSelection(float X, float Y) {
  const ObjList hit = objCol_->GetObjByPt(X, Y);
  if (hit.size() < 2) {
    selOBJS_.assign(1, nullptr);
    msMode = 7;
    RebuildBackground(ObjList(1));
    Present(*PicClone_);
    return;
  }
  if (!IsSelected(*hit[1])) selOBJS_ = {nullptr, hit[1]};
  for (size_t i = 1; i < selOBJS_.size(); ++i) {
    selOBJS_[i]->orggX = selOBJS_[i]->gX;
    selOBJS_[i]->orggY = selOBJS_[i]->gY;
  }
  RebuildBackground(selOBJS_);
  ComposeSelection(true);
  Present(*picTemp_);
}

void chemDraw::PressCreate(float px, float py) {
  const bool built = drawShp == kShpText || drawShp == kShpLine || drawShp == kShpPolyline ||
                     drawShp == kShpEllipse || drawShp == kShpRect || drawShp == kShpBenzeneFlat ||
                     drawShp == kShpBenzeneUpright || drawShp == kShpAlkyl || drawShp == kShpGroup ||
                     drawShp == kShpPolymerLeft || drawShp == kShpPolymerRight ||
                     drawShp == kShpBracketLeft || drawShp == kShpBracketRight || drawShp == kShpBranchLR ||
                     drawShp == kShpBranchTB || drawShp == kShpElecGrid;
  if (!built) {
    // The tools of the later editor issues make nothing yet.
    msMode = 0;
    return;
  }
  if (!bPolyDrawing_) {
    auto o = std::make_shared<vbdObject>();
    o->AttachDict(objDict_);
    objCol_->AddObject(o);
    selOBJS_ = {nullptr, o};
    o->shpType = drawShp;
  }
  msMode = 10;
  vbdObject& o = *First();
  switch (drawShp) {
    case kShpLine:
      o.AddLine(px, py, px, py);
      break;
    case kShpPolyline:
      bPolyDrawing_ = true;
      o.AddLine(px, py, px, py);
      break;
    case kShpEllipse:
      o.addArc(px, py, 20, 20, 0, 360, picMs());
      SaveOrgPos(o);
      break;
    case kShpRect:
      CreateRect(o, px, py, px + 10, py + 10);
      o.CreateOBJ();
      SaveOrgPos(o);
      break;
    case kShpBranchLR:
    case kShpBranchTB: {
      const float d = drawShp == kShpBranchLR ? 6.f : 10.f;
      CreateFenZhiShp(o, px, py, px + d, py + d, lFenzhiNum, drawShp == kShpBranchLR ? u"LR" : u"TB");
      o.CreateOBJ();
      SaveOrgPos(o);
      break;
    }
    default:
      PressCreateOrganic(o, px, py);
      break;
  }
}

void chemDraw::PressFinish(int16_t Button, float X, float Y, bool& halted) {
  const bool poly = drawShp == kShpPolyline;
  if ((Button == ui::kLeftButton && !poly) || (Button == ui::kRightButton && poly)) {
    CallHost(DrawOver);
  }
  const std::shared_ptr<vbdObject> o = First();
  switch (drawShp) {
    case kShpLine: {
      const auto line = o->LineObjFromIndex(1);
      for (size_t i = 1; i < snapKeyX_.size() && i < snapKeyY_.size(); ++i) {
        if (Within(snapKeyX_[i], snapKeyY_[i], X, Y)) {
          line->set_mEndx(snapKeyX_[i]);
          line->set_mEndY(snapKeyY_[i]);
          break;
        }
      }
      msMode = 0;
      if (line->mEndx() == line->mStartX() && line->mEndY() == line->mStartY()) {
        objCol_->DelObject(o);
        selOBJS_.assign(1, nullptr);
        halted = true;
        return;
      }
      o->CreateOBJ();
      objCol_->CopyTo(picTemp_->surface(), PicClone_->surface());
      objCol_->DrawOBJ(picTemp_->surface(), *o, true);
      Present(*picTemp_);
      return;
    }
    case kShpPolyline: {
      const auto last = o->LineObjFromIndex(o->LineCount());
      if (Button == ui::kLeftButton) {
        o->AddLine(last->mEndx(), last->mEndY(), last->mEndx(), last->mEndY());
        return;
      }
      if (Button != ui::kRightButton) return;
      o->DelByName(last->mName);
      msMode = 0;
      bPolyDrawing_ = false;
      if (o->LineCount() == 0) {
        // A polyline ended at its first press has nothing to keep.
        objCol_->DelObject(o);
        selOBJS_.assign(1, nullptr);
        Present(*PicClone_);
        return;
      }
      o->LineObjFromIndex(o->LineCount())->arrowEnd = false;
      o->CreateOBJ();
      objCol_->CopyTo(picTemp_->surface(), PicClone_->surface());
      objCol_->DrawOBJ(picTemp_->surface(), *o, true);
      Present(*picTemp_);
      return;
    }
    case kShpEllipse:
    case kShpRect:
    case kShpBenzeneFlat:
    case kShpBenzeneUpright:
    case kShpAlkyl:
    case kShpGroup:
    case kShpPolymerLeft:
    case kShpPolymerRight:
    case kShpBracketLeft:
    case kShpBracketRight:
    case kShpBranchLR:
    case kShpBranchTB:
    case kShpElecGrid:
      o->CreateOBJ();
      ComposeSelection(true);
      Present(*picTemp_);
      msMode = 0;
      return;
    default:
      msMode = 0;
      return;
  }
}

// ---- move

void chemDraw::picDest_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  if (!usable_) return;
  Shielded([&] {
    if (msMode != 1 && msMode != 4 && msMode != 10 && Button != ui::kLeftButton) {
      ResumeNext([&] { HoverPass(X, Y); });
    }
    switch (msMode) {
      case 2:
      case 6:
      case 9:
        MoveGrab(Button, Shift, X, Y);
        break;
      case 1:
      case 10:
        MoveCreate(Shift, X, Y);
        break;
      case 4:
        if (!bNotAotoAdSorb) {
          objCol_->CopyTo(picTemp_->surface(), PicClone_->surface());
          objCol_->DrawCircle(picTemp_->surface(), snapKeyX_, snapKeyY_, {X}, {Y});
          Present(*picTemp_);
        }
        break;
      case 7:
        if (Button == ui::kLeftButton) MoveBand(X, Y);
        break;
      case 8:
        if (Button == ui::kLeftButton) MoveSelection(X, Y);
        break;
      default:
        break;
    }
  });
}

void chemDraw::MoveCreate(int16_t Shift, float X, float Y) {
  const std::shared_ptr<vbdObject> o = First();
  const bool shift = Shift == ui::kShiftMask;
  switch (drawShp) {
    case kShpLine:
    case kShpPolyline: {
      const auto line = o->LineObjFromIndex(drawShp == kShpLine ? 1 : o->LineCount());
      if (shift) {
        const platform::PointI p = SnapAngle15(line->mStartX(), line->mStartY(), X, Y);
        line->set_mEndx(static_cast<float>(p.x));
        line->set_mEndY(static_cast<float>(p.y));
      } else {
        line->set_mEndx(X);
        line->set_mEndY(Y);
      }
      break;
    }
    case kShpBranchLR:
    case kShpBranchTB:
    case kShpRect: {
      const CornerPoint c = shift ? SquareCorner(o->gX, o->gY, X, Y) : CornerPoint{X, Y};
      ResizeByCorner(*o, 3, c.x, c.y, picMs());
      break;
    }
    case kShpEllipse: {
      const CornerPoint c = shift ? SquareCorner(downX_, downY_, X, Y) : CornerPoint{X, Y};
      CreateEllipse(*o, downX_, downY_, c.x, c.y, picMs());
      break;
    }
    case kShpElecGrid:
      CreateElecGrid(*this, *o, downX_, downY_, X, Y);
      break;
    default:
      if (!MoveCreateOrganic(*o, shift, X, Y)) return;
      break;
  }
  objCol_->CopyTo(picTemp_->surface(), PicClone_->surface());
  objCol_->DrawOBJ(picTemp_->surface(), *o, false);
  if (drawShp == kShpLine || drawShp == kShpPolyline) {
    objCol_->DrawCircle(picTemp_->surface(), snapKeyX_, snapKeyY_, {X}, {Y});
  }
  Present(*picTemp_);
}

void chemDraw::MoveBand(float X, float Y) {
  selOBJS_ = objCol_->GetObjByRect(downX_, downY_, X, Y);
  selOBJS_[0] = nullptr;
  for (size_t i = 1; i < selOBJS_.size(); ++i) {
    selOBJS_[i]->bNotDraw = true;
    selOBJS_[i]->orggX = selOBJS_[i]->gX;
    selOBJS_[i]->orggY = selOBJS_[i]->gY;
  }
  objCol_->RedrawAll(PicClone_->surface());
  ComposeSelection(true);
  objCol_->CopyTo(picDest_->surface(), picTemp_->surface());
  // The band goes on the visible canvas only; the next move or the release copies it away.
  const int32_t x1 = ToInt32(downX_), y1 = ToInt32(downY_), x2 = ToInt32(X), y2 = ToInt32(Y);
  platform::Surface& s = picDest_->surface();
  s.Line(x1, y1, x2, y1, 0, platform::PenStyle::kDot);
  s.Line(x2, y1, x2, y2, 0, platform::PenStyle::kDot);
  s.Line(x2, y2, x1, y2, 0, platform::PenStyle::kDot);
  s.Line(x1, y2, x1, y1, 0, platform::PenStyle::kDot);
  picDest_->Refresh();
}

void chemDraw::MoveSelection(float X, float Y) {
  if (selOBJS_.size() < 2) return;
  const float dx = X - downX_, dy = Y - downY_;
  for (size_t i = 1; i < selOBJS_.size(); ++i)
    selOBJS_[i]->MoveTo(selOBJS_[i]->orggX + dx, selOBJS_[i]->orggY + dy);
  objCol_->CopyTo(picTemp_->surface(), PicClone_->surface());
  if (!bNotAotoAdSorb && selOBJS_.size() == 2) {
    const vbdObject& o = *selOBJS_[1];
    const std::vector<float> kx = o.KeyX(), ky = o.KeyY();
    // Only the key points move; the list's element 0 is no point.
    std::vector<float> mx, my;
    for (size_t k = 1; k < kx.size() && k < ky.size(); ++k) {
      mx.push_back(kx[k] + o.orggX + dx);
      my.push_back(ky[k] + o.orggY + dy);
    }
    objCol_->DrawCircle(picTemp_->surface(), snapKeyX_, snapKeyY_, mx, my);
  }
  objCol_->DrawOBJS(picTemp_->surface(), selOBJS_, false);
  Present(*picTemp_);
}

// ---- release

void chemDraw::picDest_MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  if (!usable_) return;
  Shielded([&] {
    ResumeNext([&] { RefreshSnapTargets(false); });
    if (msMode == 7) {
      // The band's last composition, or with nothing caught the whole drawing.
      Present(selOBJS_.size() > 1 ? *picTemp_ : *PicClone_);
      msMode = selOBJS_.size() > 1 ? 8 : 0;
    } else if (msMode == 8) {
      ReleaseSelection();
      CloneStart();
    } else if (msMode == 2 || msMode == 6 || msMode == 9) {
      ReleaseGrab();
    }
  });
}

void chemDraw::ReleaseSelection() {
  if (!bNotAotoAdSorb && selOBJS_.size() == 2) ResumeNext([&] { SnapSingle(*selOBJS_[1]); });
  for (size_t i = 1; i < selOBJS_.size(); ++i) selOBJS_[i]->bNotDraw = true;
  objCol_->RedrawAll(picTemp_->surface());
  objCol_->DrawOBJS(picTemp_->surface(), selOBJS_, true);
  Present(*picTemp_);
  for (size_t i = 1; i < selOBJS_.size(); ++i) selOBJS_[i]->bNotDraw = false;
}

void chemDraw::SnapSingle(vbdObject& o) {
  moveKeyX_ = o.KeyX();
  moveKeyY_ = o.KeyY();
  for (size_t i = 1; i < snapKeyX_.size() && i < snapKeyY_.size(); ++i) {
    for (size_t j = 1; j < moveKeyX_.size() && j < moveKeyY_.size(); ++j) {
      const float ex = snapKeyX_[i] - moveKeyX_[j] - o.gX, ey = snapKeyY_[i] - moveKeyY_[j] - o.gY;
      if (ex * ex + ey * ey <= 16) {
        o.gX = snapKeyX_[i] - moveKeyX_[j];
        o.gY = snapKeyY_[i] - moveKeyY_[j];
        break;
      }
    }
  }
}

// ---- size grip

int32_t chemDraw::PixelWidth() const { return frame_.ScreenRect().Width(); }

void chemDraw::SetPixelWidth(int32_t px) { frame_.SetWidth(px * gripScale_); }

void chemDraw::Grip_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  Shielded([&] {
    gripStartW_ = PixelWidth();
    bGripping_ = true;
    gripScale_ = gripStartW_ > 0 ? frame_.Width() / gripStartW_ : 1;
    gripStartPt_ = env_.ws.input().GetCursorPos();
    for (ui::PictureBox* p : {picDest_, PicClone_, picTemp_}) p->Move(p->Left(), p->Top(), 1, 1);
  });
}

void chemDraw::Grip_MouseMove(int16_t Button, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  if (Button != ui::kLeftButton || !bGripping_) return;
  Shielded([&] {
    env_.ws.input().SetCapture(imgResize_->hWnd());
    const int32_t dx = env_.ws.input().GetCursorPos().x - gripStartPt_.x;
    const int32_t w = std::max(kMinWidth, gripStartW_ + dx);
    Shape1_->Move(Shape1_->Left(), Shape1_->Top(), w, Shape1_->Height());
    imgResize_->Move(w - kGripSize - 2, imgResize_->Top());
    SetPixelWidth(w + 1);
    CallHost(resizeMe);
  });
}

void chemDraw::Grip_MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  if (!bGripping_) return;
  Shielded([&] {
    ResumeNext([&] { env_.ws.input().ReleaseCapture(); });
    const int32_t dx = env_.ws.input().GetCursorPos().x - gripStartPt_.x;
    bGripping_ = false;
    SetPixelWidth(std::max(kMinWidth, gripStartW_ + dx));
    Layout();
    // The buffers were a pixel during the drag: show the drawing again at once.
    RebuildBackground(ObjList(1));
    RedrawAll();
  });
  bGripping_ = false;
}

}  // namespace tarnwick::drawing

#include "drawing/editor/chemDraw.h"

#include <algorithm>
#include <cmath>

#include "base/Shielded.h"
#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/editor/CreateTool.h"
#include "drawing/editor/ElecGrid.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/GdipShare.h"
#include "drawing/editor/GrabTool.h"
#include "drawing/editor/SelectTool.h"
#include "drawing/editor/ShapeBuilders.h"
#include "drawing/editor/UndoRing.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "drawing/model/mDraw.h"
#include "drawing/model/mGdip.h"
#include "platform/clipboard.h"
#include "platform/forms/FormDescription.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Input.h"
#include "services/modDialog.h"

TARNWICK_FORM_TEXT(chemDraw)

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr std::u16string_view kEmptyCanvas = u"绘图区没有任何内容！";
constexpr std::u16string_view kGdipFailed = u"GDI+ 初始化错误，绘图区无法使用。请关闭此窗口。";
constexpr std::u16string_view kGdipTitle = u"初始化错误";
using platform::kWhite;
// Room around the drawing's key points for what is drawn beyond them: arrowheads, the second
// line of a double bond, the pen's width.
constexpr int32_t kRenderMargin = 16;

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
  MakeTools();

  frame_.SetScaleMode(ui::ScaleMode::kPixels);
  frame_.SetBackColor(kWhite);
  static const forms::FormDescription layout = forms::LoadFormDescription(forms::embedded::chemDraw);
  const forms::PlacedControls parts = forms::PlaceChildren(frame_, layout, env_.ws);
  Shape1_ = &parts.Get<ui::Shape>(u"Shape1");
  PicClone_ = &parts.Get<ui::PictureBox>(u"PicClone");
  picTemp_ = &parts.Get<ui::PictureBox>(u"picTemp");
  picMs_ = &parts.Get<ui::PictureBox>(u"picMs");
  picDest_ = &parts.Get<ui::PictureBox>(u"picDest");
  WireLabelEditor(parts);
  imgResize_ = &parts.Get<ui::PictureBox>(u"imgResize");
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

void chemDraw::MakeTools() {
  const auto byMode = [&](EditMode m, Tool& tool) { modeTools_[static_cast<size_t>(m)] = &tool; };
  SelectTool& select = Keep<SelectTool>();
  for (EditMode m : {EditMode::kIdle, EditMode::kBanding, EditMode::kSelected}) byMode(m, select);
  byMode(EditMode::kDraggingEnd, Keep<EndGrab>());
  byMode(EditMode::kResizing, Keep<CornerGrab>());
  byMode(EditMode::kDraggingBranch, Keep<BranchGrab>());
  AddCreateTools();
  AddOrganicTools();
  // Armed without a pick, the canvas writes text, the shape number 0.
  CreateTool* text = createTools_.at(drawShp_);
  for (EditMode m : {EditMode::kArmed, EditMode::kPressing, EditMode::kCreating}) byMode(m, *text);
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

void chemDraw::ShowObject(vbdObject& o, bool handles) {
  objCol_->CopyTo(picTemp_->surface(), PicClone_->surface());
  objCol_->DrawOBJ(picTemp_->surface(), o, handles);
  Present(*picTemp_);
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

void chemDraw::ChangeMsMode(EditMode ms) {
  ResumeNext([&] { CloseLabelEditor(); });
  CurrentTool().Cancel();
  SetMode(ms);
  if (ms == EditMode::kArmed) objCol_->RedrawAll(PicClone_->surface());
  RefreshSnapTargets(true);
}

void chemDraw::ArmTool(int32_t shape) {
  ChangeMsMode(EditMode::kArmed);
  drawShp_ = shape;
  const auto it = createTools_.find(shape);
  CreateTool* tool = it != createTools_.end() ? it->second : noShape_;
  for (EditMode m : {EditMode::kArmed, EditMode::kPressing, EditMode::kCreating})
    modeTools_[static_cast<size_t>(m)] = tool;
}

void chemDraw::RaiseDrawOver() {
  Shielded([&] { DrawOver(); });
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
  SetMode(EditMode::kIdle);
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

// ---- the pointer on picDest: steps every press takes, then the tool of the mode

void chemDraw::picDest_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  if (!usable_) return;
  Shielded([&] {
    const bool right = Button == ui::kRightButton && !bPolyDrawing_;
    if (right && CurrentTool().OffersMenu()) {
      downX_ = X;
      downY_ = Y;
      int16_t b = Button, s = Shift;
      float x = X, y = Y;
      Shielded([&] { RightClick(b, s, x, y); });  // the host's answer is its own affair
      return;
    }
    if (Shift == ui::kCtrlMask) {
      ToggleSelected(X, Y);
      return;
    }
    // A right press with a tool under way only marks the point a later paste starts from.
    if (right) {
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
    if (CurrentTool().Press({Button, Shift, X, Y})) RefreshSnapTargets(false);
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

void chemDraw::picDest_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  if (!usable_) return;
  Shielded([&] { CurrentTool().Move({Button, Shift, X, Y}); });
}

void chemDraw::picDest_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  if (!usable_) return;
  Shielded([&] {
    ResumeNext([&] { RefreshSnapTargets(false); });
    CurrentTool().Release({Button, Shift, X, Y});
  });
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
    Shielded([&] { resizeMe(); });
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

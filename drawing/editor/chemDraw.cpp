#include "drawing/editor/chemDraw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/Shielded.h"
#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/editor/BondLabels.h"
#include "drawing/editor/ElecGrid.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/GdipShare.h"
#include "drawing/editor/ShapeBuilders.h"
#include "drawing/editor/ToolSet.h"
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
// A picture of more pixels takes seconds and a gigabyte to make, and no page could show it.
constexpr double kMaxRenderPixels = 64e6;
constexpr std::u16string_view kTooBig =
    u"图形太大，无法生成图片。请检查是否有图形被拖到了很远的地方，把它们移近后再发送，或把图形分成几幅绘制。";

}  // namespace

chemDraw::chemDraw(ui::UserControl& frame, EditorEnv env) : frame_(frame), env_(std::move(env)) {
  Initialise();
}

chemDraw::~chemDraw() { Terminate(); }

void chemDraw::Initialise() {
  usable_ = env_.gdip.Acquire();
  if (!usable_) ResumeNext([&] { env_.ws.dialogs().MsgBox(kGdipFailed, ui::kMbCritical, kGdipTitle); });

  const int32_t dpi = env_.canvas.ScreenDpi();
  // Each canvas measures and draws its labels with settings of its own, so one dialog's font
  // never reaches another's labels. Labels are sized as on a 96-dpi screen, as the bonds they sit
  // between are: the view shows both larger.
  env_.drawEnv = std::make_shared<DrawEnv>();
  env_.drawEnv->lScreenDpi = kDrawingDpi;
  env_.drawEnv->sDrawFontName = u"宋体";
  env_.drawEnv->canvas = &env_.canvas;
  env_.drawEnv->codePage = env_.codePage;
  if (env_.publishDrawSettings) env_.publishDrawSettings(dpi, u"宋体");

  edit_ = std::make_unique<DrawingEdit>(
      env_.canvas, env_.drawEnv, env_.regex,
      EditSettings{grbFontSize, bNotAotoAdSorb, lFenzhiNum, lElecRad, lElecDiff});
  tools_ = std::make_unique<ToolSet>(*edit_);
  if (dpi > 0) edit_->objects().SetViewScale(static_cast<float>(dpi) / kDrawingDpi);

  frame_.SetScaleMode(ui::ScaleMode::kPixels);
  frame_.SetBackColor(kWhite);
  static const forms::FormDescription layout = forms::LoadFormDescription(forms::embedded::chemDraw);
  const forms::PlacedControls parts = forms::PlaceChildren(frame_, layout, env_.ws);
  grip_.Shape1 = &parts.Get<ui::Shape>(u"Shape1");
  WireLabelEditor(parts);
  edit_->Attach(
      {&parts.Get<ui::PictureBox>(u"picDest"), &parts.Get<ui::PictureBox>(u"PicClone"),
       &parts.Get<ui::PictureBox>(u"picTemp"), &parts.Get<ui::PictureBox>(u"picMs"), label_.rBase},
      {[this] { DrawOver(); }, [this](vbdObject& o, float x, float y) { ZORVAKBBDrawText(o, x, y); }});
  grip_.imgResize = &parts.Get<ui::PictureBox>(u"imgResize");
  {
    // The grip: three diagonal ridges in the lower right corner, as large as the screen scales it.
    const double k = dpi > 0 ? static_cast<double>(dpi) / kDrawingDpi : 1;
    grip_.size = ToInt32(kGripSize * k);
    platform::Surface& s = grip_.imgResize->surface();
    const int32_t end = grip_.size - 2;
    for (int32_t ridge = 0; ridge < 3; ++ridge) {
      const int32_t o = ToInt32((4 + ridge * 4) * k);
      s.Line(end, o, o, end, 0x808080);
      s.Line(end, o + 1, o + 1, end, 0xFFFFFF);
    }
  }

  using Mouse = void (chemDraw::*)(int16_t, int16_t, float, float);
  const auto mouse = [&](platform::ui::Event<int16_t, int16_t, float, float>& event, Mouse handler) {
    subs_ += event.Subscribe(
        [this, handler](int16_t b, int16_t s, float x, float y) { (this->*handler)(b, s, x, y); });
  };
  mouse(edit_->surfaces().dest->events.MouseDown, &chemDraw::picDest_MouseDown);
  mouse(edit_->surfaces().dest->events.MouseMove, &chemDraw::picDest_MouseMove);
  mouse(edit_->surfaces().dest->events.MouseUp, &chemDraw::picDest_MouseUp);
  subs_ += edit_->surfaces().dest->events.DblClick.Subscribe([this] { picDest_DblClick(); });
  mouse(grip_.imgResize->events.MouseDown, &chemDraw::Grip_MouseDown);
  mouse(grip_.imgResize->events.MouseMove, &chemDraw::Grip_MouseMove);
  mouse(grip_.imgResize->events.MouseUp, &chemDraw::Grip_MouseUp);
  subs_ += edit_->surfaces().dest->events.KeyDown.Subscribe(
      [this](int16_t& k, int16_t& s) { picDest_KeyDown(k, s); });
  subs_ += frame_.events.Resize.Subscribe([this] {
    if (!grip_.active) Shielded([&] { Layout(); });
  });
  // The drawing as the control's state, for a host that reads it by name.
  subs_ += frame_.WriteProperties.Subscribe(
      [this](ui::PropertyBag& bag) { bag.WriteProperty(u"PicData", GetDataString()); });

  Layout();
  RedrawAll();
  // The empty canvas is the oldest state, so the first edit can be undone.
  edit_->StartUndo();
}

void chemDraw::Terminate() {
  subs_.Clear();
  if (usable_) env_.gdip.Release();
  usable_ = false;
}

void chemDraw::Layout() {
  const int32_t a = ToInt32(frame_.ScaleWidth()) - 4;
  const int32_t b = ToInt32(frame_.ScaleHeight()) - 4;
  grip_.Shape1->Move(0, 0, a + 2, b + 2);
  edit_->surfaces().dest->Move(1, 1, a, b);
  grip_.imgResize->Move(a - grip_.size, b - grip_.size);
  edit_->surfaces().clone->Move(1, 1, a, b);
  edit_->surfaces().temp->Move(1, 1, a, b);
}

// ---- public methods

void chemDraw::ChangeMsMode(EditMode ms) {
  ResumeNext([&] { CloseLabelEditor(); });
  tools_->Current().Cancel(tools_->mode());
  tools_->SetMode(ms);
  if (ms == EditMode::kArmed) edit_->objects().RedrawAll(edit_->surfaces().clone->surface());
  edit_->RefreshSnapTargets(true);
}

void chemDraw::ArmTool(int32_t shape) {
  ChangeMsMode(EditMode::kArmed);
  tools_->Arm(shape);
}

EditMode chemDraw::msMode() const { return tools_->mode(); }

int32_t chemDraw::drawShp() const { return tools_->shape(); }

void chemDraw::SetAddString(const std::u16string& sStr, bool bRever) {
  edit_->bonds().SetAddString(sStr, bRever);
}

const std::u16string& chemDraw::AddStr() const { return edit_->bonds().AddStr(); }

void chemDraw::RedrawAll() {
  edit_->objects().RedrawAll(edit_->surfaces().dest->surface());
  edit_->surfaces().dest->Refresh();
}

std::u16string chemDraw::GetDataString() const { return edit_->objects().GetPicDataString(); }

void chemDraw::CreateObjByString(std::u16string_view sStr) {
  const std::optional<std::u16string> data = ExtractPicData(sStr);
  if (!data) throw PlatformError(kErrInvalidArgument, "The text holds no drawing envelope");
  edit_->Replace(*data);
  tools_->SetMode(EditMode::kIdle);
  RedrawAll();
  edit_->RefreshSnapTargets(true);
  // A loaded drawing is a state undo returns to.
  CloneStart();
}

bool chemDraw::CopyPic2Clip() {
  const auto empty = [&] {
    env_.ws.dialogs().MsgBox(kEmptyCanvas, ui::kMbInformation, kMsgTitle);
    return false;
  };
  if (edit_->objects().objCount() < 1) return empty();

  // The render covers the drawing's own bounds, wherever on the canvas or beyond it the drawing
  // lies, so a figure dragged far out costs no more than one near the corner.
  const ObjList all = edit_->objects().GetAllOBJ();
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (size_t i = 1; i < all.size(); ++i) {
    for (const platform::PointF& p : all[i]->KeyPoints()) {
      const double x = static_cast<double>(all[i]->gX) + p.x, y = static_cast<double>(all[i]->gY) + p.y;
      minX = any ? std::min(minX, x) : x;
      minY = any ? std::min(minY, y) : y;
      maxX = any ? std::max(maxX, x) : x;
      maxY = any ? std::max(maxY, y) : y;
      any = true;
    }
  }
  if (!any) return empty();
  const double area = (maxX - minX + 2 * kRenderMargin + 2) * (maxY - minY + 2 * kRenderMargin + 2);
  // Not a number, or places beyond what a picture's coordinates hold, are too big as well.
  const double reach = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
  if (!(area <= kMaxRenderPixels) || !(reach < 1e9)) {
    env_.ws.dialogs().MsgBox(kTooBig, ui::kMbExclamation, kMsgTitle);
    return false;
  }
  const int32_t offX = ToInt32(std::floor(minX)) - kRenderMargin;
  const int32_t offY = ToInt32(std::floor(minY)) - kRenderMargin;
  const int32_t w = ToInt32(std::ceil(maxX)) + kRenderMargin - offX;
  const int32_t h = ToInt32(std::ceil(maxY)) + kRenderMargin - offY;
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
    edit_->objects().RenderAll(*render);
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
  // Encoded before the clipboard is emptied: a picture that cannot be made leaves what was on it.
  std::string png = env_.canvas.EncodePngFast(image);
  platform::Clipboard& clip = env_.ws.clipboard();
  clip.Clear();
  clip.SetImage(platform::ClipFormat::kBitmap, {std::move(png), cw, ch});
  return true;
}

// ---- the pointer on picDest: steps every press takes, then the tool of the mode

float chemDraw::DrawingPixel(float shown) const {
  const float scale = edit_->objects().ViewScale();
  return scale == 1 ? shown : static_cast<float>(ToInt32(shown / scale));
}

void chemDraw::picDest_MouseDown(int16_t Button, int16_t Shift, float shownX, float shownY) {
  if (!usable_) return;
  const float X = DrawingPixel(shownX), Y = DrawingPixel(shownY);
  Shielded([&] {
    const EditMode mode = tools_->mode();
    const bool right = Button == ui::kRightButton && !edit_->PolyOpen();
    if (right && tools_->Current().OffersMenu(mode)) {
      edit_->MovePress(X, Y);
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
      edit_->MovePress(X, Y);
      return;
    }
    PressPoint p{X, Y, X, Y};
    if (!bNotAotoAdSorb) {
      if (const std::optional<SnapPoint> snap = edit_->SnapNear(X, Y)) {
        p.x = snap->x;
        p.y = snap->y;
      }
    }
    edit_->SetPress(p);
    const PressResult r = tools_->Current().Press({Button, Shift, X, Y, mode});
    tools_->SetMode(r.mode);
    if (r.done) edit_->RefreshSnapTargets(false);
  });
}

void chemDraw::ToggleSelected(float X, float Y) {
  const ObjList hit = edit_->objects().GetObjByPt(X, Y);
  if (hit.size() < 2) return;
  edit_->Toggle(hit[1]);
  edit_->RebuildBackground(edit_->selected());
  edit_->ShowSelection(true);
}

void chemDraw::picDest_MouseMove(int16_t Button, int16_t Shift, float shownX, float shownY) {
  if (!usable_) return;
  const float X = DrawingPixel(shownX), Y = DrawingPixel(shownY);
  Shielded([&] { tools_->Current().Move({Button, Shift, X, Y, tools_->mode()}); });
}

void chemDraw::picDest_MouseUp(int16_t Button, int16_t Shift, float shownX, float shownY) {
  if (!usable_) return;
  const float X = DrawingPixel(shownX), Y = DrawingPixel(shownY);
  Shielded([&] {
    ResumeNext([&] { edit_->RefreshSnapTargets(false); });
    tools_->SetMode(tools_->Current().Release({Button, Shift, X, Y, tools_->mode()}));
  });
}

// ---- size grip

int32_t chemDraw::PixelWidth() const { return frame_.ScreenRect().Width(); }

void chemDraw::SetPixelWidth(int32_t px) { frame_.SetWidth(px * grip_.scale); }

void chemDraw::Grip_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  Shielded([&] {
    grip_.startW = PixelWidth();
    grip_.active = true;
    grip_.scale = grip_.startW > 0 ? frame_.Width() / grip_.startW : 1;
    grip_.startPt = env_.ws.input().GetCursorPos();
    for (ui::PictureBox* p : {edit_->surfaces().dest, edit_->surfaces().clone, edit_->surfaces().temp})
      p->Move(p->Left(), p->Top(), 1, 1);
  });
}

void chemDraw::Grip_MouseMove(int16_t Button, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  if (Button != ui::kLeftButton || !grip_.active) return;
  Shielded([&] {
    env_.ws.input().SetCapture(grip_.imgResize->hWnd());
    const int32_t dx = env_.ws.input().GetCursorPos().x - grip_.startPt.x;
    const int32_t w = std::max(kMinWidth, grip_.startW + dx);
    grip_.Shape1->Move(grip_.Shape1->Left(), grip_.Shape1->Top(), w, grip_.Shape1->Height());
    grip_.imgResize->Move(w - grip_.size - 2, grip_.imgResize->Top());
    SetPixelWidth(w + 1);
    Shielded([&] { resizeMe(); });
  });
}

void chemDraw::Grip_MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  if (!grip_.active) return;
  Shielded([&] {
    ResumeNext([&] { env_.ws.input().ReleaseCapture(); });
    const int32_t dx = env_.ws.input().GetCursorPos().x - grip_.startPt.x;
    grip_.active = false;
    SetPixelWidth(std::max(kMinWidth, grip_.startW + dx));
    Layout();
    // The buffers were a pixel during the drag: show the drawing again at once.
    edit_->RebuildBackground(ObjList(1));
    RedrawAll();
  });
  grip_.active = false;
}

}  // namespace tarnwick::drawing

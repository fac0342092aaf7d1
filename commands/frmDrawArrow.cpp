/*
 * Draws an arrow by dragging on screen. Start checks that the arrow entry exists, then ties a
 * fresh object to a borderless window and shows it. While following, a 10 ms timer keeps taking
 * the mouse capture and keeps the almost invisible window centred on the pointer. A left press
 * stops following, remembers the press point and turns the window into a rubber band that each
 * move stretches from the press to the pointer. A release after a real drag inserts the entry
 * through drop_. Every ending goes through Close, whose unload restores the zoom, releases the
 * capture and nulls form_, timer_ and shape1_, so handlers that run after it do nothing.
 */
#include "commands/frmDrawArrow.h"

#include <algorithm>
#include <cstdlib>

#include "base/error.h"
#include "core/WindowLifetime.h"
#include "core/WindowSetUp.h"
#include "platform/forms/FormDescription.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"
#include "services/modDialog.h"

TARNWICK_FORM_TEXT(frmDrawArrow)

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;

namespace {
constexpr char16_t kArrowTemplateFile[] = u"vudizede.dot";
constexpr double kPadPx = 7;  // the band's window is a little larger than the band
}  // namespace

void frmDrawArrow::Start(AddinContext& ctx) {
  pw::Application& app = ctx.App();
  // A template that could not be made has been reported already.
  if (ctx.ensureTemplate && !ctx.ensureTemplate()) return;
  // Without the entry there is nothing to draw: say so before the teacher drags for nothing.
  if (!AutoTextExists(app, ctx.sAppPath + kArrowTemplateFile, kEntry)) {
    ctx.ui().dialogs().MsgBox(u"抱歉，自动图文集[箭头]不存在！", ui::kMbExclamation, kMsgTitle);
    return;
  }
  auto& form = ctx.ui().GetForm(kFormName);
  // An earlier run still loaded is unloaded first, so its object restores its zoom and drops its
  // handlers before the fresh one takes the window.
  if (form.IsLoaded()) form.UnloadForm();
  auto self = std::make_shared<frmDrawArrow>(ctx);
  // The zoom is held before the window loads; only Form_Unload gives it back, so every way the
  // tool ends restores it.
  self->drop_.HoldZoom();
  TieToWindow(form, self, self->subs_, &frmDrawArrow::Form_Load, &frmDrawArrow::Form_Unload);
  ResumeNext([&] { form.SetBorderStyle(ui::BorderStyle::kNone); });
  ResumeNext([&] { form.SetShowInTaskbar(false); });
  form.LoadForm();
  SetUpWindow(ctx, form, WindowLook().WithoutIcon());
  form.Show();
  ResumeNext([&] { app.Activate(); });
}

bool frmDrawArrow::IsLoaded(AddinContext& ctx) {
  auto* form = ctx.ui().FindForm(kFormName);
  return form && form->IsLoaded();
}

void frmDrawArrow::Form_Load(ui::Form& form) {
  form_ = &form;
  auto& input = ctx_.ui().input();
  // With the capture, mouse events reach this window wherever the pointer is on screen, so the
  // press can land over any part of Word.
  ResumeNext([&] { input.SetCapture(form.hWnd()); });
  form.SetMousePointer(ui::MousePointer::kCross);
  ResumeNext([&] { form.Move(0, 0); });
  SetFormTransparent(ctx_.ui().windows(), form, 2, 1);

  // Static: the embedded layout is parsed once and reused by every later run.
  static const forms::FormDescription layout = forms::LoadFormDescription(forms::embedded::frmDrawArrow);
  shape1_ = &forms::PlaceControls(form, layout, ctx_.ui(), {}).Get<ui::Shape>(u"Shape1");

  subs_ += form.events.MouseDown.Subscribe(
      [this](int16_t button, int16_t, float, float) { Form_MouseDown(button); });
  subs_ += form.events.MouseMove.Subscribe([this](int16_t, int16_t, float, float) { Form_MouseMove(); });
  subs_ +=
      form.events.MouseUp.Subscribe([this](int16_t button, int16_t, float, float) { Form_MouseUp(button); });
  timer_ = &form.AddTimer(u"Timer1");
  timer_->SetInterval(kTimerInterval);
  subs_ += timer_->OnTimer.Subscribe([this] { Timer1_Timer(); });
  following_ = true;
  timer_->SetEnabled(true);
}

void frmDrawArrow::Form_Unload() {
  following_ = dragging_ = false;
  if (timer_) timer_->SetEnabled(false);
  ResumeNext([&] {
    if (form_ && ctx_.ui().input().GetCapture() == form_->hWnd()) ctx_.ui().input().ReleaseCapture();
  });
  drop_.RestoreZoom();
  form_ = nullptr;
  timer_ = nullptr;
  shape1_ = nullptr;
  subs_.Clear();
}

void frmDrawArrow::Follow() {
  if (form_) drop_.CentreOnPointer(*form_);
}

void frmDrawArrow::Timer1_Timer() {
  if (!following_ || !form_) return;
  // The capture is taken again on each tick while following, so a capture lost between ticks comes
  // back within 10 ms.
  ResumeNext([&] { ctx_.ui().input().SetCapture(form_->hWnd()); });
  form_->SetMousePointer(ui::MousePointer::kCross);
  Follow();
}

void frmDrawArrow::Form_MouseDown(int16_t button) {
  // Any button but the left cancels, even in the middle of a drag; no arrow is placed.
  if (button != ui::kLeftButton) {
    Close();
    return;
  }
  if (!following_ || !form_) return;
  following_ = false;
  // The timer stops so its ticks no longer centre the window on the pointer while the band is
  // drawn.
  timer_->SetEnabled(false);
  press_ = ctx_.ui().input().GetCursorPos();
  dragging_ = true;
  SetFormTransparent(ctx_.ui().windows(), *form_, 1, 150);
  ResumeNext([&] { ctx_.ui().input().SetCapture(form_->hWnd()); });
  // The band starts with no size; the call to Form_MouseMove below sizes it at once from the press
  // point.
  shape1_->Move(0, 0, 0, 0);
  shape1_->SetVisible(true);
  Form_MouseMove();
  ResumeNext([&] { ctx_.App().Activate(); });
}

void frmDrawArrow::Form_MouseMove() {
  if (!form_) return;
  if (following_) {
    Follow();
    return;
  }
  if (!dragging_) return;
  // The band spans from the press to the pointer; the window sits on it, a little larger.
  const ui::PixelPoint p = ctx_.ui().input().GetCursorPos();
  // Press (200,300), pointer (150,380): a=50, b=80, and the band's corner is at (150,300) pixels.
  // The window is 57×87 pixels and the shape 50×80, both converted to twips.
  const int32_t a = std::abs(p.x - press_.x), b = std::abs(p.y - press_.y);
  const double left = std::min(p.x, press_.x) * drop_.TwipsX(),
               top = std::min(p.y, press_.y) * drop_.TwipsY();
  auto& windows = ctx_.ui().windows();
  // The move and the resize are drawn together: window updates stay locked until both are done,
  // and UpdateWindow then repaints.
  ResumeNext([&] { windows.LockWindowUpdate(form_->hWnd()); });
  ResumeNext([&] { form_->Move(left, top, (a + kPadPx) * drop_.TwipsX(), (b + kPadPx) * drop_.TwipsY()); });
  ResumeNext([&] { shape1_->Move(0, 0, a * drop_.TwipsX(), b * drop_.TwipsY()); });
  ResumeNext([&] { windows.LockWindowUpdate(0); });
  ResumeNext([&] { windows.UpdateWindow(form_->hWnd()); });
}

void frmDrawArrow::Form_MouseUp(int16_t button) {
  // A release with no left press before it is ignored.
  if (button != ui::kLeftButton || !dragging_) return;
  dragging_ = false;
  release_ = ctx_.ui().input().GetCursorPos();
  // A click without a drag gives no direction: an arrow of no size would only be a stray object.
  if (release_.x != press_.x || release_.y != press_.y) PlaceArrow();
  Close();
}

void frmDrawArrow::Close() {
  // Once unloaded, form_ is null, so a second Close does nothing.
  if (form_) ResumeNext([&] { form_->UnloadForm(); });
}

void frmDrawArrow::PlaceArrow() {
  pw::Application& app = ctx_.App();
  ResumeNext([&] { app.SetScreenUpdating(false); });
  ResumeNext([&] { form_->SetVisible(false); });
  // Word's caret goes to the text under the release point, then to the top of that page; the
  // arrow runs from the press.
  const pw::ShapePtr arrow = drop_.InsertEntry(
      release_, pw::wdCollapseStart, ctx_.sAppPath + kArrowTemplateFile, kEntry,
      [&](pw::Shape& shape, const PageAnchor& anchor) {
        // The size comes from the pixel distance scaled by the page's points per pixel, whichever
        // way the drag ran.
        const float width = static_cast<float>(std::abs(release_.x - press_.x) * anchor.ppx);
        const float height = static_cast<float>(std::abs(release_.y - press_.y) * anchor.ppy);
        float left = static_cast<float>(anchor.X(press_.x)) + anchor.indents;
        float top = static_cast<float>(anchor.Y(press_.y));
        // The position is counted from the press. When the release is above it, the shape moves up
        // by its height. Press y=300, release y=250, ppy 0.75: height 37.5, top = Y(300) − 37.5.
        if (release_.y < press_.y) {
          ResumeNext([&] { shape.Flip(pw::msoFlipVertical); });
          top -= height;
        }
        if (release_.x < press_.x) {
          ResumeNext([&] { shape.Flip(pw::msoFlipHorizontal); });
          left -= width;
        }
        // Off screen the shape is only sized and keeps the position it was inserted at.
        if (anchor.onScreen) {
          ResumeNext([&] { shape.SetLeft(left); });
          ResumeNext([&] { shape.SetTop(top); });
        }
        ResumeNext([&] { shape.SetWidth(width); });
        ResumeNext([&] { shape.SetHeight(height); });
      });
  ResumeNext([&] { app.SetScreenUpdating(true); });
  // The entry went missing while the tool ran: say so, as at the start.
  if (!arrow && !AutoTextExists(app, ctx_.sAppPath + kArrowTemplateFile, kEntry)) {
    ResumeNext([&] {
      ctx_.ui().dialogs().MsgBox(u"抱歉，自动图文集[箭头]不存在！", ui::kMbExclamation, kMsgTitle);
    });
  }
}

}  // namespace tarnwick

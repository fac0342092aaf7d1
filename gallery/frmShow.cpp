#include "gallery/frmShow.h"

#include "base/error.h"
#include "core/WindowLifetime.h"
#include "core/WindowSetUp.h"
#include "gallery/GalleryStore.h"
#include "gallery/frmImgCont.h"
#include "platform/forms/FormDescription.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"

TARNWICK_FORM_TEXT(frmShow)

namespace tarnwick::gallery {

namespace pw = platform::word;
namespace ui = platform::ui;

namespace {
constexpr char16_t kWordWindowClass[] = u"OpusApp";
}

void frmShow::Start(AddinContext& ctx, const platform::Picture& picture, std::u16string_view entry) {
  auto& form = ctx.ui().GetForm(kFormName);
  if (form.IsLoaded()) form.UnloadForm();
  auto self = std::make_shared<frmShow>(ctx);
  self->picture_ = picture;
  self->entry_ = entry;
  // The drop arithmetic reads Word's view at 100 %; the teacher's zoom comes back afterwards.
  self->drop_.HoldZoom();
  TieToWindow(form, self, self->subs_, &frmShow::Form_Load, &frmShow::Form_Unload);
  ResumeNext([&] { form.SetBorderStyle(ui::BorderStyle::kNone); });
  ResumeNext([&] { form.SetShowInTaskbar(false); });
  form.LoadForm();
  form.Show();
  self->Follow();
}

void frmShow::Form_Load(ui::Form& form) {
  form_ = &form;
  static const forms::FormDescription layout = forms::LoadFormDescription(forms::embedded::frmShow);
  forms::SetUpForm(form, layout);
  image1_ = &forms::PlaceControls(form, layout, ctx_.ui(), {}).Get<ui::PictureBox>(u"Image1");
  image1_->SetPicture(picture_);
  image1_->SetTag(entry_);
  SetFormTransparent(ctx_.ui().windows(), form, 1, 150);
  // As large as the picture box shows the picture on this screen, so that none of it is cut off.
  const platform::SizeI px = picture_.PixelSize(ctx_.canvas().ScreenDpi());
  ResumeNext([&] { form.Move(form.Left(), form.Top(), px.cx * drop_.TwipsX(), px.cy * drop_.TwipsY()); });
  ResumeNext([&] { image1_->Move(0, 0, px.cx * drop_.TwipsX(), px.cy * drop_.TwipsY()); });
  SetUpWindow(ctx_, form, WindowLook().WithoutIcon());
  subs_ += image1_->events.MouseMove.Subscribe([this](int16_t, int16_t, float, float) { Follow(); });
  subs_ += image1_->events.MouseUp.Subscribe(
      [this](int16_t button, int16_t, float, float) { Image1_MouseUp(button); });
  timer_ = &form.AddTimer(u"Timer1");
  timer_->SetInterval(kCaptureCheck);
  subs_ += timer_->OnTimer.Subscribe([this] {
    // Another window took the mouse (a message box, a switch of program): the drag is over.
    if (!closing_ && image1_ && ctx_.ui().input().GetCapture() != image1_->hWnd()) Close();
  });
  ResumeNext([&] { ctx_.ui().input().SetCapture(image1_->hWnd()); });
  timer_->SetEnabled(true);
}

void frmShow::Form_Unload() {
  if (timer_) timer_->SetEnabled(false);
  ResumeNext([&] {
    if (image1_ && ctx_.ui().input().GetCapture() == image1_->hWnd()) ctx_.ui().input().ReleaseCapture();
  });
  drop_.RestoreZoom();
  form_ = nullptr;
  image1_ = nullptr;
  timer_ = nullptr;
  // The gallery comes back however the drag ended.
  AddinContext& ctx = ctx_;
  subs_.Clear();  // may drop the last owner of this object
  ResumeNext([&] { frmImgCont::Show(ctx); });
}

void frmShow::Follow() {
  if (!form_ || closing_) return;
  ResumeNext([&] { ctx_.ui().input().SetCapture(image1_->hWnd()); });
  drop_.CentreOnPointer(*form_);
}

void frmShow::Image1_MouseUp(int16_t button) {
  if (closing_) return;
  if (button == ui::kLeftButton) Drop(ctx_.ui().input().GetCursorPos());
  Close();
}

void frmShow::Close() {
  if (closing_ || !form_) return;
  closing_ = true;
  ui::Form* form = form_;
  ResumeNext([&] { form->UnloadForm(); });
}

bool frmShow::OverDocument(ui::PixelPoint at) const {
  auto& windows = ctx_.ui().windows();
  ui::WindowHandle h = ctx_.ui().input().WindowFromPoint(at);
  while (h != 0) {
    if (windows.GetClassName(h) == kWordWindowClass) return true;
    h = windows.GetParent(h);
  }
  return false;
}

void frmShow::Drop(ui::PixelPoint at) {
  if (timer_) timer_->SetEnabled(false);
  ResumeNext([&] { image1_->SetVisible(false); });
  ResumeNext([&] { form_->SetVisible(false); });
  ResumeNext([&] { ctx_.ui().input().ReleaseCapture(); });
  // Only the document takes a picture; a release anywhere else inserts nothing.
  if (!OverDocument(at)) return;
  pw::Application& app = ctx_.App();
  const std::u16string templ = ctx_.sAppPath + kTemplateFile;
  ResumeNext([&] { app.SetScreenUpdating(false); });
  ResumeNext([&] { app.Activate(); });
  if (!AutoTextExists(app, templ, entry_)) {
    ResumeNext([&] { app.SetScreenUpdating(true); });
    ctx_.ui().dialogs().MsgBox(u"很抱歉，该自动图文集不存在！", ui::kMbExclamation, u"Velmora图库");
    return;
  }
  // The caret goes to the text under the point of release, then to the top of its page; the
  // picture's centre goes under the point.
  drop_.InsertEntry(at, pw::wdCollapseEnd, templ, entry_, [&](pw::Shape& shape, const PageAnchor& anchor) {
    if (!anchor.onScreen) return;
    float sw = 0, sh = 0;
    ResumeNext([&] {
      sw = shape.Width();
      sh = shape.Height();
    });
    ResumeNext([&] { shape.SetLeft(static_cast<float>(anchor.X(at.x) - sw / 2 + anchor.indents)); });
    ResumeNext([&] { shape.SetTop(static_cast<float>(anchor.Y(at.y) - sh / 2)); });
  });
  ResumeNext([&] { app.SetScreenUpdating(true); });
}

}  // namespace tarnwick::gallery

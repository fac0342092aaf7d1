/*
 * Builds and runs the uninstall window on top of a clsUnstall. On Load it lays the form out from
 * an embedded description, sets its icon, keeps it topmost, hooks its window procedure, and
 * creates the container and three buttons with pictures drawn at run time. Clicks go to the
 * logic's RegisterAddin or Uninstall. Quitting, or a removal that ran through, posts
 * kUnloadMessage instead of closing from inside the click. While the logic is busy, BusyChanged
 * greys the buttons and QueryUnload refuses to close. Unload lets the logic start its
 * self-deletion, then releases controls and subscriptions so a later Show starts fresh.
 */
#include "installer/frmUnstall.h"

#include "base/error.h"
#include "base/text.h"
#include "controls/DescribedControls.h"
#include "installer/UnstallPictures.h"
#include "services/modApi.h"

TARNWICK_FORM_TEXT(frmUnstall)

namespace tarnwick {

namespace ui = platform::ui;
using platform::Rgb;

frmUnstall::frmUnstall(clsUnstall& logic, controls::ControlEnv env, const platform::FileSystem& files)
    : logic_(logic), env_(env), files_(files), form_(env.ws.GetForm(kFormName)) {}

void frmUnstall::Show() {
  // A form that is loaded although this object never saw its Load belongs to another holder, so
  // showing it again is refused.
  if (form_.IsLoaded() && !loaded_) throw PlatformError(kErrInvalidArgument, "the window is open already");
  // Handlers are attached once per load; Form_Unload clears them, so the next Show attaches them
  // again.
  if (!loaded_) {
    formSubs_ += form_.Load.Subscribe([this] { Form_Load(); });
    formSubs_ += form_.QueryUnload.Subscribe([this](int16_t& cancel, int16_t) { Form_QueryUnload(cancel); });
    formSubs_ += form_.Unload.Subscribe([this](int16_t&) { Form_Unload(); });
  }
  form_.Show();
}

frmUnstall::~frmUnstall() {
  // Cleared before the unload below, so Form_Unload does not run: logic_.Unload is never reached
  // and no batch file is written.
  formSubs_.Clear();
  logic_.BusyChanged = nullptr;
  // Gone with the window still open (the machine shutting down): it closes, deleting nothing.
  if (loaded_) ResumeNext([&] { form_.UnloadForm(); });
}

void frmUnstall::Form_Load() {
  loaded_ = true;
  ui::Form& f = form_;
  auto& windows = env_.ws.windows();
  // Static, so the description is parsed once per process and reused by later loads.
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmUnstall, controls::DescribedControlTypes());
  forms::SetUpForm(f, layout);

  std::u16string icon = logic_.AppDir() + u"vlmr.ico";
  SetFormIcon(windows, files_, env_.canvas, f.hWnd(), icon, 0, logic_.ProgramFile());
  // The flags keep the position and size; only the z-order changes to topmost.
  ResumeNext(
      [&] { windows.SetWindowPos(f.hWnd(), ui::kHwndTopmost, 0, 0, 0, 0, ui::kSwpNoMove | ui::kSwpNoSize); });
  logic_.InitProductInfo();

  // The procedure goes with the window, which this object unloads before it goes.
  previousProc_ = windows.SetWindowProc(
      f.hWnd(), [this, &windows](ui::WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
        // The click that asked to close has already returned when this posted message arrives, so
        // its button is destroyed outside its own event.
        if (m == kUnloadMessage) {
          form_.UnloadForm();
          return 0;
        }
        return windows.CallWindowProc(previousProc_, h, m, w, l);
      });

  const forms::PlacedControls placed = forms::PlaceControls(
      f, layout, env_.ws,
      [this](ui::UserControl& frame, const forms::ControlDescription& d) { MakeControl(frame, d); });
  placed.Get<ui::ImageBox>(u"Image1").SetPicture(UnstallBanner(env_.canvas));

  // Set last, once the buttons exist; SetButtonsEnabled skips any button still null.
  logic_.BusyChanged = [this](bool busy) { SetButtonsEnabled(!busy); };
}

void frmUnstall::MakeControl(ui::UserControl& frame, const forms::ControlDescription& d) {
  if (d.name == u"ucContainer1") {
    ucContainer1_ = std::make_unique<controls::ucContainer>(frame, env_);
    // The colours of theme 0, without the header bar or its close box.
    ui::PropertyBag layout;
    layout.WriteProperty(u"HeaderLightColor", int32_t{Rgb(215, 240, 247)});
    layout.WriteProperty(u"HeaderDarkColor", int32_t{Rgb(197, 230, 252)});
    layout.WriteProperty(u"BackLightColor", int32_t{Rgb(215, 240, 247)});
    layout.WriteProperty(u"BackDarkColor", int32_t{Rgb(241, 247, 252)});
    layout.WriteProperty(u"BorderColor", int32_t{Rgb(200, 241, 244)});
    layout.WriteProperty(u"Style", int32_t{1});
    layout.WriteProperty(u"ShowClose", false);
    frame.LoadProperties(&layout);
    // Placed before its layout was read: it draws itself again with the layout's style and colours.
    ucContainer1_->Refresh();
  } else if (d.name == u"btnSetup") {
    btnSetup_ =
        MakeButton(frame, u"重新安装", Rgb(255, 0, 0),
                   UnstallButtonPicture(env_.canvas, UnstallButton::kSetup), &frmUnstall::btnSetup_Click);
  } else if (d.name == u"btnDel") {
    btnDel_ =
        MakeButton(frame, u"删除", platform::kInvalidColor,
                   UnstallButtonPicture(env_.canvas, UnstallButton::kDelete), &frmUnstall::btnDel_Click);
  } else if (d.name == u"btnQuit") {
    btnQuit_ =
        MakeButton(frame, u"退出", platform::kInvalidColor,
                   UnstallButtonPicture(env_.canvas, UnstallButton::kQuit), &frmUnstall::btnQuit_Click);
  } else {
    // A control in the layout other than these four stops the load.
    throw PlatformError(kErrInvalidArgument, "no control " + ToUtf8(d.name) + " in the uninstall window");
  }
}

std::unique_ptr<controls::ucXPBtn> frmUnstall::MakeButton(ui::UserControl& frame,
                                                          const std::u16string& caption,
                                                          platform::ColorRef foreColor,
                                                          platform::Picture picture,
                                                          void (frmUnstall::*onClick)()) {
  // This program's buttons follow the pointer by capture rather than by a timer.
  auto button = std::make_unique<controls::ucXPBtn>(frame, env_, true);
  // The pictures are drawn when the program runs, so they come with the layout, not the description.
  ui::PropertyBag layout;
  layout.WriteProperty(u"ButtonStyle", int32_t{4});
  layout.WriteProperty(u"Font",
                       platform::Font{u"宋体", 10.5f, platform::FontUnit::kPoint, false, false, false, 134});
  layout.WriteProperty(u"BackColor", int32_t{Rgb(227, 227, 227)});
  layout.WriteProperty(u"Caption", caption);
  layout.WriteProperty(u"Picture", std::make_shared<const platform::Picture>(std::move(picture)));
  layout.WriteProperty(u"PictureAlign", int32_t{5});
  // kInvalidColor keeps the style's own text colour, so only the setup button gets red.
  if (foreColor != platform::kInvalidColor) layout.WriteProperty(u"ForeColor", int32_t{foreColor});
  // Kept in loadSubs_, which Form_Unload clears before the buttons are released.
  loadSubs_ +=
      frame.HostEvent.Subscribe([this, onClick](std::u16string_view event, std::vector<ui::PropValue>&) {
        if (event == u"Click") (this->*onClick)();
      });
  frame.LoadProperties(&layout);
  return button;
}

void frmUnstall::btnSetup_Click() {
  // Ignored while busy, although RegisterAddin and Uninstall also refuse a second call.
  if (logic_.IsBusy()) return;
  logic_.RegisterAddin(true);
}

void frmUnstall::btnDel_Click() {
  if (logic_.IsBusy()) return;
  // The window closes only when the removal ran through and set bDeleteSelf, so Unload goes on to
  // write unstall.bat.
  if (logic_.Uninstall()) PostUnload();
}

void frmUnstall::btnQuit_Click() {
  if (logic_.IsBusy()) return;
  // Quitting without a removal leaves bDeleteSelf false, so logic_.Unload deletes nothing.
  PostUnload();
}

void frmUnstall::PostUnload() {
  ResumeNext([&] { env_.ws.windows().PostMessage(form_.hWnd(), kUnloadMessage, 0, 0); });
}

void frmUnstall::Form_QueryUnload(int16_t& cancel) {
  // Closing by the title bar while a removal or registration runs would leave it half done.
  if (logic_.IsBusy()) cancel = 1;
}

void frmUnstall::Form_Unload() {
  // Detached first, so nothing calls back into buttons that are about to be destroyed.
  logic_.BusyChanged = nullptr;
  // A failure to write or start the batch file does not stop the rest of the teardown.
  ResumeNext([&] { logic_.Unload(); });
  loadSubs_.Clear();
  btnSetup_.reset();
  btnDel_.reset();
  btnQuit_.reset();
  ucContainer1_.reset();
  loaded_ = false;
  // Cleared last, after loaded_ is reset, so the next Show subscribes anew.
  formSubs_.Clear();
}

void frmUnstall::SetButtonsEnabled(bool enabled) {
  for (auto* b : {btnSetup_.get(), btnDel_.get(), btnQuit_.get()})
    if (b != nullptr) ResumeNext([&] { b->SetEnabled(enabled); });
}

}  // namespace tarnwick

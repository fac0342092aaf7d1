#include "installer/frmUnstall.h"

#include "base/error.h"
#include "installer/UnstallPictures.h"
#include "services/modApi.h"

namespace tarnwick {

namespace ui = platform::ui;
using platform::Rgb;

namespace {

constexpr char16_t kCaption[] = u"重新安装/卸载Velmora";
constexpr double kClientWidth = 6450, kClientHeight = 3780;
constexpr double kButtonTop = 1920, kButtonHeight = 1425;

}  // namespace

frmUnstall::frmUnstall(clsUnstall& logic, controls::ControlEnv env, const platform::FileSystem& files)
    : logic_(logic), env_(env), files_(files), form_(env.ws.GetForm(kFormName)) {}

void frmUnstall::Show() {
  if (form_.IsLoaded() && !loaded_) throw PlatformError(kErrInvalidArgument, "the window is open already");
  if (!loaded_) {
    formSubs_ += form_.Load.Subscribe([this] { Form_Load(); });
    formSubs_ += form_.QueryUnload.Subscribe([this](int16_t& cancel, int16_t) { Form_QueryUnload(cancel); });
    formSubs_ += form_.Unload.Subscribe([this](int16_t&) { Form_Unload(); });
  }
  form_.Show();
}

frmUnstall::~frmUnstall() {
  formSubs_.Clear();
  logic_.BusyChanged = nullptr;
  // Gone with the window still open (the machine shutting down): it closes, deleting nothing.
  if (loaded_) ResumeNext([&] { form_.UnloadForm(); });
}

void frmUnstall::Form_Load() {
  loaded_ = true;
  ui::Form& f = form_;
  auto& windows = env_.ws.windows();
  f.SetCaption(kCaption);
  f.SetBorderStyle(ui::BorderStyle::kFixedSingle);
  f.SetStartUpPosition(ui::StartUpPosition::kCenterScreen);
  f.SetScaleMode(ui::ScaleMode::kTwips);
  // The layout gives the client area; the frame adds its own.
  f.SetWidth(kClientWidth + (f.Width() - f.ScaleWidth()));
  f.SetHeight(kClientHeight + (f.Height() - f.ScaleHeight()));

  std::u16string icon = logic_.AppDir() + u"vlmr.ico";
  SetFormIcon(windows, files_, env_.canvas, f.hWnd(), icon, 0, logic_.ProgramFile());
  ResumeNext(
      [&] { windows.SetWindowPos(f.hWnd(), ui::kHwndTopmost, 0, 0, 0, 0, ui::kSwpNoMove | ui::kSwpNoSize); });
  logic_.InitProductInfo();

  // The procedure goes with the window, which this object unloads before it goes.
  previousProc_ = windows.SetWindowProc(
      f.hWnd(), [this, &windows](ui::WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
        if (m == kUnloadMessage) {
          form_.UnloadForm();
          return 0;
        }
        return windows.CallWindowProc(previousProc_, h, m, w, l);
      });

  ui::UserControl& panel = f.AddUserControl(u"ucContainer1", u"uninstall.ucContainer");
  ucContainer1_ = std::make_unique<controls::ucContainer>(panel, env_);
  {
    // The colours of theme 0, without the header bar or its close box.
    ui::PropertyBag layout;
    layout.WriteProperty(u"HeaderLightColor", int32_t{Rgb(215, 240, 247)});
    layout.WriteProperty(u"HeaderDarkColor", int32_t{Rgb(197, 230, 252)});
    layout.WriteProperty(u"BackLightColor", int32_t{Rgb(215, 240, 247)});
    layout.WriteProperty(u"BackDarkColor", int32_t{Rgb(241, 247, 252)});
    layout.WriteProperty(u"BorderColor", int32_t{Rgb(200, 241, 244)});
    layout.WriteProperty(u"Style", int32_t{1});
    layout.WriteProperty(u"ShowClose", false);
    panel.LoadProperties(&layout);
  }
  // Placed after its layout is read, so that it lays itself out with it.
  panel.Move(0, 0, 6735, 4095);

  ui::ImageBox& banner = f.AddImage(u"Image1", &panel);
  banner.Move(0, 0, controls::ToContainerUnits(banner, env_.ws, 8115, false),
              controls::ToContainerUnits(banner, env_.ws, 1575, true));
  banner.SetPicture(UnstallBanner(env_.canvas));

  btnSetup_ =
      PlaceButton(u"btnSetup", panel, u"重新安装", 480, 1575, Rgb(255, 0, 0),
                  UnstallButtonPicture(env_.canvas, UnstallButton::kSetup), &frmUnstall::btnSetup_Click);
  btnDel_ = PlaceButton(u"btnDel", panel, u"删除", 2160, 1455, platform::kInvalidColor,
                        UnstallButtonPicture(env_.canvas, UnstallButton::kDelete), &frmUnstall::btnDel_Click);
  btnQuit_ = PlaceButton(u"btnQuit", panel, u"退出", 4320, 1455, platform::kInvalidColor,
                         UnstallButtonPicture(env_.canvas, UnstallButton::kQuit), &frmUnstall::btnQuit_Click);

  logic_.BusyChanged = [this](bool busy) { SetButtonsEnabled(!busy); };
}

std::unique_ptr<controls::ucXPBtn> frmUnstall::PlaceButton(std::u16string_view name, ui::Window& on,
                                                           const std::u16string& caption, double left,
                                                           double width, platform::ColorRef foreColor,
                                                           platform::Picture picture,
                                                           void (frmUnstall::*onClick)()) {
  ui::UserControl& frame = form_.AddUserControl(name, u"uninstall.ucXPBtn", &on);
  const auto x = [&](double twips) { return controls::ToContainerUnits(frame, env_.ws, twips, false); };
  const auto y = [&](double twips) { return controls::ToContainerUnits(frame, env_.ws, twips, true); };
  // This program's buttons follow the pointer by capture rather than by a timer.
  auto button = std::make_unique<controls::ucXPBtn>(frame, env_, true);
  ui::PropertyBag layout;
  layout.WriteProperty(u"ButtonStyle", int32_t{4});
  layout.WriteProperty(u"Font",
                       platform::Font{u"宋体", 10.5f, platform::FontUnit::kPoint, false, false, false, 134});
  layout.WriteProperty(u"BackColor", int32_t{Rgb(227, 227, 227)});
  layout.WriteProperty(u"Caption", caption);
  layout.WriteProperty(u"Picture", std::make_shared<const platform::Picture>(std::move(picture)));
  layout.WriteProperty(u"PictureAlign", int32_t{5});
  if (foreColor != platform::kInvalidColor) layout.WriteProperty(u"ForeColor", int32_t{foreColor});
  loadSubs_ +=
      frame.HostEvent.Subscribe([this, onClick](std::u16string_view event, std::vector<ui::PropValue>&) {
        if (event == u"Click") (this->*onClick)();
      });
  frame.LoadProperties(&layout);
  frame.Move(x(left), y(kButtonTop), x(width), y(kButtonHeight));
  return button;
}

void frmUnstall::btnSetup_Click() {
  if (logic_.IsBusy()) return;
  logic_.RegisterAddin(true);
}

void frmUnstall::btnDel_Click() {
  if (logic_.IsBusy()) return;
  if (logic_.Uninstall()) PostUnload();
}

void frmUnstall::btnQuit_Click() {
  if (logic_.IsBusy()) return;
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
  logic_.BusyChanged = nullptr;
  ResumeNext([&] { logic_.Unload(); });
  loadSubs_.Clear();
  btnSetup_.reset();
  btnDel_.reset();
  btnQuit_.reset();
  ucContainer1_.reset();
  loaded_ = false;
  formSubs_.Clear();
}

void frmUnstall::SetButtonsEnabled(bool enabled) {
  for (auto* b : {btnSetup_.get(), btnDel_.get(), btnQuit_.get()})
    if (b != nullptr) ResumeNext([&] { b->SetEnabled(enabled); });
}

}  // namespace tarnwick

#include "commands/frmPaperSetting.h"

#include "base/error.h"
#include "base/winpath.h"
#include "commands/PostedAction.h"
#include "core/WindowLifetime.h"
#include "core/WindowSetUp.h"
#include "platform/sys/System.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;

namespace {
constexpr ui::ColorRef kBackColor = 16054783;  // red 255, green 249, blue 244
constexpr ui::ColorRef kOrange = 33023;
constexpr int32_t kFlatButton = 14;
constexpr char16_t kTemplateFile[] = u"vudizede.dot";
constexpr uintptr_t kCloseAction = 1;
// Twips, in the window's own scale.
constexpr double kCheckW = 735, kCheckH = 330;
}  // namespace

void frmPaperSetting::Show(AddinContext& ctx) {
  auto& form = ctx.ui().GetForm(kFormName);
  if (!form.IsLoaded()) {
    auto self = std::make_shared<frmPaperSetting>(ctx);
    TieToWindow(form, self, self->subs_, &frmPaperSetting::Form_Load, &frmPaperSetting::Form_Unload);
    form.SetCaption(u"组卷辅助");
    form.SetBorderStyle(ui::BorderStyle::kFixedSingle);
    form.SetStartUpPosition(ui::StartUpPosition::kCenterScreen);
    form.Move(0, 0, 6465, 4440);
    form.SetBackColor(kBackColor);
    form.LoadForm();
  }
  form.Show();
}

void frmPaperSetting::Form_Load(ui::Form& form) {
  form_ = &form;
  const controls::ControlEnv env{ctx_.ui(), ctx_.canvas()};
  auto& windows = ctx_.ui().windows();
  SetUpWindow(ctx_, form);
  // Closing waits until the exit button's own click is over.
  PostedAction::Install(windows, form, [&form](uintptr_t code) {
    if (code == kCloseAction && form.IsLoaded()) form.UnloadForm();
  });

  auto button = [&](std::u16string_view name, std::u16string_view caption, ui::Window* in, double x, double y,
                    double w, void (frmPaperSetting::*click)()) {
    // Each control object first takes its frame, then the frame is sized, so it lays itself out.
    ui::UserControl& frame = form.AddUserControl(name, u"Quillon.ucXPBtn", in);
    auto btn = std::make_unique<controls::ucXPBtn>(frame, env);
    frame.Move(x, y, w, 375);
    btn->SetButtonStyle(kFlatButton);
    btn->SetCaption(caption);
    subs_ += frame.HostEvent.Subscribe([this, click](std::u16string_view event, std::vector<ui::PropValue>&) {
      if (event == u"Click") (this->*click)();
    });
    return btn;
  };
  auto label = [&](std::u16string_view name, std::u16string_view caption, ui::Window* in, double x, double y,
                   double w) -> ui::Label& {
    ui::Label& l = form.AddLabel(name, in);
    l.Move(x, y, w, 255);
    l.SetWordWrap(false);
    l.SetCaption(caption);
    l.SetBackColor(kBackColor);
    return l;
  };

  ui::Frame& upper = form.AddFrame(u"Frame1");
  upper.Move(120, 60, 6105, 1830);
  upper.SetCaption(u"插入\"可能用到的原子量\"设置");
  upper.SetBackColor(kBackColor);
  const auto& elements = PaperElements();
  for (size_t i = 0; i < elements.size(); ++i) {
    ui::UserControl& frame =
        form.AddUserControl(u"chk", u"Quillon.ucXPCheck", &upper, static_cast<int32_t>(i));
    auto chk = std::make_unique<controls::ucXPCheck>(frame, env);
    frame.Move(150 + (i % 8) * kCheckW, 300 + static_cast<double>(i / 8) * kCheckH, kCheckW - 45, 255);
    frame.SetTag(elements[i].mass);
    chk->SetBackColor(kBackColor);
    chk->SetCaption(elements[i].symbol);
    chk->SetValue(elements[i].ticked ? 1 : 0);
    chkFrames_.push_back(&frame);
    chk_.push_back(std::move(chk));
  }
  btnInsYZL_ =
      button(u"btnInsYZL", u"插入原子量", &upper, 4725, 1320, 1200, &frmPaperSetting::btnInsYZL_Click);

  ui::Frame& lower = form.AddFrame(u"Frame2");
  lower.Move(120, 1980, 6105, 1560);
  lower.SetCaption(u"插入题型设置");
  lower.SetBackColor(kBackColor);
  label(u"Label1", u"示例：一、单项选择题(本题共8题，每题4分，共32分)", &lower, 150, 300, 5700);
  const char16_t* texts[] = {u"一、单项选择题", u"8", u"4"};
  const double xs[] = {150, 2490, 3840}, ws[] = {1650, 450, 450};
  for (int32_t i = 0; i < 3; ++i) {
    ui::UserControl& frame = form.AddUserControl(u"txtIns", u"Quillon.ucText", &lower, i);
    txtIns_[i] = std::make_unique<controls::ucText>(frame, env);
    frame.Move(xs[i], 690, ws[i], 330);
    txtIns_[i]->SetText(texts[i]);
    subs_ += frame.HostEvent.Subscribe([this, i](std::u16string_view event, std::vector<ui::PropValue>&) {
      if (event == u"Change") txtIns_Change(i);
    });
  }
  label(u"Label2", u"(本题共", &lower, 1830, 750, 660);
  label(u"Label3", u"题，每题", &lower, 2970, 750, 870);
  lblInfo_ = &label(u"lblInfo", u"分，共32分)", &lower, 4320, 750, 1500);
  btnInsTX_ = button(u"btnInsTX", u"插入题型", &lower, 4725, 1110, 1200, &frmPaperSetting::btnInsTX_Click);

  btnInsMFX_ =
      button(u"btnInsMFX", u"插入密封线", nullptr, 3360, 3600, 1380, &frmPaperSetting::btnInsMFX_Click);
  btnInsMFX_->SetForeColor(kOrange);
  btnExit_ = button(u"btnExit", u"退出", nullptr, 4845, 3600, 1380, &frmPaperSetting::btnExit_Click);
}

void frmPaperSetting::Form_Unload() {
  // The control objects go before the windows they stand on.
  chk_.clear();
  chkFrames_.clear();
  for (auto& t : txtIns_) t.reset();
  btnInsYZL_.reset();
  btnInsTX_.reset();
  btnInsMFX_.reset();
  btnExit_.reset();
  lblInfo_ = nullptr;
  form_ = nullptr;
  subs_.Clear();
}

NumberFormat frmPaperSetting::Format() const {
  NumberFormat f;
  if (ctx_.wdApp) {
    ResumeNext([&] { f.decimal = ctx_.wdApp->International(pw::wdDecimalSeparator); });
    ResumeNext([&] { f.thousands = ctx_.wdApp->International(pw::wdThousandsSeparator); });
  }
  return f;
}

std::u16string frmPaperSetting::Heading() const {
  return HeadingText(txtIns_[0]->Text(), txtIns_[1]->Text(), txtIns_[2]->Text(), Format());
}

std::u16string frmPaperSetting::Masses() const {
  std::vector<ElementMass> list;
  for (size_t i = 0; i < chk_.size(); ++i)
    list.push_back({chk_[i]->Caption(), chkFrames_[i]->Tag(), chk_[i]->Value() == 1});
  return MassesText(list);
}

void frmPaperSetting::txtIns_Change(int32_t index) {
  if ((index != 1 && index != 2) || !lblInfo_ || !txtIns_[1] || !txtIns_[2]) return;
  lblInfo_->SetCaption(TotalLabel(txtIns_[1]->Text(), txtIns_[2]->Text(), Format()));
}

void frmPaperSetting::InsertAtCaret(const std::u16string& text) {
  const pw::SelectionPtr sel = ctx_.App().Selection();
  sel->InsertAfter(text);
  sel->Collapse(pw::wdCollapseEnd);
}

void frmPaperSetting::btnInsTX_Click() {
  txtIns_Change(1);
  InsertAtCaret(Heading());
}

void frmPaperSetting::btnInsYZL_Click() { InsertAtCaret(Masses()); }

void frmPaperSetting::btnInsMFX_Click() {
  pw::Application& app = ctx_.App();
  if (!AutoTextExists(app, ctx_.sAppPath + u"Vudizede.dot", kSealingEntry)) {
    ctx_.ui().dialogs().MsgBox(u"抱歉，自动图文集[密封线]不存在！", ui::kMbExclamation, u"温馨提示");
    return;
  }
  pw::SelectionPtr sel;
  ResumeNext([&] { sel = app.Selection(); });
  ResumeNext([&] { sel->HomeKey(pw::wdStory); });
  ResumeNext([&] {
    app.Templates()
        ->Item(ctx_.sAppPath + kTemplateFile)
        ->AutoTextEntries()
        ->Item(kSealingEntry)
        ->Insert(*sel->Range(), true);
  });
}

void frmPaperSetting::btnExit_Click() {
  if (form_) PostedAction::Post(ctx_.ui().windows(), *form_, kCloseAction);
}

}  // namespace tarnwick

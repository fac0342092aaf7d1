/*
 * Runs the exam-paper helper window. Show loads the window once and shows it again on later calls.
 * Form_Load places the described layout, ties buttons and text boxes to handlers, and collects the
 * controls the handlers read; Form_Unload clears them. Each insert button builds text from those
 * controls and Word's number separators and writes it at the caret. The sealing-line button
 * instead inserts an AutoText entry at the start of the main text. Closing is posted to the window
 * rather than done inside the exit button's click.
 */
#include "commands/frmPaperSetting.h"

#include "base/error.h"
#include "base/winpath.h"
#include "commands/PostedAction.h"
#include "core/WindowLifetime.h"
#include "core/WindowSetUp.h"
#include "platform/sys/System.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowSystem.h"
#include "services/AutoTextInsert.h"
#include "services/modApi.h"
#include "services/modDialog.h"

TARNWICK_FORM_TEXT(frmPaperSetting)

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;

namespace {
constexpr ui::ColorRef kBackColor = 16054783;  // red 255, green 249, blue 244
constexpr char16_t kPaperTemplateFile[] = u"vudizede.dot";
constexpr uintptr_t kCloseAction = 1;
}  // namespace

void frmPaperSetting::Show(AddinContext& ctx) {
  auto& form = ctx.ui().GetForm(kFormName);
  // A new object is made only when the form is not loaded. A later call just shows the loaded
  // window, so its ticks and texts stay as they were.
  if (!form.IsLoaded()) {
    auto self = std::make_shared<frmPaperSetting>(ctx);
    TieToWindow(form, self, self->subs_, &frmPaperSetting::Form_Load, &frmPaperSetting::Form_Unload);
    form.SetCaption(u"组卷辅助");
    form.SetBorderStyle(ui::BorderStyle::kFixedSingle);
    form.SetStartUpPosition(ui::StartUpPosition::kCenterOwner);
    form.Move(0, 0, 6465, 4440);
    form.SetBackColor(kBackColor);
    form.LoadForm();
  }
  form.Show();
}

void frmPaperSetting::Form_Load(ui::Form& form) {
  form_ = &form;
  auto& windows = ctx_.ui().windows();
  // Word's window is its owner, which it opens centred on.
  SetUpWindow(ctx_, form, WindowLook{.aboveWord = true});
  // Closing waits until the exit button's own click is over.
  PostedAction::Install(windows, form, [&form](uintptr_t code) {
    if (code == kCloseAction && form.IsLoaded()) form.UnloadForm();
  });

  // The layout is parsed once per process and reused on every later load.
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmPaperSetting, controls::DescribedControlTypes());
  controls_ = std::make_unique<WindowControls>(ctx_, form);
  // Each wrapper ignores every event but its own. click calls the given member handler; change
  // passes on the index of the text box that changed.
  const auto click = [this](void (frmPaperSetting::*handler)()) -> WindowControls::HostEvent {
    return [this, handler](std::u16string_view event, std::vector<ui::PropValue>&) {
      if (event == u"Click") (this->*handler)();
    };
  };
  const auto change = [this](int32_t i) -> WindowControls::HostEvent {
    return [this, i](std::u16string_view event, std::vector<ui::PropValue>&) {
      if (event == u"Change") txtIns_Change(i);
    };
  };
  controls_->Place(layout, {{u"btnInsYZL", click(&frmPaperSetting::btnInsYZL_Click)},
                            {u"btnInsTX", click(&frmPaperSetting::btnInsTX_Click)},
                            {u"btnInsMFX", click(&frmPaperSetting::btnInsMFX_Click)},
                            {u"btnExit", click(&frmPaperSetting::btnExit_Click)},
                            {u"txtIns(0)", change(0)},
                            {u"txtIns(1)", change(1)},
                            {u"txtIns(2)", change(2)}});
  // The check box and its frame share index i, so chk_[i] and chkFrames_[i] describe the same
  // paper element when Masses pairs them.
  for (size_t i = 0; i < PaperElements().size(); ++i) {
    chk_.push_back(&controls_->Get<controls::ucXPCheck>(u"chk", static_cast<int32_t>(i)));
    chkFrames_.push_back(&controls_->Get<ui::UserControl>(u"chk", static_cast<int32_t>(i)));
  }
  for (int32_t i = 0; i < 3; ++i) txtIns_[i] = &controls_->Get<controls::ucText>(u"txtIns", i);
  lblInfo_ = &controls_->Get<ui::Label>(u"lblInfo");
}

void frmPaperSetting::Form_Unload() {
  // The control objects go before the windows they stand on.
  chk_.clear();
  chkFrames_.clear();
  txtIns_ = {};
  controls_.reset();
  lblInfo_ = nullptr;
  form_ = nullptr;
  subs_.Clear();
}

// Each separator is read on its own. A failing read, or a missing Word application, leaves that
// field at NumberFormat's default.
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
  // A value of 1 counts as ticked; the frame's Tag goes in as the element's second field.
  for (size_t i = 0; i < chk_.size(); ++i)
    list.push_back({chk_[i]->Caption(), chkFrames_[i]->Tag(), chk_[i]->Value() == 1});
  return MassesText(list);
}

void frmPaperSetting::txtIns_Change(int32_t index) {
  // Only boxes 1 and 2 feed the total label. The null checks make calls before load or after
  // unload do nothing.
  if ((index != 1 && index != 2) || !lblInfo_ || !txtIns_[1] || !txtIns_[2]) return;
  lblInfo_->SetCaption(TotalLabel(txtIns_[1]->Text(), txtIns_[2]->Text(), Format()));
}

void frmPaperSetting::InsertAtCaret(const std::u16string& text) {
  const pw::SelectionPtr sel = ctx_.App().Selection();
  // InsertAfter widens the selection over the new text, so collapsing to its end leaves the caret
  // just after it.
  sel->InsertAfter(text);
  sel->Collapse(pw::wdCollapseEnd);
}

void frmPaperSetting::btnInsTX_Click() {
  // The label is refreshed first so it shows the total of the heading about to be inserted.
  txtIns_Change(1);
  InsertAtCaret(Heading());
}

void frmPaperSetting::btnInsYZL_Click() { InsertAtCaret(Masses()); }

void frmPaperSetting::btnInsMFX_Click() {
  pw::Application& app = ctx_.App();
  // A template that could not be made has been reported already.
  if (ctx_.ensureTemplate && !ctx_.ensureTemplate()) return;
  if (!AutoTextExists(app, ctx_.sAppPath + u"Vudizede.dot", kSealingEntry)) {
    ctx_.ui().dialogs().MsgBox(u"抱歉，自动图文集[密封线]不存在！", ui::kMbExclamation, kMsgTitle);
    return;
  }
  // The start of the main text, wherever the caret is: from a header or a footer, the start of
  // the story would be the start of that header or footer.
  pw::RangePtr start;
  ResumeNext([&] { start = app.ActiveDocument()->Range(0, 0); });
  // When the range cannot be had, nothing is selected or inserted.
  if (!start) return;
  ResumeNext([&] { start->Select(); });
  ResumeNext([&] {
    InsertAutoTextEntry(app, ctx_.ui().dialogs(), ctx_.sAppPath + kPaperTemplateFile, kSealingEntry, *start);
  });
}

void frmPaperSetting::btnExit_Click() {
  // After unload form_ is null, so a late click posts nothing.
  if (form_) PostedAction::Post(ctx_.ui().windows(), *form_, kCloseAction);
}

}  // namespace tarnwick

#include "commands/frmEQ.h"

#include "base/error.h"
#include "base/text.h"
#include "base/winpath.h"
#include "commands/OutOfMemory.h"
#include "commands/PostedAction.h"
#include "commands/SavedClipboard.h"
#include "commands/ToolWindow.h"
#include "commands/frmSearch.h"
#include "core/WindowLifetime.h"
#include "core/WindowSetUp.h"
#include "platform/sys/System.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"
#include "services/modDialog.h"

TARNWICK_FORM_TEXT(frmEQ)

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;
using platform::Rgb;

frmEQ::frmEQ(AddinContext& ctx, std::shared_ptr<EquationStore> store) : ctx_(ctx), store_(std::move(store)) {}

bool frmEQ::IsLoaded(AddinContext& ctx) {
  auto* form = ctx.ui().FindForm(kFormName);
  return form && form->IsLoaded();
}

void frmEQ::Show(AddinContext& ctx) {
  RunSayingOutOfMemory(
      ctx, [&] { Open(ctx); },
      [&] {
        if (auto* form = ctx.ui().FindForm(kFormName); form && form->IsLoaded()) form->UnloadForm();
      });
}

void frmEQ::Open(AddinContext& ctx) {
  ui::Form& form = ctx.ui().GetForm(kFormName);
  if (form.IsLoaded()) {
    form.Show();
    frmSearch::Unload(ctx);
    return;
  }
  // A configured library out of reach is said by 添加, which refuses to write elsewhere.
  std::shared_ptr<EquationStore> store = ctx.equations.Open(
      ctx.files(), EquationStore::Locate(ctx.files(), ctx.xmlConfig.get(), ctx.sAppPath).path);
  if (store->KeepsWindowsShut()) {
    ctx.ui().dialogs().MsgBox(store->OpenErrorMessage(), ui::kMbInformation | ui::kMbOkOnly, kMsgTitle);
    return;
  }
  // A fresh object per opening, kept by the window's Unload handler until it unloads.
  auto self = std::make_shared<frmEQ>(ctx, std::move(store));
  TieToWindow(form, self, self->subs_, &frmEQ::Form_Load, &frmEQ::Form_Unload);
  form.Show();
}

void frmEQ::Form_Load(ui::Form& form) {
  form_ = &form;
  ui::WindowManager& windows = ctx_.ui().windows();
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmEQ, controls::DescribedControlTypes());
  forms::SetUpForm(form, layout);

  SetUpWindow(ctx_, form);
  frmSearch::Unload(ctx_);

  controls_ = std::make_unique<WindowControls>(ctx_, form);
  const auto click = [this](auto onClick) -> WindowControls::HostEvent {
    return [this, onClick](std::u16string_view event, std::vector<ui::PropValue>&) {
      if (form_ && event == u"Click") onClick(*this);
    };
  };
  controls_->Place(layout, {{u"btnSave", click([](frmEQ& self) {
                               RunSayingOutOfMemory(self.ctx_, [&] { self.btnSave_Click(); });
                             })},
                            // Closed once the click is over: the button goes with the window.
                            {u"btnQuit", click([](frmEQ& self) {
                               PostedAction::Post(self.ctx_.ui().windows(), *self.form_, kQuit);
                             })}});
  rtView_ = &controls_->Get<ui::RichTextBox>(u"rtView");
  subs_ += rtView_->Change.Subscribe([this] { rtView_Change(); });
  // The frame follows the preview, a pixel outside it whatever the screen's scale.
  const double px = ctx_.ui().TwipsPerPixelX(), py = ctx_.ui().TwipsPerPixelY();
  controls_->Get<ui::Shape>(u"Shape1").Move(rtView_->Left() - px, rtView_->Top() - py,
                                            rtView_->Width() + 2 * px, rtView_->Height() + 2 * py);
  txtKey_ = &controls_->Get<controls::ucText>(u"txtKey");
  chkBat_ = &controls_->Get<controls::ucXPCheck>(u"chkBat");

  std::weak_ptr<frmEQ> weak = weak_from_this();
  PostedAction::Install(windows, form, [weak](uintptr_t action) {
    auto self = weak.lock();
    if (self && action == kQuit && self->form_) self->form_->UnloadForm();
  });
  // Each opening shows the selection it opens on, whatever was seen before.
  lastStart_ = lastEnd_ = -1;
  timer_ = &form.AddTimer(u"Timer1");
  timer_->SetInterval(kTimerInterval);
  // Memory running out leaves the preview empty until the selection changes.
  subs_ += timer_->OnTimer.Subscribe([this] {
    RunSayingOutOfMemory(
        ctx_, [this] { Timer1_Timer(); }, [this] { ShowPreview(std::nullopt); });
  });
  timer_->SetEnabled(true);
}

void frmEQ::Form_Unload() {
  if (timer_) timer_->SetEnabled(false);
  // The controls' objects go before their frames do.
  controls_.reset();
  txtKey_ = nullptr;
  chkBat_ = nullptr;
  store_.reset();
  form_ = nullptr;
  rtView_ = nullptr;
  timer_ = nullptr;
  // Dropping the handlers lets the object go once the unload is over.
  subs_.Clear();
}

// Word's selection reaches the preview through the clipboard, which then gets back what the
// user had on it. A caret, or a copy that fails, empties the preview: "添加" then has nothing
// unrelated to store.
void frmEQ::Timer1_Timer() {
  pw::Application* app = ctx_.wdApp;
  if (!form_ || !app) return;
  pw::SelectionPtr sel;
  int32_t start = 0, end = 0;
  const bool seen = ResumeNext([&] {
    sel = app->Selection();
    if (sel->Type() == pw::wdNoSelection) throw PlatformError(pw::kWdErrNoDocument, "no selection");
    start = sel->Start();
    end = sel->End();
  });
  if (!seen || (start == lastStart_ && end == lastEnd_)) return;
  lastStart_ = start;
  lastEnd_ = end;

  std::optional<std::string> rtf;
  // Every character of the selection is at least a byte of its RTF.
  const bool tooLarge = static_cast<size_t>(end - start) > EquationStore::kMaxRtfChars;
  if (!tooLarge && (start != end || sel->Type() != pw::wdSelectionIP)) {
    platform::Clipboard& clip = ctx_.ui().clipboard();
    // A clipboard another program keeps open leaves the preview empty.
    ResumeNext([&] {
      const SavedClipboard saved = SavedClipboard::Take(clip);
      ResumeNext([&] {
        clip.Clear();
        sel->Copy();
        rtf = clip.GetRtf();
      });
      ResumeNext([&] { saved.PutBack(clip); });
    });
  }
  ShowPreview(rtf, tooLarge || (rtf && rtf->size() > EquationStore::kMaxRtfChars));
}

void frmEQ::ShowPreview(const std::optional<std::string>& rtf, bool tooLarge) {
  if (!rtView_) return;
  selectionTooLarge_ = tooLarge;
  selectionRtf_ = tooLarge ? std::string() : rtf.value_or(std::string());
  previewEdited_ = false;
  settingPreview_ = true;
  ResumeNext([&] {
    if (rtf && !tooLarge)
      rtView_->SetTextRTF(*rtf);
    else
      rtView_->SetText(u"");
  });
  rtView_Change();
  settingPreview_ = false;
}

void frmEQ::rtView_Change() {
  if (!rtView_ || !txtKey_) return;
  if (!settingPreview_) previewEdited_ = true;
  txtKey_->SetText(rtView_->Text());
}

void frmEQ::btnSave_Click() {
  if (!store_ || !rtView_ || !txtKey_) return;
  const std::u16string keyword = txtKey_->Text();
  const auto say = [&](std::u16string_view message) {
    ctx_.ui().dialogs().MsgBox(message, ui::kMbInformation | ui::kMbOkOnly, kMsgTitle);
  };
  // A row that size would freeze the search at every keystroke it shows in.
  if (selectionTooLarge_ && !previewEdited_) return say(EquationStore::kMsgTooLarge);
  const std::string rtf = previewEdited_ || selectionRtf_.empty() ? rtView_->TextRTF() : selectionRtf_;
  if (rtf.size() > EquationStore::kMaxRtfChars) return say(EquationStore::kMsgTooLarge);
  // New equations go into the library the teacher chose or nowhere: the default one is not it.
  const EquationStore::Location at = EquationStore::Locate(ctx_.files(), ctx_.xmlConfig.get(), ctx_.sAppPath);
  // Config.XML broken meanwhile still names her library, as last read; the break is said.
  TellConfigProblem(ctx_);
  if (!at.unreachable.empty()) return say(EquationStore::UnreachableAddMessage(at.unreachable));
  if (!EqualsNoCase(at.path, store_->path())) store_ = ctx_.equations.Open(ctx_.files(), at.path);
  // An empty preview (a caret, a copy that failed, an empty paragraph) is nothing to save; an empty
  // keyword under an equation is the keyword's fault.
  const std::u16string shown = rtView_->Text();
  const bool nothing = shown.find_first_not_of(u" \r\n\t\v") == std::u16string::npos;
  EquationStore::AddResult result = EquationStore::AddResult::kNothingToSave;
  if (!nothing) {
    result = EquationStore::AddResult::kFailed;
    ResumeNext([&] { result = store_->Add(ctx_.files(), keyword, FromUtf8(rtf)); });
  }
  // A failure names the library, which stays as it was.
  std::u16string message = std::u16string(EquationStore::kMsgSaveFailed) + u"\n" + store_->path();
  switch (result) {
    case EquationStore::AddResult::kAdded:
      // She may have chosen her own library; the settings that say so could not be read.
      message = at.configUnread ? EquationStore::kMsgSavedToDefault : EquationStore::kMsgSaved;
      break;
    case EquationStore::AddResult::kDuplicate:
      message = EquationStore::kMsgDuplicate;
      break;
    case EquationStore::AddResult::kNothingToSave:
      message = EquationStore::kMsgNothingToSave;
      break;
    case EquationStore::AddResult::kNoKeyword:
      message = EquationStore::kMsgNoKeyword;
      break;
    case EquationStore::AddResult::kInUse:
      message = EquationStore::kMsgInUse;
      break;
    case EquationStore::AddResult::kReadOnly:
      message = std::u16string(EquationStore::kMsgReadOnly) + u"\n" + store_->path();
      break;
    case EquationStore::AddResult::kTooLarge:
      message = EquationStore::TooLargeMessage(store_->path());
      break;
    case EquationStore::AddResult::kOutOfMemory:
      message = EquationStore::kMsgOutOfMemory;
      break;
    case EquationStore::AddResult::kFailed:
      break;
  }
  ctx_.ui().dialogs().MsgBox(message, ui::kMbInformation | ui::kMbOkOnly, kMsgTitle);
  using Add = EquationStore::AddResult;
  if (result == Add::kFailed || result == Add::kInUse || result == Add::kReadOnly ||
      result == Add::kTooLarge || result == Add::kOutOfMemory || !chkBat_ || chkBat_->Value() != 1)
    return;
  SelectNextParagraph();
}

// The paragraph after the one the selection ends in, in the selection's own story (a header's
// positions name other paragraphs of the main text); nothing after the story's last.
void frmEQ::SelectNextParagraph() {
  ResumeNext([&] {
    pw::Application& app = ctx_.App();
    const pw::RangePtr story = SelectionStory(app);
    const int32_t n = SelectionStoryRange(app, 0, app.Selection()->End())->Paragraphs()->Count();
    const pw::ParagraphsPtr paragraphs = story->Paragraphs();
    if (n < paragraphs->Count()) paragraphs->Item(n + 1)->Range()->Select();
  });
}

}  // namespace tarnwick

#include "commands/frmWord2PPT.h"

#include "base/Shielded.h"
#include "base/error.h"
#include "commands/FindSettings.h"
#include "commands/PostedAction.h"
#include "core/WindowLifetime.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;

namespace {
constexpr int32_t kRed = 255;
constexpr int32_t kWhite = 16777215;
constexpr int32_t kBlack = 0;
constexpr char16_t kFullScreenBar[] = u"Full Screen";

// A posted key's work: the action in the low bits, the blank's number above them.
constexpr uintptr_t kReveal = 1;
constexpr uintptr_t kHide = 2;
constexpr uintptr_t kEnd = 3;
constexpr int kActionBits = 2;

}  // namespace

void frmWord2PPT::Show(AddinContext& ctx) {
  auto& form = ctx.ui().GetForm(kFormName);
  if (form.IsLoaded()) return;
  auto self = std::make_shared<frmWord2PPT>(ctx);
  TieToWindow(form, self, self->subs_, &frmWord2PPT::Form_Load, &frmWord2PPT::Form_Unload);
  ResumeNext([&] { form.SetBorderStyle(ui::BorderStyle::kNone); });
  ResumeNext([&] { form.SetShowInTaskbar(false); });
  ResumeNext([&] { form.SetBackColor(0xFFFFFF); });
  form.Show();
}

bool frmWord2PPT::IsLoaded(AddinContext& ctx) {
  auto* form = ctx.ui().FindForm(kFormName);
  return form && form->IsLoaded();
}

std::vector<BlankSpan> frmWord2PPT::blankSpans() const {
  std::vector<BlankSpan> spans{{0, 0}};
  for (const auto& r : blanks_) spans.push_back({r->Start(), r->End()});
  return spans;
}

void frmWord2PPT::Form_Load(ui::Form& form) {
  form_ = &form;
  std::weak_ptr<frmWord2PPT> weak = weak_from_this();
  ResumeNext([&] {
    posting_ = PostedAction::Install(ctx_.ui().windows(), form, [weak](uintptr_t code) {
      if (auto self = weak.lock()) self->DoWork(code);
    });
  });
  tHook_ = clsHOOK::Create(ctx_);
  tHook_->KBHook = [weak](int32_t code, int32_t w, intptr_t l, int32_t& ret) {
    if (auto self = weak.lock()) self->tHook_KBHook(code, w, l, ret);
  };
  tHook_->SetKBHook(ctx_);
  ResumeNext([&] { form.Move(0, 0, 1, 1); });

  pw::Application& app = ctx_.App();
  ResumeNext([&] { doc_ = app.ActiveDocument(); });
  pw::SelectionPtr sel;
  ResumeNext([&] { sel = app.Selection(); });
  // The blanks are the main text's, whichever story the caret is in (a header, a footer): the
  // search starts at the main text's start.
  ResumeNext([&] {
    if (doc_) doc_->Range(0, 0)->Select();
  });
  revealedCount_ = 0;
  ending_ = false;
  blanks_.clear();

  // The blanks: red text with a single black underline, found by their formatting alone. The
  // teacher's own find settings come back afterwards.
  ResumeNext([&] {
    if (!doc_ || !sel) return;
    const pw::FindPtr find = sel->Find();
    FindSettings saved(*find);
    ResumeNext([&] { find->ClearFormatting(); });
    ResumeNext([&] { find->Replacement()->ClearFormatting(); });
    ResumeNext([&] { find->Font()->SetUnderline(pw::wdUnderlineSingle); });
    ResumeNext([&] { find->Font()->SetColor(kRed); });
    ResumeNext([&] { find->Font()->SetUnderlineColor(kBlack); });
    ResumeNext([&] { find->SetText(u""); });
    ResumeNext([&] { find->Replacement()->SetText(u""); });
    ResumeNext([&] { find->SetMatchWildcards(false); });
    ResumeNext([&] { find->SetForward(true); });
    ResumeNext([&] { find->SetWrap(pw::wdFindStop); });
    ResumeNext([&] { find->SetFormat(true); });
    // A caret that could not leave its header or footer would find that story's runs.
    if (sel->Range()->StoryType() != pw::wdMainTextStory) return;
    int32_t lastEnd = -1;
    while (true) {
      bool found = false;
      if (!ResumeNext([&] { found = find->Execute(); }) || !found) break;
      const int32_t start = sel->Start(), end = sel->End();
      // A search that stands still would find the same run for ever.
      if (end <= lastEnd || start == end) break;
      lastEnd = end;
      blanks_.push_back(doc_->Range(start, end));
    }
  });
  for (const auto& r : blanks_) HideAnswer(*r);

  ResumeNext([&] {
    const pw::ViewPtr view = app.ActiveWindow()->View();
    viewType_ = view->Type();
    fullScreen_ = view->FullScreen();
    viewSaved_ = true;
    ResumeNext([&] { view->SetType(pw::wdWebView); });
    ResumeNext([&] { view->SetFullScreen(true); });
  });
  ResumeNext([&] {
    const pw::CommandBarPtr bar = app.CommandBars()->Item(kFullScreenBar);
    barVisible_ = bar->Visible();
    barSaved_ = true;
    if (barVisible_) bar->SetVisible(false);
  });
  if (!blanks_.empty()) CaretAt(blanks_.front()->End());
  // Word takes the keyboard; the caret stays at the first blank (a click there would move it).
  ResumeNext([&] { app.Activate(); });
}

void frmWord2PPT::Form_Unload() {
  RestoreBlanks();
  // The hook goes first, so no key reaches a window that is going. A key being handled (an Esc
  // that ends play mode at once) holds the object until it returns.
  if (ctx_.hookObj == tHook_) ctx_.hookObj.reset();
  tHook_.reset();
  RestoreView();
  form_ = nullptr;
  subs_.Clear();
}

void frmWord2PPT::tHook_KBHook(int32_t Code, int32_t wParam, intptr_t lParam, int32_t& lRet) {
  if (Code != 0 || lParam == 0) return;
  const auto message = static_cast<uint32_t>(wParam);
  if (message != ui::msg::kKeyDown && message != ui::msg::kSysKeyDown && message != ui::msg::kKeyUp &&
      message != ui::msg::kSysKeyUp) {
    return;
  }
  const uint32_t vk = reinterpret_cast<const ui::KeyboardHookRecord*>(lParam)->vkCode;
  Shielded([&] { HandleKey(message, vk, lRet); });
}

// No Word call here: the key is taken or passed from the window's own count, and what it does to
// the document is posted.
void frmWord2PPT::HandleKey(uint32_t message, uint32_t vk, int32_t& lRet) {
  const bool down = message == ui::msg::kKeyDown || message == ui::msg::kSysKeyDown;
  if (vk == static_cast<uint32_t>(ui::vk::kLControl)) return;
  lRet = -1;
  // After Esc the keys are still play mode's until its end has been done.
  if (!down || ending_) return;
  const auto n = static_cast<int32_t>(blanks_.size());
  switch (vk) {
    case ui::vk::kEscape:
      ending_ = true;
      PostWork(kEnd, 0);
      break;
    case ui::vk::kLeft:
    case ui::vk::kUp:
      if (revealedCount_ < 1) {
        lRet = 0;
        break;
      }
      PostWork(kHide, revealedCount_);
      --revealedCount_;
      break;
    case ui::vk::kRight:
    case ui::vk::kDown:
      if (n == 0 || revealedCount_ >= n) {
        lRet = 0;
        break;
      }
      ++revealedCount_;
      PostWork(kReveal, revealedCount_);
      break;
    default:
      break;
  }
}

void frmWord2PPT::PostWork(uintptr_t action, int32_t blank) {
  const uintptr_t code = (static_cast<uintptr_t>(blank) << kActionBits) | action;
  bool posted = false;
  if (posting_ && form_) ResumeNext([&] { posted = PostedAction::Post(ctx_.ui().windows(), *form_, code); });
  // Without the window's message handling the work is done at once, so Esc always ends play
  // mode: a hook that swallowed every key with no way out would take the keyboard from Windows.
  if (!posted) DoWork(code);
}

void frmWord2PPT::DoWork(uintptr_t code) {
  const uintptr_t action = code & ((uintptr_t{1} << kActionBits) - 1);
  const auto blank = static_cast<int32_t>(code >> kActionBits);
  const auto n = static_cast<int32_t>(blanks_.size());
  const bool done = Shielded([&] {
    if (action == kEnd) {
      RestoreBlanks();
      if (form_) form_->UnloadForm();
    } else if (action == kReveal && blank >= 1 && blank <= n) {
      RevealAnswer(*blanks_[blank - 1]);
    } else if (action == kHide && blank >= 1 && blank <= n) {
      HideAnswer(*blanks_[blank - 1]);
      CaretAt(blank == 1 ? 0 : blanks_[blank - 2]->End());
    }
  });
  // A step that failed still lets Esc end play mode.
  if (!done && action == kEnd && form_) ResumeNext([&] { form_->UnloadForm(); });
}

void frmWord2PPT::RevealAnswer(pw::Range& range) {
  const pw::FontPtr font = range.Font();
  ResumeNext([&] { font->SetColor(kRed); });
  ResumeNext([&] { font->SetUnderlineColor(kBlack); });
  CaretAt(range.End());
}

void frmWord2PPT::HideAnswer(pw::Range& range) {
  ResumeNext([&] {
    const pw::FontPtr font = range.Font();
    ResumeNext([&] { font->SetColor(kWhite); });
    ResumeNext([&] { font->SetUnderline(pw::wdUnderlineSingle); });
    ResumeNext([&] { font->SetUnderlineColor(kBlack); });
  });
}

void frmWord2PPT::CaretAt(int32_t pos) {
  ResumeNext([&] { doc_->Range(pos, pos)->Select(); });
}

void frmWord2PPT::RestoreBlanks() {
  if (blanksRestored_) return;
  blanksRestored_ = true;
  for (const auto& r : blanks_) {
    ResumeNext([&] {
      const pw::FontPtr font = r->Font();
      ResumeNext([&] { font->SetColor(kRed); });
      ResumeNext([&] { font->SetUnderlineColor(kBlack); });
    });
  }
}

void frmWord2PPT::RestoreView() {
  pw::Application* app = ctx_.wdApp;
  if (!app) return;
  // The bar's own setting first, while full screen still shows it; then the view.
  if (barSaved_) ResumeNext([&] { app->CommandBars()->Item(kFullScreenBar)->SetVisible(barVisible_); });
  if (viewSaved_) {
    ResumeNext([&] {
      const pw::ViewPtr view = app->ActiveWindow()->View();
      ResumeNext([&] { view->SetFullScreen(fullScreen_); });
      ResumeNext([&] { view->SetType(viewType_); });
    });
  }
  barSaved_ = viewSaved_ = false;
}

}  // namespace tarnwick

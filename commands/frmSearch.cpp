#include "commands/frmSearch.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "commands/PostedAction.h"
#include "commands/SavedClipboard.h"
#include "commands/ToolWindow.h"
#include "commands/clsFunc.h"
#include "commands/frmEQ.h"
#include "core/WindowLifetime.h"
#include "core/WindowSetUp.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"
#include "services/modDialog.h"

TARNWICK_FORM_TEXT(frmSearch)

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;
using platform::Rgb;

namespace {

// The selection's last character's start: the caret itself for an insertion point.
int32_t LastCharacterStart(pw::Application& app) {
  const auto sel = app.Selection();
  int32_t pos = sel->Start();
  ResumeNext([&] { pos = sel->Characters()->Last()->Start(); });
  return pos;
}

void ActivateWindow(ui::WindowManager& windows, ui::WindowHandle hwnd) {
  if (hwnd != 0) ResumeNext([&] { windows.SendMessage(hwnd, ui::msg::kActivate, ui::msg::kWaActive, 0); });
}

// Bands of one colour each, the blue part moving by `blueStep` from one band to the next.
void FillGradient(platform::Surface& s, int32_t top, int32_t bottom, int32_t red, int32_t green, int32_t blue,
                  float blueStep, int32_t bands) {
  const int32_t bandHeight =
      static_cast<int32_t>(RoundHalfEven((bottom - top) / static_cast<double>(bands) + 1));
  const auto clamp = [](int32_t v) { return v > 255 ? 255 : v; };
  platform::RectI band{0, top, s.Width(), top + bandHeight};
  float b = static_cast<float>(blue);
  for (int32_t i = 0; i < bands; ++i) {
    const int32_t whole = static_cast<int32_t>(RoundHalfEven(b));
    s.FillRect(band, Rgb(clamp(red), clamp(green), clamp(whole)));
    b -= blueStep;
    if (b < 0) b = 0;
    band.top += bandHeight;
    band.bottom += bandHeight;
  }
}

}  // namespace

void clsFunc::SearchEqNow() { frmSearch::SearchEqNow(ctx_); }

frmSearch::frmSearch(AddinContext& ctx, std::shared_ptr<EquationStore> store)
    : ctx_(ctx), store_(std::move(store)) {}

bool frmSearch::IsLoaded(AddinContext& ctx) {
  auto* form = ctx.ui().FindForm(kFormName);
  return form && form->IsLoaded();
}

void frmSearch::Unload(AddinContext& ctx) {
  if (auto* form = ctx.ui().FindForm(kFormName); form && form->IsLoaded()) form->UnloadForm();
}

void frmSearch::SearchEqNow(AddinContext& ctx) {
  RunSayingOutOfMemory(
      ctx, [&] { OpenOrClose(ctx); }, [&] { Unload(ctx); });
}

void frmSearch::OpenOrClose(AddinContext& ctx) {
  ui::WindowManager& windows = ctx.ui().windows();
  if (ctx.searchEqNow.Checked()) {
    ActivateWindow(windows, GetWordHwnd(windows));
    Unload(ctx);
    return;
  }
  const ui::WindowHandle word = GetWordHwnd(windows);

  // A configured library out of reach (a share that is gone) is said once a session: the search
  // reads the default one meanwhile.
  const EquationStore::Location at = EquationStore::Locate(ctx.files(), ctx.xmlConfig.get(), ctx.sAppPath);
  // Config.XML broken meanwhile still gives the address last read; the break is said.
  TellConfigProblem(ctx);
  if (!at.unreachable.empty() && !ctx.toldLibraryUnreachable) {
    ctx.toldLibraryUnreachable = true;
    ctx.ui().dialogs().MsgBox(EquationStore::UnreachableSearchMessage(at.unreachable),
                              ui::kMbInformation | ui::kMbOkOnly, kMsgTitle);
  }
  // A file that is there but is no equation library, too large, or whose log another program
  // holds, is said at once; the window does not open.
  std::shared_ptr<EquationStore> store = ctx.equations.Open(ctx.files(), at.path);
  if (store->KeepsWindowsShut()) {
    ctx.ui().dialogs().MsgBox(store->OpenErrorMessage(), ui::kMbInformation | ui::kMbOkOnly, kMsgTitle);
    return;
  }
  // A missing one is said once a session, so the empty window does not look dead; the window
  // still opens, and "＋" can still be reached.
  if (store->status() == EquationStore::OpenStatus::kMissing && !ctx.toldLibraryMissing) {
    ctx.toldLibraryMissing = true;
    ctx.ui().dialogs().MsgBox(EquationStore::MissingMessage(store->path()),
                              ui::kMbInformation | ui::kMbOkOnly, kMsgTitle);
  }

  ui::Form& form = ctx.ui().GetForm(kFormName);
  // Still loaded when a close was asked for and has not been delivered yet.
  if (form.IsLoaded() && !form.UnloadForm()) return;
  // A fresh object per opening, kept by the window's Unload handler until it unloads.
  auto self = std::make_shared<frmSearch>(ctx, std::move(store));
  TieToWindow(form, self, self->subs_, &frmSearch::Form_Load, &frmSearch::Form_Unload);
  form.LoadForm();
  if (!form.IsLoaded()) return;
  SetUpWindow(ctx, form, WindowLook().WithoutIcon());

  // Two pixels below the caret's line, at its left edge.
  ResumeNext([&] {
    pw::Application& app = ctx.App();
    int32_t left = 0, top = 0, width = 0, height = 0;
    app.ActiveWindow()->GetPoint(left, top, width, height, *app.Selection()->Range());
    const ui::PixelRect r = form.ScreenRect();
    windows.MoveWindow(form.hWnd(), left, top + height + 2, r.Width(), r.Height(), true);
  });
  self->SetCaption(kPrefix);
  form.Show();
  ActivateWindow(windows, word);
}

void frmSearch::Form_Load(ui::Form& form) {
  form_ = &form;
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmSearch, controls::DescribedControlTypes());
  forms::SetUpForm(form, layout);
  PlaceControls(layout);
  PaintBackground();

  std::weak_ptr<frmSearch> weak = weak_from_this();
  PostedAction::Install(ctx_.ui().windows(), form, [weak](uintptr_t action) {
    if (auto self = weak.lock()) self->OnPosted(action);
  });
  // Dragged by its background, like a caption bar.
  subs_ += form.events.MouseDown.Subscribe([this, &form](int16_t button, int16_t, float, float) {
    if (button != ui::kLeftButton) return;
    ctx_.ui().input().ReleaseCapture();
    ctx_.ui().windows().SendMessage(form.hWnd(), ui::msg::kNcLButtonDown, ui::msg::kHtCaption, 0);
  });

  ResumeNext([&] { startPos_ = LastCharacterStart(ctx_.App()); });
  lastCaret_ = 0;
  runEnd_ = runCaret_ = startPos_;
  ResumeNext([&] {
    // A story that cannot be read is none: the first tick closes.
    const pw::RangePtr story = SelectionStory(ctx_.App());
    docLength_ = story->End();
    storyType_ = story->StoryType();
  });
  // The toggle is on exactly while the window is loaded; the ribbon, the bar and F3 follow it.
  ctx_.searchEqNow.SetChecked(true);
  ctx_.windows.searchPickResult = [weak](int16_t index) {
    auto self = weak.lock();
    if (!self || !self->form_) return;
    self->Guarded([&] {
      self->RichTextBox1_MouseUP(index, 0, 1, 1.0f, 1.0f);
      self->RichTextBox1_DblClick(index);
    });
  };

  timer_ = &form.AddTimer(u"Timer1");
  timer_->SetInterval(kTimerInterval);
  subs_ += timer_->OnTimer.Subscribe([this] { Guarded([this] { Timer1_Timer(); }); });
  timer_->SetEnabled(true);
}

void frmSearch::PlaceControls(const forms::FormDescription& layout) {
  ui::Form& form = *form_;
  controls_ = std::make_unique<WindowControls>(ctx_, form);
  const auto post = [this](Action action) -> WindowControls::HostEvent {
    return [this, action](std::u16string_view event, std::vector<ui::PropValue>&) {
      if (event != u"Click" || !form_) return;
      if (action == kClose) ctx_.searchEqNow.SetChecked(false);
      // Acted on once the click is over: the button goes with the window.
      PostedAction::Post(ctx_.ui().windows(), *form_, action);
    };
  };
  controls_->Place(layout, {{u"btnAdd", post(kOpenEntry)}, {u"btnClose", post(kClose)}});
  {
    // A magnifying glass over a flask's outline, the window's mark.
    auto s = ctx_.canvas().CreateSurface(24, 24, Rgb(255, 0, 255));
    s->Cls();
    s->FillRect({0, 0, 24, 24}, Rgb(228, 237, 251));
    s->Line(4, 4, 4, 10, Rgb(40, 90, 160));
    s->Line(9, 4, 9, 10, Rgb(40, 90, 160));
    s->Line(4, 10, 1, 20, Rgb(40, 90, 160));
    s->Line(9, 10, 12, 20, Rgb(40, 90, 160));
    s->Line(1, 20, 12, 20, Rgb(40, 90, 160));
    s->FrameRect({12, 6, 21, 15}, Rgb(200, 60, 40));
    s->Line(19, 14, 23, 19, Rgb(200, 60, 40));
    controls_->Get<ui::ImageBox>(u"Image1").SetPicture(platform::Picture::FromBitmap(s->GetImage()));
  }
  lblShow_ = &controls_->Get<ui::Label>(u"lblShow");
  for (int16_t i = 0; i < kResultBoxes; ++i) {
    ui::RichTextBox& box = controls_->Get<ui::RichTextBox>(u"RichTextBox1", i);
    subs_ += box.events.DblClick.Subscribe([this, i] { Guarded([this, i] { RichTextBox1_DblClick(i); }); });
    subs_ += box.events.MouseUp.Subscribe([this, i](int16_t button, int16_t shift, float x, float y) {
      Guarded([&] { RichTextBox1_MouseUP(i, button, shift, x, y); });
    });
  }
}

// The header's bands and the body's, then a one-pixel outline; the window's size never changes,
// so the picture is made once.
void frmSearch::PaintBackground() {
  ui::Form& form = *form_;
  const ui::PixelRect r = form.ScreenRect();
  const int32_t width = r.Width(), height = r.Height();
  if (width <= 0 || height <= 0) return;
  auto s = ctx_.canvas().CreateSurface(width, height, Rgb(228, 237, 251));
  s->Cls();
  FillGradient(*s, 0, 30, 165, 191, 215, -1.0f, 40);
  FillGradient(*s, 30, height, 228, 237, 251, -0.5f, 60);
  s->FrameRect({0, 0, width, height}, Rgb(173, 193, 220));
  form.SetPicture(platform::Picture::FromBitmap(s->GetImage()));
}

void frmSearch::Form_Unload() {
  if (timer_) timer_->SetEnabled(false);
  // The buttons' objects go before their frames do.
  controls_.reset();
  form_ = nullptr;
  lblShow_ = nullptr;
  timer_ = nullptr;
  store_.reset();
  ctx_.searchEqNow.SetChecked(false);
  // Dropping the handlers lets the object go once the unload is over.
  subs_.Clear();
}

void frmSearch::Guarded(const std::function<void()>& step) {
  // Closed once the handler is over, not from inside it.
  RunSayingOutOfMemory(ctx_, step, [this] {
    if (timer_) timer_->SetEnabled(false);
    if (form_) PostedAction::Post(ctx_.ui().windows(), *form_, kClose);
  });
}

void frmSearch::OnPosted(uintptr_t action) {
  if (!form_) return;
  if (action == kClose) {
    Unload(ctx_);
  } else if (action == kOpenEntry) {
    // The entry window closes this one as it loads.
    frmEQ::Show(ctx_);
  }
}

int32_t frmSearch::CaretPosition() const { return LastCharacterStart(ctx_.App()); }

ui::RichTextBox* frmSearch::Box(int16_t index) const {
  if (!form_ || index < 0 || index >= kResultBoxes) return nullptr;
  return dynamic_cast<ui::RichTextBox*>(form_->FindControl(u"RichTextBox1", index));
}

bool frmSearch::FollowRun(bool forPick) {
  pw::Application* app = ctx_.wdApp;
  if (!form_ || !app) return false;
  int32_t caret = 0, length = 0, storyType = 0;
  bool ip = false;
  if (!ResumeNext([&] {
        ip = app->Selection()->Type() == pw::wdSelectionIP;
        if (ip) caret = CaretPosition();
        const pw::RangePtr story = SelectionStory(*app);
        length = story->End();
        storyType = story->StoryType();
      }))
    return true;
  // Gone to another story: the run's positions name other text there.
  if (storyType == 0 || storyType != storyType_) return false;
  if (!ip) return !forPick;  // a selection is looked at once it is a caret again
  const int32_t grown = length - docLength_;
  const int32_t moved = caret - runCaret_;
  const bool caretInRun = runCaret_ >= startPos_ && runCaret_ <= runEnd_;
  bool inRun = caretInRun;
  if (grown != 0 && caretInRun && moved == grown) {
    runEnd_ += grown;  // typed, pasted or backspaced at the caret
  } else if (grown < 0 && caretInRun && moved == 0) {
    if (caret < runEnd_) runEnd_ = std::max(caret, runEnd_ + grown);  // Delete inside the run
  } else if (grown != 0) {
    inRun = false;  // the document changed away from the caret
  }
  runCaret_ = caret;
  docLength_ = length;
  return inRun && runEnd_ >= startPos_ && caret >= startPos_ && caret <= runEnd_;
}

void frmSearch::Timer1_Timer() {
  pw::Application* app = ctx_.wdApp;
  if (!form_ || !app) return;
  if (!FollowRun()) {
    PostedAction::Post(ctx_.ui().windows(), *form_, kClose);
    return;
  }
  int32_t caret = 0;
  bool ip = false;
  ResumeNext([&] {
    ip = app->Selection()->Type() == pw::wdSelectionIP;
    if (ip) caret = CaretPosition();
  });
  if (!ip || caret == lastCaret_) return;
  lastCaret_ = caret;
  // At or before the start the caption keeps what it showed.
  if (startPos_ >= caret) return;
  // The whole typed run, also while the caret goes back into it to mend a keyword.
  std::u16string typed;
  if (!ResumeNext([&] { typed = SelectionStoryRange(*app, startPos_, runEnd_)->Text(); })) return;
  SetCaption(std::u16string(kPrefix) + typed);
}

void frmSearch::SetCaption(std::u16string_view caption) {
  if (!lblShow_ || lblShow_->Caption() == caption) return;
  lblShow_->SetCaption(caption);
  lblShow_Change();
}

// Every keyword is bound into the library's query; the boxes show the rows' own RTF.
void frmSearch::lblShow_Change() {
  const std::u16string caption = lblShow_->Caption();
  if (caption == kPrefix || !store_) return;
  const std::u16string typed = caption.substr(kPrefix.size());
  std::vector<int64_t> rows;
  if (!ResumeNext([&] { rows = store_->Find(EquationStore::SplitKeywords(typed)); })) return;
  keywordRun_ = typed;
  // The same rows keep their boxes: rebuilding rich text at every keystroke is what costs.
  if (rows == resultRows_) return;
  resultRows_ = rows;
  for (int16_t i = 0; i < kResultBoxes; ++i) {
    ui::RichTextBox* box = Box(i);
    if (!box) continue;
    ResumeNext([&] {
      if (static_cast<size_t>(i) < rows.size())
        box->SetTextRTF(ToUtf8(store_->Rtf(rows[i])));
      else
        box->SetText(u"");
    });
  }
}

void frmSearch::RichTextBox1_MouseUP(int16_t index, int16_t, int16_t, float, float) {
  ui::RichTextBox* box = Box(index);
  if (!box) return;
  const std::u16string text = box->Text();
  const int32_t n = static_cast<int32_t>(text.size());
  int32_t p = n;
  while (p > 0 && (text[p - 1] == u'\r' || text[p - 1] == u'\n')) --p;
  if (p == n) return;
  ResumeNext([&] {
    box->SetSelStart(p);
    box->SetSelLength(n - p);
    box->SetSelText(u"");
  });
}

void frmSearch::RichTextBox1_DblClick(int16_t index) { ZORVAKBBEQ(index); }

void frmSearch::ZORVAKBBEQ(int16_t index) {
  ui::RichTextBox* box = Box(index);
  if (!box || box->Text().empty() || static_cast<size_t>(index) >= resultRows_.size()) return;
  ui::WindowManager& windows = ctx_.ui().windows();
  // Word as it is now, not as the last tick saw it: a click elsewhere since then closes.
  if (!FollowRun(true)) {
    ActivateWindow(windows, GetWordHwnd(windows));
    Unload(ctx_);
    return;
  }
  ResumeNext([&] { windows.LockWindowUpdate(box->hWnd()); });
  std::optional<PlatformError> clipboardError;

  // Only the keyword run that was searched is replaced: when the caret has gone elsewhere (or
  // back before the start), the search closes and the document keeps what it has.
  ResumeNext([&] {
    pw::Application& app = ctx_.App();
    const int32_t caret = runEnd_;
    if (caret <= startPos_) return;
    if (SelectionStoryRange(app, startPos_, caret)->Text() != keywordRun_) return;

    // The row's own RTF, which keeps what a rich-text box would drop (the conditions' fields).
    std::string rtf = ToUtf8(store_->Rtf(resultRows_[index]));
    if (rtf.empty()) rtf = box->TextRTF();
    // The clipboard carries the equation into Word and then gets back what the user had on it.
    platform::Clipboard& clip = ctx_.ui().clipboard();
    std::optional<SavedClipboard> saved;
    try {
      saved = SavedClipboard::Take(clip);
      clip.Clear();
      clip.SetRtf(rtf);
    } catch (const PlatformError& e) {
      if (saved) ResumeNext([&] { saved->PutBack(clip); });
      clipboardError = e;
      return;
    }
    const pw::SelectionPtr sel = app.Selection();
    const bool pasted = ResumeNext([&] {
      // Pasting over the keywords: they go only when the equation comes.
      sel->SetRange(startPos_, caret);
      sel->Paste();
    });
    ResumeNext([&] { saved->PutBack(clip); });
    if (!pasted) return;
    // The equation's own paragraph end stays out, as a trimmed result box would have it.
    int32_t end = sel->End();
    while (end > startPos_) {
      const pw::RangePtr last = SelectionStoryRange(app, end - 1, end);
      const std::u16string text = last->Text();
      if (text != u"\r" && text != u"\n") break;
      last->Delete();
      --end;
    }
    sel->SetRange(end, end);
    ResumeNext([&] { sel->Font()->SetSubscript(false); });
    ResumeNext([&] { sel->Font()->SetSuperscript(false); });
  });

  ResumeNext([&] { windows.LockWindowUpdate(0); });
  if (clipboardError) {
    // Nothing changed in the document: the keywords and the list stay, to pick again once the
    // clipboard is free.
    SayClipboardFailed(ctx_.ui().dialogs(), *clipboardError);
    ActivateWindow(windows, GetWordHwnd(windows));
    return;
  }
  ActivateWindow(windows, GetWordHwnd(windows));
  Unload(ctx_);
}

}  // namespace tarnwick

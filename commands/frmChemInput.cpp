#include "commands/frmChemInput.h"

#include <algorithm>

#include "base/error.h"
#include "commands/WordSteps.h"
#include "core/WindowLifetime.h"
#include "platform/ui/WindowSystem.h"
#include "services/ConfigIds.h"
#include "services/modApi.h"

namespace tarnwick {

namespace pw = platform::word;

void frmChemInput::Load(AddinContext& ctx) {
  auto& form = ctx.ui().GetForm(kFormName);
  // Still loaded for an add-in that was disconnected with the mode on: start afresh for this one.
  if (form.IsLoaded() && !form.UnloadForm()) return;
  // A fresh object per loading: the rules and the remembered end position start afresh.
  // The window keeps the object through its Unload handler until the object, unloading, drops
  // its handlers and with them itself.
  auto self = std::make_shared<frmChemInput>(ctx);
  TieToWindow(form, self, self->subs_, &frmChemInput::Form_Load, &frmChemInput::Form_Unload);
  form.LoadForm();
  form.SetVisible(false);
}

void frmChemInput::Unload(AddinContext& ctx) {
  if (auto* form = ctx.ui().FindForm(kFormName); form && form->IsLoaded()) form->UnloadForm();
}

bool frmChemInput::IsLoaded(AddinContext& ctx) {
  auto* form = ctx.ui().FindForm(kFormName);
  return form && form->IsLoaded();
}

// The mode is on exactly while its window is loaded; the ribbon, the bar and F2 follow from here.
void frmChemInput::Form_Load(platform::ui::Form& form) {
  ctx_.chemInputMode.SetChecked(true);
  LoadInputRules();
  auto& timer = form.AddTimer(u"Timer1");
  timer.SetInterval(kTimerInterval);
  subs_ += timer.OnTimer.Subscribe([this] { Timer1_Timer(); });
  // Without rules the mode shows as on and does nothing.
  timer.SetEnabled(!rules_.empty());
}

void frmChemInput::Form_Unload() {
  ctx_.chemInputMode.SetChecked(false);
  rules_.clear();
  lastRule_ = -1;
  subs_.Clear();
}

void frmChemInput::LoadInputRules() {
  rules_.clear();
  lastRule_ = -1;
  if (!ctx_.xmlConfig) return;
  // Rules pasted into Config.XML while Word runs count from the next time the mode is on.
  ctx_.xmlConfig->ReloadIfChanged();
  rules_ = ctx_.xmlConfig->GetItems2Arr(config::kChemInputRules);
  lastRule_ = static_cast<int32_t>(rules_.size()) - 1;
}

void frmChemInput::Timer1_Timer() {
  if (!ctx_.chemInputMode.Checked() || !ctx_.regx) return;
  pw::Application* app = ctx_.wdApp;
  if (!app) return;

  // Only an insertion point is examined: a selected text is never replaced. A change made while
  // text is selected is looked at once the caret is back, since the end is remembered only here.
  int32_t caret = 0;
  bool ip = false;
  ResumeNext([&] {
    auto sel = app->Selection();
    ip = sel->Type() == pw::wdSelectionIP;
    if (ip) caret = sel->Start();
  });
  if (!ip) return;

  // The caret's own story, whatever kind: typing in a header, a footnote or a text box leaves the
  // main text's length as it was.
  pw::RangePtr story;
  if (!ResumeNext([&] { story = SelectionStory(*app); })) return;
  int32_t end = 0;
  if (!ResumeNext([&] { end = story->End(); })) return;
  if (end == lastEnd_) return;
  lastEnd_ = end;

  const int32_t windowStart = caret > kWindowChars ? caret - kWindowChars : 0;
  std::u16string text;
  if (!ResumeNext([&] { text = SelectionStoryRange(*app, windowStart, caret)->Text(); })) return;

  for (int32_t i = 0; i <= lastRule_; ++i) {
    const ChemInputRule& rule = rules_[i];
    std::u16string m;
    // A pattern the engine rejects counts as no match.
    ResumeNext([&] { m = ctx_.regx->RegxGetMatch(text, rule.srcStr() + u"$", rule.IgnoreCase()); });
    if (m.empty()) continue;
    ApplyRule(rule, m, caret);
    return;
  }
}

// m is the whole text the rule matched before the caret, so exactly those characters are
// rewritten even when the pattern's groups leave some of them out.
void frmChemInput::ApplyRule(const ChemInputRule& rule, const std::u16string& m, int32_t caret) {
  pw::Application& app = *ctx_.wdApp;
  clsRegx& regx = *ctx_.regx;
  const int32_t n = static_cast<int32_t>(m.size());

  std::u16string r;
  if (!ResumeNext([&] { r = regx.RegxRep(m, rule.srcStr(), rule.resStr(), true); })) return;
  if (r == m) {
    // A rule that gives back its own two letters asks for the second one in lower case (CL: Cl).
    if (n == 2) ResumeNext([&] { SelectionStoryRange(app, caret - 1, caret)->SetCase(pw::wdLowerCase); });
    return;
  }

  ResumeNext([&] { app.SetScreenUpdating(false); });
  const TaggedResult result = SplitTags(regx, r, m);
  if (result.plain != m) Retype(caret - n, m, result.plain);
  const int32_t base = caret - n;
  // What now stands at base: the plain result, or the typed text it equals.
  const int32_t written = static_cast<int32_t>(result.plain.size());
  FormatSpans(result.subscripts, base, written, Script::kSubscript);
  FormatSpans(result.superscripts, base, written, Script::kSuperscript);
  ResumeNext([&] { TypeInNormalPosition(*app.Selection()); });
  ResumeNext([&] { app.SetScreenUpdating(true); });
}

// Each kind's spans are counted in the result with the other kind's tags removed. A step that
// fails leaves its part as the typed text had it: `fallback` and no spans.
frmChemInput::TaggedResult frmChemInput::SplitTags(clsRegx& regx, const std::u16string& r,
                                                   const std::u16string& fallback) {
  TaggedResult t{fallback, {TagSpan{}}, {TagSpan{}}};
  ResumeNext([&] {
    t.subscripts = regx.RegxGetTagSpans(regx.RegxRep(r, u"<[/]?[P]>", u"", true), u"<B>(.*?)</B>", true);
  });
  ResumeNext([&] {
    t.superscripts = regx.RegxGetTagSpans(regx.RegxRep(r, u"<[/]?[B]>", u"", true), u"<P>(.*?)</P>", true);
  });
  ResumeNext([&] { t.plain = regx.RegxRep(r, u"<[/]?[PB]>", u"", true); });
  return t;
}

// The typed characters from `base` give way to the plain result, the caret after it. Only what
// the result changes is retyped: the characters it keeps before and after keep their own
// formatting (a raised charge, a subscript count, a paragraph mark). The retyped ones are level
// text, whatever stands before them; the result's tags format them afterwards.
void frmChemInput::Retype(int32_t base, const std::u16string& typed, const std::u16string& plain) {
  pw::Application& app = *ctx_.wdApp;
  size_t head = 0;
  while (head < typed.size() && head < plain.size() && typed[head] == plain[head]) ++head;
  size_t tail = 0;
  while (tail < typed.size() - head && tail < plain.size() - head &&
         typed[typed.size() - 1 - tail] == plain[plain.size() - 1 - tail])
    ++tail;
  const int32_t from = base + static_cast<int32_t>(head);
  const int32_t to = base + static_cast<int32_t>(typed.size() - tail);
  // A collapsed range would delete the character after it.
  if (from < to) ResumeNext([&] { SelectionStoryRange(app, from, to)->Delete(); });
  ResumeNext([&] {
    auto sel = app.Selection();
    sel->SetRange(from, from);
    if (plain.size() > head + tail) {
      sel->SetText(plain.substr(head, plain.size() - head - tail));
      TypeInNormalPosition(*sel);
    }
    const int32_t end = base + static_cast<int32_t>(plain.size());
    sel->SetRange(end, end);
  });
}

// Unpaired tags in a hand-edited rule give spans that run past the result: only what the rule
// wrote is formatted, never the text after it.
void frmChemInput::FormatSpans(const std::vector<TagSpan>& spans, int32_t base, int32_t written,
                               Script script) {
  if (spans.empty() || spans.front().start == -1) return;
  for (const TagSpan& s : spans) {
    const int32_t from = std::max(s.start, 0);
    const int32_t to = std::min(s.start + s.length, written);
    if (from < to) SetScriptInSelectionStory(*ctx_.wdApp, base + from, base + to, script);
  }
}

}  // namespace tarnwick

#include "commands/frmChemInput.h"

#include <algorithm>

#include "base/error.h"

namespace tarnwick {

namespace pw = platform::word;

namespace {

constexpr std::u16string_view kFont = u"Times New Roman";

}  // namespace

void frmChemInput::Load(AddinContext& ctx) {
  auto& form = ctx.ui().GetForm(kFormName);
  // Still loaded for an add-in that was disconnected with the mode on: start afresh for this one.
  if (form.IsLoaded() && !form.UnloadForm()) return;
  // A fresh object per loading: the rules and the remembered end position start afresh.
  auto self = std::make_shared<frmChemInput>(ctx);
  form.Load = [self, &form] { self->Form_Load(form); };
  form.Unload = [self](int16_t&) { self->Form_Unload(); };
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

void frmChemInput::Form_Load(platform::ui::Form& form) {
  LoadInputRules();
  auto& timer = form.AddTimer(u"Timer1");
  timer.SetInterval(kTimerInterval);
  std::weak_ptr<frmChemInput> weak = weak_from_this();
  timer.OnTimer = [weak] {
    if (auto self = weak.lock()) self->Timer1_Timer();
  };
  // Without rules the mode shows as on and does nothing.
  timer.SetEnabled(!rules_.empty());
}

void frmChemInput::Form_Unload() {
  rules_.clear();
  lastRule_ = -1;
}

void frmChemInput::LoadInputRules() {
  rules_.clear();
  if (ctx_.xmlConfig) rules_ = ctx_.xmlConfig->GetItems2Arr(u"101");
  lastRule_ = static_cast<int32_t>(rules_.size()) - 1;
}

void frmChemInput::Timer1_Timer() {
  if (!ctx_.bChemInputMode || !ctx_.regx) return;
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

  int32_t end = 0;
  if (!ResumeNext([&] { end = app->ActiveDocument()->Content()->End(); })) return;
  if (end == lastEnd_) return;
  lastEnd_ = end;

  const int32_t windowStart = caret > kWindowChars ? caret - kWindowChars : 0;
  std::u16string text;
  if (!ResumeNext([&] { text = app->ActiveDocument()->Range(windowStart, caret)->Text(); })) return;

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
    if (n == 2) ResumeNext([&] { app.ActiveDocument()->Range(caret - 1, caret)->SetCase(pw::wdLowerCase); });
    return;
  }

  ResumeNext([&] { app.SetScreenUpdating(false); });
  std::vector<TagSpan> subs{TagSpan{}}, sups{TagSpan{}};
  std::u16string plain = m;
  ResumeNext(
      [&] { subs = regx.RegxGetTagSpans(regx.RegxRep(r, u"<[/]?[P]>", u"", true), u"<B>(.*?)</B>", true); });
  ResumeNext(
      [&] { sups = regx.RegxGetTagSpans(regx.RegxRep(r, u"<[/]?[B]>", u"", true), u"<P>(.*?)</P>", true); });
  ResumeNext([&] { plain = regx.RegxRep(r, u"<[/]?[PB]>", u"", true); });

  const int32_t base = caret - n;
  if (plain != m) {
    // Only what the result changes is retyped: the characters it keeps before and after keep
    // their own formatting (a raised charge, a subscript count, a paragraph mark). The retyped
    // ones are level text, whatever stands before them; the tags format them below.
    size_t head = 0;
    while (head < m.size() && head < plain.size() && m[head] == plain[head]) ++head;
    size_t tail = 0;
    while (tail < m.size() - head && tail < plain.size() - head &&
           m[m.size() - 1 - tail] == plain[plain.size() - 1 - tail])
      ++tail;
    const int32_t from = base + static_cast<int32_t>(head);
    const int32_t to = caret - static_cast<int32_t>(tail);
    // A collapsed range would delete the character after it.
    if (from < to) ResumeNext([&] { app.ActiveDocument()->Range(from, to)->Delete(); });
    ResumeNext([&] {
      auto sel = app.Selection();
      sel->SetRange(from, from);
      if (plain.size() > head + tail) {
        sel->SetText(plain.substr(head, plain.size() - head - tail));
        sel->Font()->SetSubscript(false);
        sel->Font()->SetSuperscript(false);
      }
      const int32_t end = base + static_cast<int32_t>(plain.size());
      sel->SetRange(end, end);
    });
  }

  // What now stands at base: the plain result, or the typed text it equals.
  const int32_t written = static_cast<int32_t>(plain.size());
  auto format = [&](const std::vector<TagSpan>& spans, bool superscript) {
    if (spans.empty() || spans.front().start == -1) return;
    for (const TagSpan& s : spans) {
      // Unpaired tags in a hand-edited rule give spans that run past the result: format only
      // what the rule wrote, never the text after it.
      const int32_t from = std::max(s.start, 0);
      const int32_t to = std::min(s.start + s.length, written);
      if (from >= to) continue;
      ResumeNext([&] {
        auto font = app.ActiveDocument()->Range(base + from, base + to)->Font();
        if (superscript) {
          font->SetSuperscript(true);
        } else {
          font->SetSubscript(true);
        }
        font->SetName(kFont);
      });
    }
  };
  format(subs, false);
  format(sups, true);

  ResumeNext([&] {
    auto font = app.Selection()->Font();
    font->SetSubscript(false);
    font->SetSuperscript(false);
  });
  ResumeNext([&] { app.SetScreenUpdating(true); });
}

}  // namespace tarnwick

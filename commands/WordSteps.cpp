/*
 * Wraps the Word calls that several commands share, each call in its own ResumeNext so that a
 * failing one is skipped and the rest still run. ReplaceAll keeps the find object's settings in a
 * FindSettings for the length of the call, sets every option and runs a single replace-all. The
 * script helpers fetch a font and set it.
 */
#include "commands/WordSteps.h"

#include "base/error.h"
#include "commands/FindSettings.h"
#include "services/modApi.h"

namespace tarnwick {

namespace pw = platform::word;

bool ReplaceAll(pw::Selection& sel, const FindSpec& what) {
  pw::FindPtr find;
  // Without the find object nothing else can be set, so the replace is reported as not run.
  if (!ResumeNext([&] { find = sel.Find(); })) return false;
  FindSettings keep(*find);
  ResumeNext([&] { find->ClearFormatting(); });
  ResumeNext([&] { find->Replacement()->ClearFormatting(); });
  ResumeNext([&] { find->SetText(what.text); });
  ResumeNext([&] { find->Replacement()->SetText(what.replacement); });
  ResumeNext([&] { find->SetMatchWildcards(what.wildcards); });
  ResumeNext([&] { find->SetForward(true); });
  ResumeNext([&] { find->SetWrap(what.wrap); });
  // Match case and format matching are forced off, so settings the user left there cannot narrow
  // the replace.
  ResumeNext([&] { find->SetMatchCase(false); });
  ResumeNext([&] { find->SetFormat(false); });
  return ResumeNext([&] { find->Execute(pw::wdReplaceAll); });
}

void SetScriptInSelectionStory(pw::Application& app, int32_t start, int32_t end, Script script) {
  pw::RangePtr range;
  // SetScript runs only when the range was obtained.
  if (ResumeNext([&] { range = SelectionStoryRange(app, start, end); })) SetScript(*range, script);
}

void SetScript(pw::Range& range, Script script) {
  pw::FontPtr font;
  if (!ResumeNext([&] { font = range.Font(); })) return;
  ResumeNext([&] {
    // Any value other than kSuperscript sets subscript.
    if (script == Script::kSuperscript) {
      font->SetSuperscript(true);
    } else {
      font->SetSubscript(true);
    }
  });
  ResumeNext([&] { font->SetName(u"Times New Roman"); });
}

void TypeInNormalPosition(pw::Selection& sel) {
  pw::FontPtr font;
  if (!ResumeNext([&] { font = sel.Font(); })) return;
  // Both positions are cleared, whichever one was on.
  ResumeNext([&] { font->SetSubscript(false); });
  ResumeNext([&] { font->SetSuperscript(false); });
}

void MarkBlank(pw::Font& font) {
  ResumeNext([&] { font.SetUnderline(pw::wdUnderlineSingle); });
  ResumeNext([&] { font.SetColor(255); });
  ResumeNext([&] { font.SetUnderlineColor(0); });
  ResumeNext([&] { font.SetPosition(3); });
}

}  // namespace tarnwick

/*
 * Saves what the user set on Word's find object at construction and writes it back in Restore,
 * which the destructor also calls. Saved are the search text, direction, wrap, wildcards, case,
 * format and highlight, plus the font criteria of both the find side and the replacement side.
 * Every Word call runs inside ResumeNext, so one failing call does not stop the rest. Restore
 * works at most once, and only when saving succeeded.
 */
#include "commands/FindSettings.h"

#include "base/error.h"

namespace tarnwick {

namespace pw = platform::word;

FindSettings::FindSettings(pw::Find& find) : find_(find) {
  // Restore acts only while saved_ is true, so what ResumeNext returns for the whole read decides
  // whether anything is written back later.
  saved_ = ResumeNext([&] {
    text_ = find_.Text();
    forward_ = find_.Forward();
    wrap_ = find_.Wrap();
    wildcards_ = find_.MatchWildcards();
    matchCase_ = find_.MatchCase();
    format_ = find_.Format();
    highlight_ = find_.Highlight();
    findFont_ = Read(*find_.Font());
    auto rep = find_.Replacement();
    replacementText_ = rep->Text();
    replacementHighlight_ = rep->Highlight();
    replaceFont_ = Read(*rep->Font());
  });
}

FindSettings::~FindSettings() { Restore(); }

FindSettings::FontCriteria FindSettings::Read(pw::Font& f) {
  return {f.Name(),           f.Size(),      f.Color(),       f.Bold(),     f.Italic(),      f.Underline(),
          f.UnderlineColor(), f.Subscript(), f.Superscript(), f.Position(), f.EmphasisMark()};
}

// Only criteria that were set are set again; the rest stay cleared.
void FindSettings::Write(pw::Font& f, const FontCriteria& c) {
  // A value of wdUndefined marks a criterion that was not set, and it is skipped; for example,
  // bold equal to wdUndefined leaves bold alone, while 0 sets it false.
  const auto set = [](int32_t v) { return v != pw::wdUndefined; };
  if (!c.name.empty()) ResumeNext([&] { f.SetName(c.name); });
  if (c.size != static_cast<float>(pw::wdUndefined)) ResumeNext([&] { f.SetSize(c.size); });
  if (set(c.color)) ResumeNext([&] { f.SetColor(c.color); });
  if (set(c.bold)) ResumeNext([&] { f.SetBold(c.bold != 0); });
  if (set(c.italic)) ResumeNext([&] { f.SetItalic(c.italic != 0); });
  if (set(c.underline)) ResumeNext([&] { f.SetUnderline(c.underline); });
  if (set(c.underlineColor)) ResumeNext([&] { f.SetUnderlineColor(c.underlineColor); });
  // Setting one of the two clears the other: set the true one last.
  if (set(c.subscript) && c.subscript == 0) ResumeNext([&] { f.SetSubscript(false); });
  // With subscript 0 and superscript set, the order is SetSubscript(false) and then
  // SetSuperscript(true), so the true value is the one that stays.
  if (set(c.superscript) && c.superscript == 0) ResumeNext([&] { f.SetSuperscript(false); });
  if (set(c.subscript) && c.subscript != 0) ResumeNext([&] { f.SetSubscript(true); });
  if (set(c.superscript) && c.superscript != 0) ResumeNext([&] { f.SetSuperscript(true); });
  if (set(c.position)) ResumeNext([&] { f.SetPosition(c.position); });
  if (set(c.emphasisMark)) ResumeNext([&] { f.SetEmphasisMark(c.emphasisMark); });
}

void FindSettings::Restore() {
  // The flag is set before any step runs, so a later call, such as the destructor's after an
  // explicit Restore, does nothing.
  if (!saved_ || restored_) return;
  restored_ = true;
  // Clearing first removes the criteria the command set itself; Write then sets only the saved
  // ones, and everything else stays cleared.
  ResumeNext([&] { find_.ClearFormatting(); });
  ResumeNext([&] { find_.Replacement()->ClearFormatting(); });
  ResumeNext([&] { find_.SetText(text_); });
  ResumeNext([&] { find_.SetForward(forward_); });
  ResumeNext([&] { find_.SetWrap(wrap_); });
  ResumeNext([&] { find_.SetMatchWildcards(wildcards_); });
  ResumeNext([&] { find_.SetMatchCase(matchCase_); });
  ResumeNext([&] { find_.SetHighlight(highlight_); });
  ResumeNext([&] { Write(*find_.Font(), findFont_); });
  // One block, so if reaching the replacement fails, its text, highlight and font steps are
  // skipped together.
  ResumeNext([&] {
    auto rep = find_.Replacement();
    rep->SetText(replacementText_);
    rep->SetHighlight(replacementHighlight_);
    Write(*rep->Font(), replaceFont_);
  });
  // Font criteria switch Format on; the user's own value goes last.
  ResumeNext([&] { find_.SetFormat(format_); });
}

}  // namespace tarnwick

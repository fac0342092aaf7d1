/*
 * Runs Find and Replace over one story of a simulated document. The find side and the replacement
 * side keep their criteria in one shared state: text, wildcards, case, wrap, direction, a font per
 * side, a highlight per side, and the last range found. Search cuts a range into runs of
 * characters whose format passes the find criteria, then runs the cached pattern over each run.
 * FindNext and ReplaceAll turn the selection and the wrap setting into an ordered list of regions.
 * Replacement turns each match into an Edit, or into a format-only change.
 */
#include "platform/wordmodel/SimFind.h"

#include <algorithm>

#include "base/error.h"
#include "platform/wordmodel/SimSelection.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim::word {

pw::FontPtr SimReplacement::Font() {
  auto keep = s_;
  // The font object writes into the replacement font criteria and into the shared format flag.
  return std::shared_ptr<pw::Font>(new SimCriteriaFont(s_->replaceFont, s_->format),
                                   [keep](pw::Font* f) { delete f; });
}

void SimReplacement::SetHighlight(int32_t value) {
  // Highlight is stored as one of three states: wdUndefined means it does not matter, -1 means any
  // highlight and 0 means none. For example, SetHighlight(5) stores -1.
  s_->replacementHighlight = value == pw::wdUndefined ? value : (value != 0 ? -1 : 0);
  s_->format = true;
}

void SimReplacement::ClearFormatting() {
  s_->replaceFont = {};
  s_->replacementHighlight = pw::wdUndefined;
  // The format flag stays on only while the find side still has criteria of its own.
  s_->format = !s_->findFont.Empty() || s_->highlight != pw::wdUndefined;
}

void SimFind::SetWrap(int32_t wrap) {
  // Only values from wdFindStop to wdFindAsk are accepted, so the wrap tests elsewhere can compare
  // against wdFindContinue alone.
  if (wrap < pw::wdFindStop || wrap > pw::wdFindAsk) throw PlatformError(pw::kWdErrBadParameter, "bad Wrap");
  s_->wrap = wrap;
}

void SimFind::SetHighlight(int32_t value) {
  s_->highlight = value == pw::wdUndefined ? value : (value != 0 ? -1 : 0);
  s_->format = true;
}

pw::FontPtr SimFind::Font() {
  // The font object lives as long as the find state it edits.
  auto keep = s_;
  return std::shared_ptr<pw::Font>(new SimCriteriaFont(s_->findFont, s_->format),
                                   [keep](pw::Font* f) { delete f; });
}

void SimFind::ClearFormatting() {
  s_->findFont = {};
  s_->highlight = pw::wdUndefined;
  s_->format = !s_->replaceFont.Empty() || s_->replacementHighlight != pw::wdUndefined;
}

bool SimFind::UsesFormat() const {
  // Format counts only when the flag is on and some find criterion is actually set.
  return s_->format && (!s_->findFont.Empty() || s_->highlight != pw::wdUndefined);
}

bool SimFind::Eligible(const CharFormat& f) const {
  if (!s_->findFont.Matches(f)) return false;
  // With -1 the character must carry some highlight; with 0 it must carry none.
  if (s_->highlight == -1 && f.highlight == 0) return false;
  if (s_->highlight == 0 && f.highlight != 0) return false;
  return true;
}

void SimFind::Search(const SimDocument& doc, int32_t from, int32_t to, std::vector<PatternMatch>& out,
                     bool firstOnly) {
  const bool useFormat = UsesFormat();
  // With no text and no format there is nothing to look for, and out is left as it was.
  if (s_->text.empty() && !useFormat) return;
  // The compiled pattern is cached and rebuilt only when the text, wildcards or case changed since
  // the last build.
  if (!s_->text.empty() && (!pattern_ || patternText_ != s_->text || patternWildcards_ != s_->wildcards ||
                            patternCase_ != s_->matchCase)) {
    pattern_ = std::make_shared<WordPattern>(s_->text, s_->wildcards, s_->matchCase);
    patternText_ = s_->text;
    patternWildcards_ = s_->wildcards;
    patternCase_ = s_->matchCase;
  }
  auto searchIn = [&](int32_t a, int32_t b) {
    if (s_->text.empty()) {
      // With a format-only search, each whole eligible run counts as one match, with no groups.
      out.push_back({a, b, {}});
    } else if (firstOnly) {
      PatternMatch m;
      if (pattern_->FindFirst(doc.text(), a, b, m)) out.push_back(std::move(m));
    } else {
      pattern_->FindAll(doc.text(), a, b, out);
    }
  };
  if (!useFormat) {
    searchIn(from, to);
    return;
  }
  // Eligibility is cached per interned format index, so each distinct format is tested once; the
  // cache grows as larger indices appear.
  std::vector<int8_t> eligible;  // per interned format: -1 unknown, 0 no, 1 yes
  int32_t i = from;
  while (i < to) {
    auto ok = [&](int32_t pos) {
      const uint32_t f = doc.FormatIndexAt(pos);
      if (f >= eligible.size()) eligible.resize(f + 1, -1);
      if (eligible[f] < 0) eligible[f] = Eligible(doc.FormatOf(f)) ? 1 : 0;
      return eligible[f] == 1;
    };
    // Matches never cross an ineligible character. For example, if only positions 3..6 of [0,10)
    // pass, the search runs on [3,7) alone.
    if (!ok(i)) {
      ++i;
      continue;
    }
    int32_t j = i + 1;
    while (j < to && ok(j)) ++j;
    searchIn(i, j);
    // In first-only mode the walk stops at the first run that yields a hit.
    if (firstOnly && !out.empty()) return;
    i = j;
  }
}

Edit SimFind::Replacement(SimDocument& doc, const PatternMatch& m, bool& formatOnly) {
  const bool replFormat =
      s_->format && (!s_->replaceFont.Empty() || s_->replacementHighlight != pw::wdUndefined);
  Edit e;
  e.start = m.start;
  e.end = m.end;
  formatOnly = false;
  // An empty replacement deletes the match, unless replacement formatting is set; in that case the
  // text stays and only the format changes.
  if (s_->replacementText.empty()) {
    formatOnly = replFormat;
    return e;
  }
  // Literal text takes the format of the match's first character.
  const uint32_t base = doc.FormatIndexAt(m.start);
  for (const ReplacementPiece& piece : ParseReplacement(s_->replacementText, s_->wildcards)) {
    if (piece.group < 0) {
      e.text += piece.literal;
      e.formats.insert(e.formats.end(), piece.literal.size(), base);
      for (char16_t c : piece.literal) {
        // Each picture mark in a literal gets a fresh, empty picture, so the pictures stay aligned
        // with the marks.
        if (c == kPictureChar) e.pictures.push_back(std::make_shared<PicState>());
      }
      continue;
    }
    // Group 0 copies the whole match and group n copies the n-th capture. A group beyond those
    // captured, or one that did not take part (start < 0), adds nothing.
    int32_t a = m.start, b = m.end;
    if (piece.group > 0) {
      if (piece.group > static_cast<int32_t>(m.groups.size())) continue;
      std::tie(a, b) = m.groups[piece.group - 1];
      if (a < 0) continue;
    }
    for (int32_t k = a; k < b; ++k) {
      e.text += doc.text()[k];
      e.formats.push_back(doc.FormatIndexAt(k));
      if (doc.text()[k] == kPictureChar) {
        const int32_t index = doc.PictureIndexAt(k);
        e.pictures.push_back(std::make_shared<PicState>(*doc.pictures()[index]));
      }
    }
  }
  // The replacement font is laid over each character's own format, and the result is interned
  // again.
  if (replFormat) {
    for (uint32_t& f : e.formats) {
      CharFormat format = doc.FormatOf(f);
      s_->replaceFont.ApplyTo(format);
      if (s_->replacementHighlight == -1) format.highlight = app_.DefaultHighlightColorIndex();
      if (s_->replacementHighlight == 0) format.highlight = 0;
      f = doc.Intern(format);
    }
  }
  return e;
}

bool SimFind::FindNext(const std::shared_ptr<SimDocument>& doc, PatternMatch& found) {
  auto sel = app_.SimSelectionObject();
  const int32_t s = sel->Start(), e = sel->End(), len = doc->Length();
  // A continuation means the selection is exactly the last hit in this same document, so the
  // search resumes after it instead of inside it.
  const bool continuation = s < e && s_->lastDoc.lock() == doc && s == s_->lastStart && e == s_->lastEnd;
  const bool wrap = s_->wrap == pw::wdFindContinue;
  std::vector<std::pair<int32_t, int32_t>> regions;
  if (s_->forward) {
    if (s < e && !continuation) {
      regions.push_back({s, e});
      // For example, with length 50, selection [10,20) and wrap on, the regions are [10,20), then
      // [20,50), then [0,10).
      if (wrap) regions.insert(regions.end(), {{e, len}, {0, s}});
    } else {
      const int32_t p = continuation ? e : s;
      regions.push_back({p, len});
      if (wrap) regions.push_back({0, p});
    }
  } else {
    if (s < e && !continuation) {
      regions.push_back({s, e});
      if (wrap) regions.insert(regions.end(), {{0, s}, {e, len}});
    } else {
      // Backward from a collapsed selection or from the last hit, the search covers [0, s) and
      // keeps the last match.
      regions.push_back({0, s});
      if (wrap) regions.push_back({s, len});
    }
  }
  for (const auto& [a, b] : regions) {
    if (a >= b) continue;
    std::vector<PatternMatch> matches;
    // Only forward searches stop at the first hit; a backward search needs every match so it can
    // take the last one.
    Search(*doc, a, b, matches, s_->forward);
    if (matches.empty()) continue;
    found = s_->forward ? matches.front() : matches.back();
    sel->SelectFound(doc, found.start, found.end);
    s_->lastDoc = doc;
    s_->lastStart = found.start;
    s_->lastEnd = found.end;
    return true;
  }
  return false;
}

int32_t SimFind::ReplaceAll(const std::shared_ptr<SimDocument>& doc) {
  auto sel = app_.SimSelectionObject();
  const int32_t s = sel->Start(), e = sel->End(), len = doc->Length();
  const bool wrap = s_->wrap == pw::wdFindContinue;
  std::vector<std::pair<int32_t, int32_t>> regions;
  if (s < e) {
    regions.push_back({s, e});
    if (wrap) regions.insert(regions.end(), {{e, len}, {0, s}});
  } else {
    regions.push_back({s, len});
    if (wrap) regions.push_back({0, s});
  }
  std::vector<PatternMatch> matches;
  for (const auto& [a, b] : regions) {
    if (a < b) Search(*doc, a, b, matches, false);
  }
  // Wrapped regions are appended after the selection, so the matches are sorted by start before
  // the edits are built.
  std::sort(matches.begin(), matches.end(),
            [](const PatternMatch& x, const PatternMatch& y) { return x.start < y.start; });
  std::vector<Edit> edits;
  FormatCriteria formatOnly = s_->replaceFont;
  if (s_->replacementHighlight == -1) formatOnly.highlight = app_.DefaultHighlightColorIndex();
  if (s_->replacementHighlight == 0) formatOnly.highlight = 0;
  int32_t count = 0;
  for (PatternMatch& m : matches) {
    bool onlyFormat = false;
    Edit edit = Replacement(*doc, m, onlyFormat);
    // Format-only replacements are counted too.
    ++count;
    if (onlyFormat) {
      doc->ApplyFormat(m.start, m.end, formatOnly);
      continue;
    }
    if (edit.end == len) {
      // The final paragraph mark stays: a match of it alone is left, a longer match gives it up
      // and so does a replacement ending in a mark.
      if (edit.start == len - 1) {
        --count;
        continue;
      }
      // For example, with length 10, a match [7,10) replaced by "x\r" becomes the edit [7,9) with
      // "x".
      edit.end = len - 1;
      if (!edit.text.empty() && edit.text.back() == u'\r') {
        edit.text.pop_back();
        edit.formats.pop_back();
      }
      if (edit.start == edit.end && edit.text.empty()) continue;
    }
    edits.push_back(std::move(edit));
  }
  doc->ApplyEdits(std::move(edits));
  // The edits moved positions, so the last hit is forgotten and the next FindNext cannot take it
  // for a continuation.
  s_->lastStart = s_->lastEnd = -1;
  return count;
}

bool SimFind::Execute(int32_t replace) {
  // The selection's find searches the story the selection is in.
  std::shared_ptr<SimDocument> doc = app_.SimSelectionObject()->doc();
  // If the selection has no story, the active document is searched.
  if (!doc) doc = app_.SimActiveDocument();
  // ReplaceAll reports success only when it counted at least one replacement.
  if (replace == pw::wdReplaceAll) return ReplaceAll(doc) > 0;
  PatternMatch m;
  if (!FindNext(doc, m)) return false;
  if (replace == pw::wdReplaceOne) {
    bool onlyFormat = false;
    Edit edit = Replacement(*doc, m, onlyFormat);
    if (onlyFormat) {
      FormatCriteria c = s_->replaceFont;
      if (s_->replacementHighlight != pw::wdUndefined) {
        // Here the replacement highlight maps straight to the default highlight colour or to none.
        c.highlight = s_->replacementHighlight == -1 ? app_.DefaultHighlightColorIndex() : 0;
      }
      doc->ApplyFormat(m.start, m.end, c);
    } else {
      // Clipping the end keeps the final paragraph mark.
      edit.end = std::min(edit.end, doc->Length() - 1);
      const int32_t start = edit.start;
      const int32_t length = static_cast<int32_t>(edit.text.size());
      std::vector<Edit> edits;
      edits.push_back(std::move(edit));
      doc->ApplyEdits(std::move(edits));
      app_.SimSelectionObject()->SelectFound(doc, start, start + length);
      // The inserted text is selected and recorded as the last hit, so the next Execute continues
      // after it.
      s_->lastStart = start;
      s_->lastEnd = start + length;
    }
  }
  return true;
}

}  // namespace tarnwick::sim::word

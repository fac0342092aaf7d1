/*
 * Implements a simulated document's range and the objects reached from it: text and case edits,
 * highlight, anchored shapes, page and line information, character font, paragraph format, and the
 * Characters and Paragraphs collections. A range is a document plus a shared LivePos. Every font,
 * paragraph-format and collection object made from it gets the same pair, so they all see the
 * range's current bounds. Reads that cover several characters or paragraphs return one value only
 * when all of them agree; otherwise they return wdUndefined, or an empty string for font names.
 * Writes go to the document through ApplyFormat, UpdateParagraphs, Replace or ApplyEdits.
 */
#include "platform/wordmodel/SimRange.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "platform/wordmodel/PageLayout.h"
#include "platform/wordmodel/SimSelection.h"
#include "platform/wordmodel/SimShapes.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim::word {

namespace {

// A character counts as a letter only when its lower and upper forms differ, so digits,
// punctuation and caseless scripts end a word for title case.
bool IsLetter(char16_t c) { return LowerChar(c) != UpperChar(c); }

}  // namespace

// The characters of [start, end); an insertion point yields an empty string.
std::u16string SimRange::Text() const { return doc_->text().substr(pos_->start, pos_->end - pos_->start); }

// For example, SetRange(10, 4) becomes [4, 10), and each end is then clamped into the story.
void SimRange::SetRange(int32_t start, int32_t end) {
  // Word orders the two and keeps them inside the story.
  pos_->start = doc_->ClampPos(std::min(start, end));
  pos_->end = doc_->ClampPos(std::max(start, end));
  // With attachedShapes empty, ShapeRange falls back to scanning the shapes anchored in the range.
  attachedShapes.clear();  // its shapes are now those anchored in it
}

void SimRange::SetText(std::u16string_view text) {
  // The start is held to at most Length() - 1, so text set at the very end goes before the final
  // paragraph mark rather than after it.
  const int32_t start = std::min(pos_->start, doc_->Length() - 1);
  doc_->Replace(start, pos_->end, text, doc_->InsertionFormat(start));
  // The range then covers exactly the new text: [5, 8) set to "ab" becomes [5, 7).
  pos_->start = start;
  pos_->end = start + static_cast<int32_t>(text.size());
}

void SimRange::Delete() {
  int32_t end = pos_->end;
  // For example, an insertion point at 3 removes [3, 4).
  if (end == pos_->start) end = pos_->start + 1;  // an insertion point deletes the character after it
  doc_->Replace(pos_->start, end, u"", doc_->InsertionFormat(pos_->start));
}

void SimRange::Select() {
  // An invisible document has no window to select in that Word would bring in front.
  if (doc_->Visible()) doc_->app().SelectRange(doc_, pos_->start, pos_->end);
}

// Works in two passes: first it builds the recased copy of the text, then it writes back only the
// characters that changed. An empty range never enters the switch, so it accepts any kind.
void SimRange::SetCase(int32_t kind) {
  std::u16string text = Text();
  bool wordStart = true;
  for (char16_t& c : text) {
    switch (kind) {
      case pw::wdLowerCase:
        c = LowerChar(c);
        break;
      case pw::wdUpperCase:
        c = UpperChar(c);
        break;
      case pw::wdTitleWord:
        c = wordStart ? UpperChar(c) : LowerChar(c);
        break;
      case pw::wdToggleCase:
        c = LowerChar(c) == c ? UpperChar(c) : LowerChar(c);
        break;
      default:
        throw PlatformError(pw::kWdErrBadParameter, "unknown case");
    }
    // The next character starts a word only after a character that is neither a letter nor an
    // apostrophe, so title case turns "it's an OX" into "It's An Ox".
    wordStart = !IsLetter(c) && c != u'\'';
  }
  // Case changes keep every character's format: rewrite in place.
  std::vector<Edit> edits;
  // Each changed character becomes a one-character edit that keeps its own format index, so mixed
  // formatting survives. A range already in the wanted case produces no edits.
  for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i) {
    const int32_t at = pos_->start + i;
    if (doc_->text()[at] == text[i]) continue;
    Edit e;
    e.start = at;
    e.end = at + 1;
    e.text = std::u16string(1, text[i]);
    e.formats = {doc_->FormatIndexAt(at)};
    edits.push_back(std::move(e));
  }
  // The bounds are saved before ApplyEdits and restored after it, so the range ends up covering
  // the same characters whatever the edits did to the tracked position.
  const LivePos keep = *pos_;
  doc_->ApplyEdits(std::move(edits));
  *pos_ = keep;
}

// The collection shares this range's LivePos, so it follows later changes to the bounds.
pw::ParagraphsPtr SimRange::Paragraphs() { return std::make_shared<SimParagraphs>(doc_, pos_); }

// An insertion point reports the highlight that new text typed there would get. Otherwise the
// first character's highlight is returned when every character agrees, and wdUndefined when any
// differs.
int32_t SimRange::HighlightColorIndex() const {
  if (pos_->start == pos_->end) return doc_->FormatOf(doc_->InsertionFormat(pos_->start)).highlight;
  const int32_t first = doc_->FormatAt(pos_->start).highlight;
  for (int32_t i = pos_->start; i < pos_->end; ++i) {
    if (doc_->FormatAt(i).highlight != first) return pw::wdUndefined;
  }
  return first;
}

void SimRange::SetHighlightColorIndex(int32_t index) {
  // Only the highlight criterion is set, so ApplyFormat leaves every other character attribute as
  // it is.
  FormatCriteria c;
  c.highlight = index;
  doc_->ApplyFormat(pos_->start, pos_->end, c);
}

// No selection is passed, so reads never use a typing format and writes go straight to the
// document.
pw::FontPtr SimRange::Font() { return std::make_shared<SimCharFont>(doc_, pos_, nullptr); }
pw::ParagraphFormatPtr SimRange::ParagraphFormat() {
  return std::make_shared<SimParagraphFormat>(doc_, pos_);
}
// Shapes carried from a selection take precedence. Otherwise the range takes the shapes anchored
// in [start, max(end, start + 1)), so an insertion point at 7 picks up a shape anchored at 7.
pw::ShapeRangePtr SimRange::ShapeRange() {
  std::vector<std::shared_ptr<ShapeState>> shapes = attachedShapes;
  if (shapes.empty()) {
    for (const auto& s : doc_->shapes()) {
      if (s->data.anchor >= pos_->start && s->data.anchor < std::max(pos_->end, pos_->start + 1))
        shapes.push_back(s);
    }
  }
  return std::make_shared<SimShapeRange>(doc_, std::move(shapes));
}

int32_t SimRange::Information(int32_t type) const {
  // The layout is rebuilt from the whole text on every call.
  const PageLayout layout(doc_->text());
  switch (type) {
    case pw::wdActiveEndAdjustedPageNumber:
    case pw::wdActiveEndPageNumber:
      // The active end is the end, held before the final paragraph mark.
      return layout.PlaceOf(std::min(pos_->end, doc_->Length() - 1)).page;
    case pw::wdNumberOfPagesInDocument:
      return layout.PageCount();
    case pw::wdFirstCharacterLineNumber:
      // PageLayout lines count from zero, and Word's line numbers count from one.
      return layout.PlaceOf(pos_->start).line + 1;
    default:
      throw PlatformError(pw::kWdErrBadParameter, "unsupported Information type");
  }
}

// ---- SimCharFont

template <class Get>
int32_t SimCharFont::Read(Get&& get) const {
  // A selection's typing format applies only while IsTypingPoint holds; after that come the
  // insertion-point format and then agreement across the characters.
  if (selection_ && selection_->IsTypingPoint()) return get(selection_->TypingFormat());
  if (pos_->start == pos_->end) return get(doc_->FormatOf(doc_->InsertionFormat(pos_->start)));
  // For example, Bold over "ab" with only "a" bold reads -1, then 0, and returns wdUndefined.
  const int32_t first = get(doc_->FormatAt(pos_->start));
  for (int32_t i = pos_->start + 1; i < pos_->end; ++i) {
    if (get(doc_->FormatAt(i)) != first) return pw::wdUndefined;
  }
  return first;
}

// A font obtained from the selection writes through it, so that an insertion point stores a typing
// format instead of formatting no text.
void SimCharFont::Apply(const FormatCriteria& change) {
  if (selection_) {
    selection_->ApplyFont(change);
  } else {
    doc_->ApplyFormat(pos_->start, pos_->end, change);
  }
}

// The same order as Read, but for string fields, whose disagreement is an empty string because no
// wdUndefined string exists.
std::u16string SimCharFont::ReadName(std::u16string CharFormat::*field) const {
  if (selection_ && selection_->IsTypingPoint()) return selection_->TypingFormat().*field;
  if (pos_->start == pos_->end) return doc_->FormatOf(doc_->InsertionFormat(pos_->start)).*field;
  const std::u16string& first = doc_->FormatAt(pos_->start).*field;
  for (int32_t i = pos_->start + 1; i < pos_->end; ++i) {
    if (doc_->FormatAt(i).*field != first) return u"";
  }
  return first;
}

std::u16string SimCharFont::Name() const { return ReadName(&CharFormat::fontName); }

void SimCharFont::SetName(std::u16string_view name) {
  FormatCriteria c;
  c.name = std::u16string(name);
  Apply(c);
}

float SimCharFont::Size() const {
  // Sizes are halves of points: twice the size is a whole number.
  const int32_t twice = Read([](const CharFormat& f) { return static_cast<int32_t>(f.size * 2); });
  return twice == pw::wdUndefined ? static_cast<float>(pw::wdUndefined) : twice / 2.0f;
}

void SimCharFont::SetSize(float points) {
  FormatCriteria c;
  c.size = points;
  Apply(c);
}

int32_t SimCharFont::Color() const {
  return Read([](const CharFormat& f) { return f.color; });
}
void SimCharFont::SetColor(int32_t color) {
  FormatCriteria c;
  c.color = color;
  Apply(c);
}
int32_t SimCharFont::Bold() const {
  // Word's boolean convention: -1 for true, 0 for false.
  return Read([](const CharFormat& f) { return f.bold ? -1 : 0; });
}
void SimCharFont::SetBold(bool on) {
  FormatCriteria c;
  c.bold = on;
  Apply(c);
}
int32_t SimCharFont::Italic() const {
  return Read([](const CharFormat& f) { return f.italic ? -1 : 0; });
}
void SimCharFont::SetItalic(bool on) {
  FormatCriteria c;
  c.italic = on;
  Apply(c);
}
int32_t SimCharFont::Underline() const {
  return Read([](const CharFormat& f) { return f.underline; });
}
void SimCharFont::SetUnderline(int32_t kind) {
  FormatCriteria c;
  c.underline = kind;
  Apply(c);
}
int32_t SimCharFont::UnderlineColor() const {
  return Read([](const CharFormat& f) { return f.underlineColor; });
}
void SimCharFont::SetUnderlineColor(int32_t color) {
  FormatCriteria c;
  c.underlineColor = color;
  Apply(c);
}
int32_t SimCharFont::Subscript() const {
  // Subscript and superscript both come from the single vertical field, so at most one of them
  // reads -1 for a character.
  return Read([](const CharFormat& f) { return f.vertical == VerticalAlign::kSubscript ? -1 : 0; });
}
void SimCharFont::SetSubscript(bool on) {
  FormatCriteria c;
  c.subscript = on;
  Apply(c);
}
int32_t SimCharFont::Superscript() const {
  return Read([](const CharFormat& f) { return f.vertical == VerticalAlign::kSuperscript ? -1 : 0; });
}
void SimCharFont::SetSuperscript(bool on) {
  FormatCriteria c;
  c.superscript = on;
  Apply(c);
}
int32_t SimCharFont::Position() const {
  // The position is truncated to whole points.
  return Read([](const CharFormat& f) { return static_cast<int32_t>(f.position); });
}
void SimCharFont::SetPosition(int32_t points) {
  FormatCriteria c;
  c.position = points;
  Apply(c);
}
int32_t SimCharFont::EmphasisMark() const {
  return Read([](const CharFormat& f) { return f.emphasisMark; });
}
void SimCharFont::SetEmphasisMark(int32_t mark) {
  FormatCriteria c;
  c.emphasisMark = mark;
  Apply(c);
}

// ---- SimParagraphFormat

template <class Get>
float SimParagraphFormat::Read(Get&& get) const {
  // The end is raised to at least start + 1, so an insertion point reads the paragraph containing
  // it. ParagraphEnd(p) serves as the start of the next paragraph, and the walk stops at the
  // document's length.
  const int32_t end = std::max(pos_->end, pos_->start + 1);
  const float first = get(doc_->ParagraphFormatAt(pos_->start));
  for (int32_t p = doc_->ParagraphEnd(pos_->start); p < end && p < doc_->Length();
       p = doc_->ParagraphEnd(p)) {
    if (get(doc_->ParagraphFormatAt(p)) != first) return static_cast<float>(pw::wdUndefined);
  }
  return first;
}

int32_t SimParagraphFormat::Alignment() const {
  return static_cast<int32_t>(Read([](const ParaFormat& f) { return static_cast<float>(f.alignment); }));
}
void SimParagraphFormat::SetAlignment(int32_t alignment) {
  // Alignments outside 0 to 3 throw before any paragraph is changed.
  if (alignment < 0 || alignment > 3) throw PlatformError(pw::kWdErrBadParameter, "unknown alignment");
  doc_->UpdateParagraphs(pos_->start, pos_->end, [alignment](ParaFormat& f) { f.alignment = alignment; });
}
float SimParagraphFormat::FirstLineIndent() const {
  return Read([](const ParaFormat& f) { return f.firstLineIndent; });
}
void SimParagraphFormat::SetFirstLineIndent(float points) {
  doc_->UpdateParagraphs(pos_->start, pos_->end, [points](ParaFormat& f) { f.firstLineIndent = points; });
}
float SimParagraphFormat::LeftIndent() const {
  return Read([](const ParaFormat& f) { return f.leftIndent; });
}
void SimParagraphFormat::SetLeftIndent(float points) {
  doc_->UpdateParagraphs(pos_->start, pos_->end, [points](ParaFormat& f) { f.leftIndent = points; });
}

// ---- SimCharacters

int32_t SimCharacters::Count() const { return std::max(1, pos_->end - pos_->start); }

// The index counts from 1. On an insertion point at 4, Count is 1 and Item(1) is [4, 5), the
// character after it. Positions are held before the final paragraph mark.
pw::RangePtr SimCharacters::Item(int32_t index) {
  if (index < 1 || index > Count()) throw PlatformError(pw::kWdErrNoSuchMember, "no such character");
  const int32_t at = std::min(pos_->start + index - 1, doc_->Length() - 1);
  return doc_->Range(at, at + 1);
}

// The last character by the same counting as Item, so an insertion point's Last is the character
// after it.
pw::RangePtr SimCharacters::Last() { return Item(Count()); }

// ---- SimParagraphs

std::vector<int32_t> SimParagraphs::Starts() const {
  std::vector<int32_t> starts;
  // The first start is the start of the paragraph containing the range's start, which may lie
  // before the range itself.
  const int32_t end = std::max(pos_->end, pos_->start + 1);
  for (int32_t p = doc_->ParagraphStart(pos_->start); p < end && p < doc_->Length();
       p = doc_->ParagraphEnd(p)) {
    starts.push_back(p);
  }
  return starts;
}

// The starts are recomputed on every call, so the count reflects edits made since the last call.
int32_t SimParagraphs::Count() const { return static_cast<int32_t>(Starts().size()); }

// The index counts from 1. The paragraph is given a new tracked position from its start to
// ParagraphEnd, independent of this range's.
pw::ParagraphPtr SimParagraphs::Item(int32_t index) {
  const std::vector<int32_t> starts = Starts();
  if (index < 1 || index > static_cast<int32_t>(starts.size())) {
    throw PlatformError(pw::kWdErrNoSuchMember, "no such paragraph");
  }
  const int32_t start = starts[index - 1];
  return std::make_shared<SimParagraph>(doc_, doc_->Track(start, doc_->ParagraphEnd(start)));
}

}  // namespace tarnwick::sim::word

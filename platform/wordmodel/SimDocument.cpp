/*
 * Keeps one story of a simulated Word document as a UTF-16 string with parallel per-character
 * vectors of interned character and paragraph format indices. Beside these it keeps pictures in
 * the order their marker characters appear, anchored shapes, and a start-sorted list of
 * non-overlapping fields. Every text change goes through ApplyEdits, which rebuilds these vectors,
 * remaps tracked positions, shapes and fields, and records an inverse step on the main story's
 * undo list. Header and footer stories are further SimDocument objects made on demand by the main
 * story; they link back to it weakly and share its undo list and shape counter. Load ends the text
 * with a paragraph mark, and Replace and ReplaceRich clamp their ranges short of it; the paragraph
 * walks depend on that mark.
 */
#include "platform/wordmodel/SimDocument.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "platform/wordmodel/PageLayout.h"
#include "platform/wordmodel/SimRange.h"
#include "platform/wordmodel/SimSections.h"
#include "platform/wordmodel/SimShapes.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim::word {

namespace {

// Folds value into seed using shifts of the seed itself, so the result depends on the order of
// calls: the same fields combined in another order give another hash.
void HashCombine(size_t& seed, size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Standard Base64 with '=' padding: each full three bytes become four characters, and a tail of
// one or two bytes becomes two or three characters padded to four. Example: five bytes give four
// characters for the first three, then three characters and one '=', eight in all.
std::string Base64(std::string_view bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i < bytes.size()) {
    uint32_t v = uint8_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= uint8_t(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Converts the whole text at once, so that a character beyond U+FFFF keeps both its halves.
std::string HtmlEscape(std::u16string_view text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    // Works on UTF-8 bytes. The bytes of multi-byte characters are all 0x80 or above, so they
    // never match a case and pass through unchanged.
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Colors are stored with red in the low byte, so the bytes are written in reverse order: 255
// becomes #FF0000 and 0xFF0000 becomes #0000FF.
std::string CssColor(int32_t color) {
  char buf[16];
  snprintf(buf, sizeof buf, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  return buf;
}

std::string CssNumber(double value) {
  char buf[32];
  snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

}  // namespace

// Several fields are packed into one value before combining: bold, italic and vertical as bits,
// underline with its color, and hidden added to the spacing hash. A collision only costs a lookup,
// as the map still compares whole formats for equality.
size_t SimDocument::FormatHash::operator()(const CharFormat& f) const {
  size_t h = std::hash<std::u16string>()(f.fontName);
  HashCombine(h, std::hash<std::u16string>()(f.fontNameFarEast));
  HashCombine(h, std::hash<float>()(f.size));
  HashCombine(h, std::hash<int32_t>()(f.color));
  HashCombine(h, (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (static_cast<int>(f.vertical) << 2));
  HashCombine(h, std::hash<int32_t>()(f.underline * 31 + f.underlineColor));
  HashCombine(h, std::hash<float>()(f.position));
  HashCombine(h, std::hash<float>()(f.spacing) + (f.hidden ? 1 : 0));
  HashCombine(h, std::hash<int32_t>()(f.emphasisMark * 131 + f.highlight));
  return h;
}

// Interning the defaults first makes index 0 of both tables the default character and paragraph
// format.
SimDocument::SimDocument(SimWordApp& app, std::u16string fullName)
    : app_(app), fullName_(std::move(fullName)) {
  formats_.push_back(Intern(CharFormat{}));
  paraFormats_.push_back(InternPara(ParaFormat{}));
}

// Clamps to the gaps between characters, 0 to Length() inclusive, unlike the edit entry points,
// which stop at Length() - 1 to keep the final mark.
int32_t SimDocument::ClampPos(int32_t pos) const { return std::clamp(pos, 0, Length()); }

// Deduplicates through tableIndex_. table_ only grows, so an index once handed out stays valid for
// every formats_ entry and undo step that holds it.
uint32_t SimDocument::Intern(const CharFormat& format) {
  auto it = tableIndex_.find(format);
  if (it != tableIndex_.end()) return it->second;
  const uint32_t index = static_cast<uint32_t>(table_.size());
  table_.push_back(format);
  tableIndex_.emplace(format, index);
  return index;
}

// Same contract as Intern, but the match is found by a linear scan with ParaFormat equality
// instead of a hash map.
uint32_t SimDocument::InternPara(const ParaFormat& format) {
  for (size_t i = 0; i < paraTable_.size(); ++i) {
    if (paraTable_[i] == format) return static_cast<uint32_t>(i);
  }
  paraTable_.push_back(format);
  return static_cast<uint32_t>(paraTable_.size() - 1);
}

// Text typed at pos takes the format of the character before it, unless pos is 0 or follows a
// paragraph mark; then it takes the character at pos. Example: in "ab\rcd\r", pos 2 takes b's
// format and pos 3 takes c's, and pos Length() is clamped onto the final mark.
uint32_t SimDocument::InsertionFormat(int32_t pos) const {
  pos = std::clamp(pos, 0, Length() - 1);
  if (pos > 0 && text_[pos - 1] != u'\r') return formats_[pos - 1];
  return formats_[pos];
}

// Walks back to just after the previous mark. Example: in "ab\rcd\r", pos 4 walks to 3.
int32_t SimDocument::ParagraphStart(int32_t pos) const {
  pos = std::clamp(pos, 0, Length() - 1);
  while (pos > 0 && text_[pos - 1] != u'\r') --pos;
  return pos;
}

// Walks forward to the next mark and returns the position after it, so the span is half-open; the
// walk relies on the text ending in a mark. Example: in "ab\rcd\r", pos 3 returns 6.
int32_t SimDocument::ParagraphEnd(int32_t pos) const {
  pos = std::clamp(pos, 0, Length() - 1);
  while (text_[pos] != u'\r') ++pos;
  return pos + 1;
}

// A paragraph's format is the entry at its mark, the last character of the paragraph.
const ParaFormat& SimDocument::ParagraphFormatAt(int32_t pos) const {
  return paraTable_[paraFormats_[ParagraphEnd(pos) - 1]];
}

// Widens start back to its paragraph and makes end at least one past it, so an empty range still
// changes the paragraph it sits in. Each paragraph's format is read at its mark, changed, interned
// and written over every character of the paragraph, keeping all its entries equal. Example: start
// = end = 4 in "ab\rcd\r" gives start 3 and end 4, and changes only the paragraph from 3 to 6.
void SimDocument::UpdateParagraphs(int32_t start, int32_t end,
                                   const std::function<void(ParaFormat&)>& change) {
  start = ParagraphStart(start);
  end = std::max(end, start + 1);
  int32_t pos = start;
  while (pos < Length() && pos < end) {
    const int32_t paraEnd = ParagraphEnd(pos);
    ParaFormat format = paraTable_[paraFormats_[paraEnd - 1]];
    change(format);
    const uint32_t index = InternPara(format);
    std::fill(paraFormats_.begin() + pos, paraFormats_.begin() + paraEnd, index);
    pos = paraEnd;
  }
}

// Memoizes old index to new index for this call, so each distinct old format is changed and
// interned once, however many characters carry it. Example: ten characters all at index 2 cost one
// ApplyTo and one Intern.
void SimDocument::ApplyFormat(int32_t start, int32_t end, const FormatCriteria& criteria) {
  start = ClampPos(start);
  end = std::clamp(end, start, Length());
  std::unordered_map<uint32_t, uint32_t> changed;
  for (int32_t i = start; i < end; ++i) {
    const uint32_t old = formats_[i];
    auto it = changed.find(old);
    if (it == changed.end()) {
      CharFormat format = table_[old];
      criteria.ApplyTo(format);
      it = changed.emplace(old, Intern(format)).first;
    }
    formats_[i] = it->second;
  }
}

// Expects non-overlapping edits over the old text. After sorting by start, the new vectors are
// built by copying the gaps and splicing in each edit's text, formats and paragraph indices.
// pictures_ holds one entry per picture character in text order, so one counter walks it alongside
// the copy. Kept pictures are carried over, those in replaced spans are flagged deleted, and each
// edit's own pictures are spliced in.
void SimDocument::ApplyEdits(std::vector<Edit> edits) {
  if (edits.empty()) return;
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.start < b.start; });
  std::u16string text;
  std::vector<uint32_t> formats;
  std::vector<uint32_t> paras;
  std::vector<std::shared_ptr<PicState>> pictures;
  size_t newSize = text_.size();
  for (const Edit& e : edits) newSize += e.text.size() - (e.end - e.start);
  text.reserve(newSize);
  formats.reserve(newSize);
  paras.reserve(newSize);
  size_t picture = 0;
  int32_t cursor = 0;
  auto copyOld = [&](int32_t from, int32_t to) {
    text.append(text_, from, to - from);
    formats.insert(formats.end(), formats_.begin() + from, formats_.begin() + to);
    paras.insert(paras.end(), paraFormats_.begin() + from, paraFormats_.begin() + to);
    if (!pictures_.empty()) {
      for (int32_t i = from; i < to; ++i) {
        if (text_[i] == kPictureChar && picture < pictures_.size()) pictures.push_back(pictures_[picture++]);
      }
    }
  };
  for (const Edit& e : edits) {
    copyOld(cursor, e.start);
    // Skipping the replaced span's pictures here keeps the counter lined up for the next copyOld.
    if (!pictures_.empty()) {
      for (int32_t i = e.start; i < e.end; ++i) {
        if (text_[i] == kPictureChar && picture < pictures_.size()) pictures_[picture++]->deleted = true;
      }
    }
    // Inserted text without its own paragraph indices takes the paragraph at the edit's start,
    // clamped onto the final mark for an edit at the very end.
    const uint32_t para = paraFormats_[std::min<int32_t>(e.start, Length() - 1)];
    text += e.text;
    formats.insert(formats.end(), e.formats.begin(), e.formats.end());
    if (e.paras.size() == e.text.size())
      paras.insert(paras.end(), e.paras.begin(), e.paras.end());
    else
      paras.insert(paras.end(), e.text.size(), para);
    for (const auto& p : e.pictures) {
      // Unflagged because undo passes back pictures that an earlier edit flagged deleted when it
      // replaced them.
      p->deleted = false;
      pictures.push_back(p);
    }
    cursor = e.end;
  }
  copyOld(cursor, Length());

  // Where old positions went.
  std::vector<int32_t> shift(edits.size());
  int32_t delta = 0;
  for (size_t k = 0; k < edits.size(); ++k) {
    shift[k] = delta;
    delta += static_cast<int32_t>(edits[k].text.size()) - (edits[k].end - edits[k].start);
  }
  // What puts the old text back: each edit's new text replaced by what it replaced.
  UndoStep step;
  step.story = weak_from_this();
  for (size_t k = 0; k < edits.size(); ++k) {
    const Edit& e = edits[k];
    Edit back;
    // Each inverse edit spans the new text at its new position and carries the old text, formats,
    // paragraph indices and picture states. Its pictures are found by counting the picture
    // characters before the span, which gives the index of the first one in pictures_.
    back.start = e.start + shift[k];
    back.end = back.start + static_cast<int32_t>(e.text.size());
    back.text = text_.substr(e.start, e.end - e.start);
    back.formats.assign(formats_.begin() + e.start, formats_.begin() + e.end);
    back.paras.assign(paraFormats_.begin() + e.start, paraFormats_.begin() + e.end);
    if (!pictures_.empty()) {
      const auto first = std::count(text_.begin(), text_.begin() + e.start, kPictureChar);
      const auto n = std::count(text_.begin() + e.start, text_.begin() + e.end, kPictureChar);
      for (auto i = first; i < first + n && i < static_cast<std::ptrdiff_t>(pictures_.size()); ++i)
        back.pictures.push_back(pictures_[i]);
    }
    step.inverse.push_back(std::move(back));
  }
  // Shape anchors and the whole field list are snapshotted, because PutBack restores them directly
  // rather than through the inverse edits.
  for (const auto& shape : shapes_) step.shapes.emplace_back(shape, shape->data.anchor);
  step.fields = fields_;
  // Maps an old position to a new one using the last edit that starts at or before it. At a pure
  // insertion, the end of a non-empty range stays before the new text and everything else moves
  // after it. Inside a replaced span, a start goes to the new text's start and an end to its end;
  // past an edit, a position moves by that edit's shift and net length change. Example: edit
  // (2,4,"xyz") maps 6 to 6 + 0 + 3 - 2 = 7, and maps 3 to 2 as a start or 5 as an end.
  auto map = [&](int32_t p, bool isEnd, bool collapsed) {
    auto it =
        std::upper_bound(edits.begin(), edits.end(), p, [](int32_t v, const Edit& e) { return v < e.start; });
    if (it == edits.begin()) return p;
    const size_t k = static_cast<size_t>(it - edits.begin()) - 1;
    const Edit& e = edits[k];
    const int32_t newStart = e.start + shift[k];
    const int32_t length = static_cast<int32_t>(e.text.size());
    if (e.start == e.end && p == e.start) return (isEnd && !collapsed) ? newStart : newStart + length;
    if (p == e.start) return newStart;
    if (p < e.end) return isEnd ? newStart + length : newStart;
    return p + shift[k] + length - (e.end - e.start);
  };
  // Tracked positions are held weakly, so dead ones are dropped here. An end that maps before its
  // start is pulled up to it.
  for (auto it = live_.begin(); it != live_.end();) {
    if (auto pos = it->lock()) {
      const bool collapsed = pos->start == pos->end;
      pos->start = map(pos->start, false, collapsed);
      pos->end = std::max(pos->start, map(pos->end, true, collapsed));
      ++it;
    } else {
      it = live_.erase(it);
    }
  }
  // Anchors are tested against the old text, before text_ is replaced below. Only a pure deletion
  // removes a shape; a replacement keeps it and maps its anchor as a collapsed point.
  for (auto& shape : shapes_) {
    const int32_t a = shape->data.anchor;
    bool removed = false;
    for (const Edit& e : edits) {
      // A paragraph mark deleted alone joins two paragraphs: the shapes of the first go on in
      // the joined one.
      const bool markOnly = e.end - e.start == 1 && text_[e.start] == u'\r';
      if (e.text.empty() && a >= e.start && a < e.end && !markOnly) removed = true;
      // A Word that takes them: the shapes anchored in the paragraph go with its mark.
      if (e.text.empty() && markOnly && app_.MarkTakesShapes() && a >= ParagraphStart(e.start) &&
          a <= e.start)
        removed = true;
    }
    if (removed) {
      shape->deleted = true;
    } else {
      shape->data.anchor = map(a, false, true);
    }
  }
  std::erase_if(shapes_, [](const auto& s) { return s->deleted; });
  // A field lives on while no edit deletes, overwrites or types into its result; text put
  // against either end stays outside it.
  std::erase_if(fields_, [&](const RichField& f) {
    for (const Edit& e : edits) {
      if (e.start < f.end && e.end > f.start) return true;
      if (e.start == e.end && e.start > f.start && e.start < f.end) return true;
    }
    return false;
  });
  // map gives the outside placement: an insertion at f.start moves the start past the new text,
  // while one at f.end leaves the end before it.
  for (RichField& f : fields_) {
    f.start = map(f.start, false, false);
    f.end = map(f.end, true, false);
  }

  // The old vectors are swapped out only now, because the undo step, the shape tests and
  // ParagraphStart above all read the old text.
  text_ = std::move(text);
  formats_ = std::move(formats);
  paraFormats_ = std::move(paras);
  pictures_ = std::move(pictures);
  // An edit's own shapes and fields carry offsets relative to its start, so they are moved into
  // new coordinates only once the new text is in place. Added shapes are listed in the step so
  // undo can remove them. Fields go through AddField, which may silently reject them.
  for (size_t k = 0; k < edits.size(); ++k) {
    for (RichShape shape : edits[k].shapes) {
      shape.anchor = std::clamp(shape.anchor + edits[k].start + shift[k], 0, Length() - 1);
      step.added.push_back(AddShape(std::move(shape)));
    }
    for (RichField field : edits[k].fields) {
      field.start += edits[k].start + shift[k];
      field.end += edits[k].start + shift[k];
      AddField(std::move(field));
    }
  }
  Record(std::move(step));
}

// Nothing is recorded while an undo is running, which keeps PutBack's own ApplyEdits off the list.
// Nothing is recorded either when the main story is gone. Past kUndoSteps the oldest step is
// dropped.
void SimDocument::Record(UndoStep step) {
  const std::shared_ptr<SimDocument> main = MainDocument();
  if (!main || main->undoing_) return;
  main->undo_.push_back(std::move(step));
  if (main->undo_.size() > kUndoSteps) main->undo_.erase(main->undo_.begin());
}

// Stops and returns false as soon as the list runs dry, leaving the steps already undone undone. A
// step whose story has been destroyed is discarded but still counts as one time. undoing_ is set
// on this object, which Record checks on the main story, and it is reset even when PutBack throws.
bool SimDocument::Undo(int32_t times) {
  for (int32_t k = 0; k < times; ++k) {
    if (undo_.empty()) return false;
    UndoStep step = std::move(undo_.back());
    undo_.pop_back();
    if (const std::shared_ptr<SimDocument> story = step.story.lock()) {
      undoing_ = true;
      try {
        story->PutBack(step);
      } catch (...) {
        undoing_ = false;
        throw;
      }
      undoing_ = false;
    }
  }
  return true;
}

// The inverse edits restore text, formats and pictures. Their remapping would also move shapes and
// fields, so both are rebuilt from the snapshot afterwards.
void SimDocument::PutBack(UndoStep& step) {
  ApplyEdits(std::move(step.inverse));
  // The shapes as they were, where they were; those the step brought go, later ones stay.
  std::vector<std::shared_ptr<ShapeState>> shapes;
  const auto was = [&](const std::shared_ptr<ShapeState>& s) {
    return std::any_of(step.shapes.begin(), step.shapes.end(), [&](const auto& p) { return p.first == s; });
  };
  for (auto& [shape, anchor] : step.shapes) {
    shape->deleted = false;
    // Clamped onto the text so a restored anchor never points past the final mark.
    shape->data.anchor = std::clamp(anchor, 0, Length() - 1);
    shapes.push_back(shape);
  }
  for (const auto& s : shapes_) {
    if (!was(s) && std::find(step.added.begin(), step.added.end(), s) == step.added.end())
      shapes.push_back(s);
  }
  // Shapes the step added that were not in the snapshot are flagged deleted as well as left out of
  // shapes_.
  for (const auto& s : step.added) {
    if (!was(s)) s->deleted = true;
  }
  shapes_ = std::move(shapes);
  fields_ = std::move(step.fields);
}

void SimDocument::AddField(RichField field) {
  // Only a result of some text, in one paragraph, clear of the other fields.
  if (field.start < 0 || field.end <= field.start || field.end > Length() - 1) return;
  if (std::find(text_.begin() + field.start, text_.begin() + field.end, u'\r') != text_.begin() + field.end)
    return;
  // fields_ is sorted by start. The new field is rejected if the next field starts before it ends
  // or the previous one ends after it starts. Example: with a field at 4 to 8, a new one at 8 to
  // 10 is kept and one at 6 to 10 is dropped.
  auto it = std::lower_bound(fields_.begin(), fields_.end(), field.start,
                             [](const RichField& f, int32_t at) { return f.start < at; });
  if (it != fields_.end() && it->start < field.end) return;
  if (it != fields_.begin() && std::prev(it)->end > field.start) return;
  fields_.insert(it, std::move(field));
}

// Clamps so the final mark can be neither replaced nor written after. All inserted characters take
// one format, and each picture character gets a fresh empty picture state.
void SimDocument::Replace(int32_t start, int32_t end, std::u16string_view text, uint32_t format) {
  start = std::clamp(start, 0, Length() - 1);
  end = std::clamp(end, start, Length() - 1);
  Edit e;
  e.start = start;
  e.end = end;
  e.text = text;
  e.formats.assign(text.size(), format);
  for (char16_t c : text) {
    if (c == kPictureChar) e.pictures.push_back(std::make_shared<PicState>());
  }
  std::vector<Edit> edits;
  edits.push_back(std::move(e));
  ApplyEdits(std::move(edits));
}

// Runs give the formats in order. Text they leave uncovered takes the insertion format at start,
// and runs longer than the text are cut off by the resize. Pictures pair with picture characters
// in order, and any extra characters get empty ones. Shapes and fields are copied with offsets
// still relative to start.
Edit SimDocument::MakeEdit(int32_t start, int32_t end, const RichText& rich) {
  Edit e;
  e.start = start;
  e.end = end;
  e.text = rich.text;
  e.formats.reserve(rich.text.size());
  for (const RichRun& run : rich.runs) e.formats.insert(e.formats.end(), run.length, Intern(run.format));
  e.formats.resize(rich.text.size(), InsertionFormat(start));
  size_t picture = 0;
  for (char16_t c : rich.text) {
    if (c != kPictureChar) continue;
    auto state = std::make_shared<PicState>();
    if (picture < rich.pictures.size()) state->picture = rich.pictures[picture++];
    e.pictures.push_back(std::move(state));
  }
  e.shapes = rich.shapes;
  e.fields = rich.fields;
  return e;
}

void SimDocument::ReplaceRich(int32_t start, int32_t end, const RichText& rich) {
  start = std::clamp(start, 0, Length() - 1);
  end = std::clamp(end, start, Length() - 1);
  // Paragraph formats of the inserted paragraphs come along, except that of the last one,
  // which continues the paragraph the text goes into.
  std::vector<int32_t> marks;
  // Marks are found before the edit. With a single edit the new text begins at start, so start + i
  // is already each mark's new position. Example: inserting "a\rb" at 5 gives one mark at 6. The
  // paragraph ending there takes rich.paragraphs[0], while "b" joins the paragraph already there.
  for (size_t i = 0; i < rich.text.size(); ++i) {
    if (rich.text[i] == u'\r') marks.push_back(start + static_cast<int32_t>(i));
  }
  std::vector<Edit> edits;
  edits.push_back(MakeEdit(start, end, rich));
  ApplyEdits(std::move(edits));
  for (size_t k = 0; k < marks.size() && k < rich.paragraphs.size(); ++k) {
    const ParaFormat format = rich.paragraphs[k];
    UpdateParagraphs(marks[k], marks[k] + 1, [&format](ParaFormat& f) { f = format; });
  }
}

namespace {

// Presents the document's live vectors to SliceOf through references, so it must not outlive the
// document.
class DocumentSource final : public RichSource {
 public:
  DocumentSource(const SimDocument& doc, const std::vector<std::shared_ptr<PicState>>& pictures,
                 const std::vector<std::shared_ptr<ShapeState>>& shapes, std::span<const RichField> fields)
      : doc_(doc), pictures_(pictures), shapes_(shapes), fields_(fields) {}
  std::u16string_view Text() const override { return doc_.text(); }
  // Groups each stretch of equal format indices into one run. Example: indices 0,0,3,0 give runs
  // 0-2, 2-3 and 3-4.
  void Formats(int32_t from, int32_t to,
               const std::function<void(int32_t, int32_t, const CharFormat&)>& emit) const override {
    for (int32_t i = from; i < to;) {
      int32_t j = i + 1;
      while (j < to && doc_.FormatIndexAt(j) == doc_.FormatIndexAt(i)) ++j;
      emit(i, j, doc_.FormatAt(i));
      i = j;
    }
  }
  // Past the final mark there is no paragraph; a part that reaches it ends in a plain one.
  ParaFormat Paragraph(int32_t, int32_t pos) const override {
    return pos < doc_.Length() ? doc_.ParagraphFormatAt(pos) : ParaFormat{};
  }
  // Pictures are looked up by their order among picture characters; an index past the list gets
  // none.
  const RichPicture* Picture(int32_t index) const override {
    return index < static_cast<int32_t>(pictures_.size()) ? &pictures_[index]->picture : nullptr;
  }
  void Shapes(const std::function<void(const RichShape&)>& visit) const override {
    for (const auto& shape : shapes_) visit(shape->data);
  }
  std::span<const RichField> Fields() const override { return fields_; }

 private:
  const SimDocument& doc_;
  const std::vector<std::shared_ptr<PicState>>& pictures_;
  const std::vector<std::shared_ptr<ShapeState>>& shapes_;
  std::span<const RichField> fields_;
};

}  // namespace

RichText SimDocument::Extract(int32_t start, int32_t end) const {
  return SliceOf(DocumentSource(*this, pictures_, shapes_, fields_), start, end);
}

// Only the copies in out are re-anchored for other readers; the document's own shapes stay as they
// are.
RichText SimDocument::ToRichText() const {
  RichText out = Extract(0, Length());
  out.page = page_;
  for (RichShape& shape : out.shapes) shape = PlacedForReaders(shape);
  return out;
}

namespace {

// Moves a group's children by the same offsets, so the group keeps its layout.
void MoveShape(RichShape& s, float dx, float dy) {
  s.left += dx;
  s.top += dy;
  for (RichShape& child : s.children) MoveShape(child, dx, dy);
}

}  // namespace

// Other programs wrap lines where their fonts end, not where this layout does, so a shape placed
// from the top of its page would drift by every line wrapped differently above it. Placed from
// the paragraph that holds the line it stands on, it drifts only with that paragraph's own lines.
RichShape SimDocument::PlacedForReaders(const RichShape& shape) const {
  int32_t page = 1;
  float x = 0, y = 0;
  // ShapePagePlace fills in the page and the point on it where the shape stands. The horizontal
  // position is then fixed to the page at that x.
  ShapePagePlace(*this, shape, page, x, y);
  RichShape out = shape;
  MoveShape(out, x - out.left, 0);
  out.relativeHorizontal = pw::wdRelativeHorizontalPositionPage;
  const PageLayout layout(text_);
  const float line = (y - PageLayout::kMarginTop) / PageLayout::kLineHeight;
  if (line >= 0 && line < PageLayout::kLinesPerPage) {
    const int32_t paraStart = ParagraphStart(layout.PositionAt({page, static_cast<int32_t>(line), 0}));
    // Only a paragraph that begins on the same page can carry the offset; any other case falls
    // through to page placement.
    if (layout.PlaceOf(paraStart).page == page) {
      float paraX = 0, paraY = 0;
      layout.PagePoint(paraStart, paraX, paraY);
      // The top becomes the distance from the paragraph's first line, and the anchor moves to that
      // paragraph's start to match.
      MoveShape(out, 0, y - paraY - out.top);
      out.anchor = paraStart;
      out.relativeVertical = pw::wdRelativeVerticalPositionParagraph;
      return out;
    }
  }
  // In the margins, or below a paragraph begun on an earlier page: from the page's edge.
  MoveShape(out, 0, y - out.top);
  out.relativeVertical = pw::wdRelativeVerticalPositionPage;
  return out;
}

// Rebuilds the story from scratch and clears the undo list, since old steps refer to positions in
// the old text. A missing final mark is appended in the last run's format, and characters past the
// runs get the default format. Paragraph k takes paragraphs[k], any paragraphs beyond the list
// take its last entry, and pictures pair with picture characters in order.
void SimDocument::Load(const RichText& rich) {
  RichText content = rich;
  page_ = rich.page.value_or(PageSetup{});
  if (content.text.empty() || content.text.back() != u'\r') {
    content.Append(u"\r", content.runs.empty() ? CharFormat{} : content.runs.back().format);
  }
  shapes_.clear();
  fields_.clear();
  undo_.clear();
  text_.clear();
  formats_.clear();
  paraFormats_.clear();
  pictures_.clear();
  text_ = content.text;
  for (const RichRun& run : content.runs) formats_.insert(formats_.end(), run.length, Intern(run.format));
  formats_.resize(text_.size(), Intern(CharFormat{}));
  size_t para = 0;
  for (char16_t c : text_) {
    const ParaFormat& f = content.paragraphs[std::min(para, content.paragraphs.size() - 1)];
    paraFormats_.push_back(InternPara(f));
    if (c == u'\r') ++para;
  }
  size_t picture = 0;
  for (char16_t c : text_) {
    if (c != kPictureChar) continue;
    auto state = std::make_shared<PicState>();
    if (picture < content.pictures.size()) state->picture = content.pictures[picture++];
    pictures_.push_back(std::move(state));
  }
  // Tracked positions collapse to 0, since their old offsets mean nothing in the new text.
  for (auto& live : live_) {
    if (auto pos = live.lock()) pos->start = pos->end = 0;
  }
  for (const RichShape& shape : content.shapes) {
    RichShape copy = shape;
    copy.anchor = std::clamp(copy.anchor, 0, Length() - 1);
    AddShape(std::move(copy));
  }
  // Shapes are clamped onto the text. Fields go through AddField, so those it rejects are dropped.
  for (const RichField& field : content.fields) AddField(field);
}

// The range is ordered, clamped and held weakly, so ApplyEdits keeps it current while a caller
// holds it. Once more than 64 are listed, expired ones are pruned before adding.
std::shared_ptr<LivePos> SimDocument::Track(int32_t start, int32_t end) {
  auto pos = std::make_shared<LivePos>();
  pos->start = ClampPos(std::min(start, end));
  pos->end = ClampPos(std::max(start, end));
  if (live_.size() > 64) std::erase_if(live_, [](const auto& w) { return w.expired(); });
  live_.push_back(pos);
  return pos;
}

std::shared_ptr<ShapeState> SimDocument::AddShape(RichShape shape) {
  auto state = std::make_shared<ShapeState>();
  if (shape.name.empty()) {
    const char16_t* kind = shape.kind == pw::msoPicture ? u"Picture "
                           : shape.kind == pw::msoGroup ? u"Group "
                           : shape.kind == pw::msoLine  ? u"Line "
                                                        : u"AutoShape ";
    // Numbered across the document's stories, so a header's shape and a footer's never share a name.
    const std::shared_ptr<SimDocument> main = MainDocument();
    shape.name = kind + FromUtf8(std::to_string(++(main ? main->shapeCounter_ : shapeCounter_)));
  }
  state->data = std::move(shape);
  shapes_.push_back(state);
  return state;
}

// Flagged as well as removed, so any other holder of the state can tell it is gone.
void SimDocument::RemoveShape(const std::shared_ptr<ShapeState>& shape) {
  shape->deleted = true;
  std::erase(shapes_, shape);
}

// A picture's index in pictures_ is the number of picture characters before it; any other position
// gives -1.
int32_t SimDocument::PictureIndexAt(int32_t pos) const {
  if (pos < 0 || pos >= Length() || text_[pos] != kPictureChar) return -1;
  return static_cast<int32_t>(std::count(text_.begin(), text_.begin() + pos, kPictureChar));
}

// Works the other way from PictureIndexAt: for the picture's list index k it finds the k-th
// picture character, or returns -1 if the state is not in this story.
int32_t SimDocument::PicturePosition(const std::shared_ptr<PicState>& picture) const {
  auto it = std::find(pictures_.begin(), pictures_.end(), picture);
  if (it == pictures_.end()) return -1;
  int32_t k = static_cast<int32_t>(it - pictures_.begin());
  for (int32_t i = 0; i < Length(); ++i) {
    if (text_[i] == kPictureChar && k-- == 0) return i;
  }
  return -1;
}

// Gives a plain-text view with tags: paragraph marks become newlines, line breaks <br> and
// pictures <pic>. Fields, sub- and superscript, and fill-in blanks become tag pairs, and one
// <shape n> line per shape follows the text. Open script and blank tags are closed at every field
// edge and paragraph mark, so the tags always nest properly.
std::u16string SimDocument::TextDump() const {
  std::u16string out;
  VerticalAlign open = VerticalAlign::kBaseline;
  // A fill-in blank: single underline in black, the text red when shown and white when hidden.
  enum class Blank { kNone, kShown, kHidden };
  Blank blankOpen = Blank::kNone;
  auto closeScript = [&] {
    if (open == VerticalAlign::kSubscript) out += u"</sub>";
    if (open == VerticalAlign::kSuperscript) out += u"</sup>";
    open = VerticalAlign::kBaseline;
  };
  auto closeBlank = [&] {
    if (blankOpen == Blank::kShown) out += u"</blank>";
    if (blankOpen == Blank::kHidden) out += u"</hidden>";
    blankOpen = Blank::kNone;
  };
  size_t field = 0;
  for (int32_t i = 0; i < Length(); ++i) {
    const char16_t c = text_[i];
    // A field end is handled before a field start, so a field ending where the next begins closes
    // first. Because fields_ is sorted, one index can walk it.
    if (field < fields_.size() && fields_[field].end == i) {
      closeScript();
      closeBlank();
      out += u"</field>";
      ++field;
    }
    if (field < fields_.size() && fields_[field].start == i) {
      closeScript();
      closeBlank();
      out += u"<field " + fields_[field].code + u">";
    }
    if (c == u'\r') {
      closeScript();
      closeBlank();
      out += u'\n';
      continue;
    }
    const CharFormat& f = table_[formats_[i]];
    const bool marked = f.underline == 1 && f.underlineColor == 0;
    const Blank blank = marked && f.color == 255        ? Blank::kShown
                        : marked && f.color == 0xFFFFFF ? Blank::kHidden
                                                        : Blank::kNone;
    // The script tag is closed before a blank changes and reopened after, so a <sub> or <sup>
    // always sits inside the blank.
    if (blank != blankOpen || f.vertical != open) {
      closeScript();
      if (blank != blankOpen) {
        closeBlank();
        if (blank == Blank::kShown) out += u"<blank>";
        if (blank == Blank::kHidden) out += u"<hidden>";
        blankOpen = blank;
      }
      if (f.vertical == VerticalAlign::kSubscript) out += u"<sub>";
      if (f.vertical == VerticalAlign::kSuperscript) out += u"<sup>";
      open = f.vertical;
    }
    if (c == u'\v') {
      out += u"<br>";
    } else if (c == kPictureChar) {
      out += u"<pic>";
    } else {
      out += c;
    }
  }
  closeScript();
  closeBlank();
  for (size_t k = 0; k < shapes_.size(); ++k) out += u"<shape " + FromUtf8(std::to_string(k + 1)) + u">\n";
  return out;
}

// Writes a standalone HTML page with one <p> per paragraph and the paragraph's floating shapes
// positioned inside it. Runs become styled spans, pictures data URIs, and stacked-sign fields flex
// stacks.
std::string SimDocument::ToHtml() const {
  static const char* kAlign[] = {"left", "center", "right", "justify"};
  // Highlight colors indexed by the highlight value, written as 0xRRGGBB and swapped to the
  // low-byte-red layout before CssColor.
  static const int32_t kHighlight[] = {0,        0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF,
                                       0x0000FF, 0x00FFFF, 0xFFFFFF, 0x800000, 0x808000, 0x008000,
                                       0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};
  // Sizes are converted from points to CSS pixels at 96 per inch, so 72 pt becomes 96.
  auto imageTag = [](const RichPicture& p, const std::string& style) {
    const char* mime = p.format == PictureFormat::kJpeg  ? "image/jpeg"
                       : p.format == PictureFormat::kEmf ? "image/emf"
                       : p.format == PictureFormat::kWmf ? "image/wmf"
                                                         : "image/png";
    return "<img src=\"data:" + std::string(mime) + ";base64," + Base64(p.data) + "\" alt=\"" +
           HtmlEscape(p.altText) + "\" width=\"" + CssNumber(p.widthPt * 4 / 3) + "\" height=\"" +
           CssNumber(p.heightPt * 4 / 3) + "\"" + style + ">";
  };
  const PageLayout layout(text_);
  std::vector<RichShape> placed;
  // Placed once up front rather than per paragraph, with the same reader-facing anchors ToRichText
  // gives.
  for (const auto& shape : shapes_) placed.push_back(PlacedForReaders(shape->data));
  int32_t markerCount = 0;
  // A floating shape goes into its anchor paragraph and is placed from there, as a browser
  // knows no pages: its offset is where it stands on the page less where the paragraph starts.
  auto shapeTag = [&](const RichShape& s, int32_t paraStart) {
    float paraX = 0, paraY = 0;
    layout.PagePoint(paraStart, paraX, paraY);
    const float left = s.relativeHorizontal == 1 ? s.left - page_.marginLeft : s.left;
    const float top = s.relativeVertical == 1   ? s.top - paraY
                      : s.relativeVertical == 0 ? s.top + PageLayout::kMarginTop - paraY
                                                : s.top;
    // The offsets come out relative to the paragraph, whose position:relative makes it the box
    // that the absolute position is measured from.
    const std::string style = " style=\"position:absolute;left:" + CssNumber(left) +
                              "pt;top:" + CssNumber(top) + "pt;width:" + CssNumber(s.width) +
                              "pt;height:" + CssNumber(s.height) + "pt\"";
    if (s.kind == pw::msoPicture) {
      RichPicture p = s.picture;
      p.altText = s.altText;
      return imageTag(p, style);
    }
    if (s.kind == pw::msoLine) {
      // A line as drawn: from corner to corner as the flips turn it, with its arrowheads. The
      // box is at least a point each way, as a browser draws nothing in an empty one.
      const auto pt = [](float v) { return CssNumber(v) + "pt"; };
      const std::string x1 = pt(s.flipHorizontal ? s.width : 0), x2 = pt(s.flipHorizontal ? 0 : s.width);
      const std::string y1 = pt(s.flipVertical ? s.height : 0), y2 = pt(s.flipVertical ? 0 : s.height);
      const std::string box = " style=\"position:absolute;left:" + pt(left) + ";top:" + pt(top) +
                              ";width:" + pt(std::max(s.width, 1.0f)) +
                              ";height:" + pt(std::max(s.height, 1.0f)) + "\"";
      const std::string color = CssColor(s.lineColor);
      // Marker ids count up across the page, so each line's arrowhead is unique.
      // auto-start-reverse turns the one marker outward at both ends.
      const std::string head =
          "<marker id=\"head" + std::to_string(++markerCount) +
          "\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"5\" "
          "markerHeight=\"5\" orient=\"auto-start-reverse\"><path d=\"M0,0 L10,5 L0,10z\" "
          "fill=\"" +
          color + "\"/></marker>";
      const std::string id = "url(#head" + std::to_string(markerCount) + ")";
      return "<svg overflow=\"visible\"" + box + "><title>" + HtmlEscape(s.altText) + "</title><defs>" +
             head + "</defs><line x1=\"" + x1 + "\" y1=\"" + y1 + "\" x2=\"" + x2 + "\" y2=\"" + y2 +
             "\" stroke=\"" + color + "\" stroke-width=\"" + pt(s.lineWeight) + "\"" +
             (s.beginArrowhead != 0 ? " marker-start=\"" + id + "\"" : std::string()) +
             (s.endArrowhead != 0 ? " marker-end=\"" + id + "\"" : std::string()) + "/></svg>";
    }
    return "<div title=\"" + HtmlEscape(s.altText) + "\"" + style + "></div>";
  };
  auto fontCss = [&](const CharFormat& f) {
    // The Latin font first: the browser takes Chinese characters, which it lacks, from the second.
    std::string style = "font-family:'" + HtmlEscape(f.fontName) + "'";
    if (f.fontNameFarEast != f.fontName) style += ",'" + HtmlEscape(f.fontNameFarEast) + "'";
    style += ";font-size:" + CssNumber(f.size) + "pt";
    if (f.color != kColorAutomatic) style += ";color:" + CssColor(f.color);
    if (f.bold) style += ";font-weight:bold";
    if (f.italic) style += ";font-style:italic";
    if (f.underline != 0) {
      style += ";text-decoration:underline";
      if (f.underline == 3) style += " double";
      if (f.underlineColor != kColorAutomatic) style += " " + CssColor(f.underlineColor);
    }
    if (f.emphasisMark != 0) {
      style += f.emphasisMark == 4 ? ";text-emphasis:filled dot;text-emphasis-position:under right"
                                   : ";text-emphasis:filled dot;text-emphasis-position:over right";
    }
    if (f.highlight > 0 && f.highlight <= 16) {
      const int32_t rgb = kHighlight[f.highlight];
      style += ";background-color:" + CssColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    }
    return style;
  };
  // A condition over its sign (an EQ field whose stored result lifts the condition and pulls
  // the sign back under it) as the stack it stands for: the condition, the sign's one or two
  // arrows and the second condition, centred on one another. Its negative margins keep the
  // line as high as the others.
  auto isStackedSign = [&](const RichField& fd) {
    // Needs the \o\a switches in the code, no pictures in the result, and both a raised character
    // and one with negative spacing. Any other field prints as ordinary runs.
    if (fd.code.find(u"\\o\\a") == std::u16string::npos) return false;
    bool lifted = false, pulled = false;
    for (int32_t k = fd.start; k < fd.end && k < Length(); ++k) {
      if (text_[k] == kPictureChar) return false;
      lifted |= table_[formats_[k]].position != 0;
      pulled |= table_[formats_[k]].spacing < 0;
    }
    return lifted && pulled;
  };
  auto stackedSignHtml = [&](const RichField& fd) {
    std::string rows[4];  // condition, upper arrow, lower arrow, second condition
    float base[4] = {0, 0, 0, 0};
    bool started[4] = {false, false, false, false};
    float rowSize[4] = {0, 0, 0, 0};
    for (int32_t k = fd.start; k < fd.end && k < Length(); ++k) {
      const CharFormat& f = table_[formats_[k]];
      // Characters under 10 pt are the conditions: above the sign when raised, below it otherwise.
      // Larger ones are the sign's arrows, and the lower arrow is the one dropped by more than
      // half a point.
      const bool small = f.size < 10;
      if (text_[k] == u' ') continue;  // the room that centres the condition
      const int row = small ? (f.position > 0 ? 0 : 3) : (f.position < -0.5f ? 2 : 1);
      // Offsets inside a row are kept relative to the row's first character, so shifts within the
      // row survive the stacking.
      if (!started[row]) base[row] = f.position;
      started[row] = true;
      rowSize[row] = std::max(rowSize[row], f.size);
      std::string style = fontCss(f);
      if (f.position != base[row])
        style += ";position:relative;top:" + CssNumber(base[row] - f.position) + "pt";
      rows[row] += "<span style=\"" + style + "\">" + HtmlEscape(std::u16string(1, text_[k])) + "</span>";
    }
    if (!started[3]) rowSize[3] = rowSize[0];  // an empty second row keeps the sign in the middle
    // The rows as close as a textbook sets them: a sign's row is the height of its strokes, not of
    // its letters, and the reversible sign's two arrows nearly touch.
    const float signShare = rowSize[2] > 0 ? 0.4f : 0.6f;
    rowSize[1] *= signShare;
    rowSize[2] *= signShare;
    float height = 0;
    for (float size : rowSize) height += size;
    std::string html =
        "<span style=\"display:inline-flex;flex-direction:column;align-items:center;"
        "vertical-align:middle;line-height:1;white-space:nowrap;margin:" +
        CssNumber(-std::max(0.0f, height - PageLayout::kLineHeight + 2) / 2) + "pt 0.5pt\">";
    for (int row = 0; row < 4; ++row) {
      if (rowSize[row] == 0) continue;
      html += "<span style=\"height:" + CssNumber(rowSize[row]) +
              "pt;line-height:" + CssNumber(rowSize[row]) + "pt\">" +
              (rows[row].empty() ? "&nbsp;" : rows[row]) + "</span>";
    }
    return html + "</span>";
  };
  // The page's margins around text as wide as the page's, so what stands in the margin (the
  // sealing line) stays on the page, and lines as far apart as the layout has them. Sub- and
  // superscripts do not push their lines apart.
  std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(Name()) +
                    "</title><style>sub,sup{line-height:0}</style></head>\n<body style=\"margin:" +
                    CssNumber(page_.marginTop) + "pt " + CssNumber(page_.marginRight) + "pt " +
                    CssNumber(page_.marginBottom) + "pt " + CssNumber(page_.marginLeft) +
                    "pt;width:" + CssNumber(page_.width - page_.marginLeft - page_.marginRight) +
                    "pt;line-height:" + CssNumber(PageLayout::kLineHeight) + "pt\">\n";
  int32_t picture = 0;
  int32_t i = 0;
  // picture counts picture characters across the whole walk, hidden ones included, so each visible
  // picture finds its own entry in pictures_.
  while (i < Length()) {
    const ParaFormat& pf = ParagraphFormatAt(i);
    const int32_t paraStart = i;
    const int32_t end = ParagraphEnd(i) - 1;
    // Spaces in a row are the teacher's own spacing (blanks to fill in): pre-wrap keeps them.
    out += "<p style=\"margin:0;position:relative;white-space:pre-wrap;text-align:" +
           std::string(kAlign[std::clamp(pf.alignment, 0, 3)]) +
           ";text-indent:" + CssNumber(pf.firstLineIndent) + "pt;margin-left:" + CssNumber(pf.leftIndent) +
           "pt\">";
    for (const RichShape& shape : placed) {
      // Shapes go at the start of the paragraph that holds their anchor, the mark included.
      if (shape.anchor >= paraStart && shape.anchor <= end) out += shapeTag(shape, paraStart);
    }
    // An empty paragraph gets a non-breaking space so it keeps a line's height.
    if (i == end) out += "&nbsp;";
    while (i < end) {
      const RichField* field = nullptr;
      int32_t fieldStart = end;
      // Finds the earliest stacked-sign field reaching past i. fieldStart also caps the next run,
      // so plain runs stop where such a field begins. Stacked fields hold no pictures, so
      // rendering them whole leaves the picture count right.
      for (const RichField& fd : fields_) {
        if (fd.end > i && fd.start < fieldStart && isStackedSign(fd)) {
          field = &fd;
          fieldStart = std::max(fd.start, i);
        }
      }
      if (field && fieldStart == i) {
        out += stackedSignHtml(*field);
        i = std::min(field->end, end);
        continue;
      }
      int32_t j = i + 1;
      while (j < end && j < fieldStart && formats_[j] == formats_[i]) ++j;
      const CharFormat& f = table_[formats_[i]];
      // Hidden text is left out, but its pictures are still counted.
      if (f.hidden) {
        for (int32_t k = i; k < j; ++k) picture += text_[k] == kPictureChar ? 1 : 0;
        i = j;
        continue;
      }
      std::string style = fontCss(f);
      if (f.position != 0) style += ";position:relative;top:" + CssNumber(-f.position) + "pt";
      if (f.spacing != 0) style += ";letter-spacing:" + CssNumber(f.spacing) + "pt";
      std::string body;
      std::u16string plain;
      auto flush = [&] {
        body += HtmlEscape(plain);
        plain.clear();
      };
      for (int32_t k = i; k < j; ++k) {
        const char16_t c = text_[k];
        if (c == u'\v') {
          flush();
          body += "<br>";
        } else if (c == kPictureChar) {
          flush();
          if (picture < static_cast<int32_t>(pictures_.size()))
            body += imageTag(pictures_[picture]->picture, "");
          ++picture;
        } else if (c == u'\f') {
          flush();
          body += "<br style=\"page-break-before:always\">";
        } else {
          plain += c;
        }
      }
      flush();
      if (f.vertical == VerticalAlign::kSubscript) body = "<sub>" + body + "</sub>";
      if (f.vertical == VerticalAlign::kSuperscript) body = "<sup>" + body + "</sup>";
      out += "<span style=\"" + style + "\">" + body + "</span>";
      i = j;
    }
    out += "</p>\n";
    i = end + 1;
  }
  out += "</body></html>\n";
  return out;
}

std::u16string SimDocument::Name() const {
  // The name is what follows the last backslash or slash; a bare name is returned whole.
  const size_t slash = fullName_.find_last_of(u"\\/");
  return slash == std::u16string::npos ? fullName_ : fullName_.substr(slash + 1);
}

pw::RangePtr SimDocument::Content() { return Range(0, Length()); }

// Unlike the internal clamps, this throws outside 0 to Length(). The returned range is tracked, so
// it follows later edits.
pw::RangePtr SimDocument::Range(int32_t start, int32_t end) {
  if (start < 0 || end < 0 || start > Length() || end > Length()) {
    throw PlatformError(pw::kWdErrBadParameter, "range outside the document");
  }
  return std::make_shared<SimRange>(shared_from_this(), Track(start, end));
}

// Returns null once the main story is gone, which Record and AddShape allow for.
std::shared_ptr<SimDocument> SimDocument::MainDocument() {
  if (storyType_ == pw::wdMainTextStory) return shared_from_this();
  return main_.lock();
}

// Calls on a header or footer are passed to the main story, so every story hangs off the main one.
// Only the four header and footer types are made, lazily and under the main story's name. The main
// story owns them and each points back weakly, so the two never keep each other alive.
std::shared_ptr<SimDocument> SimDocument::Story(int32_t type) {
  if (storyType_ != pw::wdMainTextStory) {
    const std::shared_ptr<SimDocument> main = main_.lock();
    return main ? main->Story(type) : nullptr;
  }
  if (type == pw::wdMainTextStory) return shared_from_this();
  if (type != pw::wdPrimaryHeaderStory && type != pw::wdPrimaryFooterStory &&
      type != pw::wdFirstPageHeaderStory && type != pw::wdFirstPageFooterStory)
    return nullptr;
  std::shared_ptr<SimDocument>& slot = stories_[type];
  if (!slot) {
    slot = std::make_shared<SimDocument>(app_, fullName_);
    slot->storyType_ = type;
    slot->main_ = weak_from_this();
  }
  return slot;
}

// Looks up without creating, unlike Story, and returns null for a story never asked for.
const SimDocument* SimDocument::FindStory(int32_t type) const {
  if (type == pw::wdMainTextStory) return this;
  const auto it = stories_.find(type);
  return it == stories_.end() ? nullptr : it->second.get();
}

// Header and footer stories are visible exactly when their main story is.
bool SimDocument::Visible() const {
  if (storyType_ == pw::wdMainTextStory) return visible_;
  const std::shared_ptr<SimDocument> main = main_.lock();
  return main && main->Visible();
}

pw::SectionsPtr SimDocument::Sections() {
  if (storyType_ != pw::wdMainTextStory) throw PlatformError(pw::kWdErrCommandFailed, "not a document");
  return std::make_shared<SimSections>(shared_from_this());
}

// Paragraphs and inline shapes track the whole story, so they follow edits made after they are
// taken.
pw::ParagraphsPtr SimDocument::Paragraphs() {
  return std::make_shared<SimParagraphs>(shared_from_this(), Track(0, Length()));
}

pw::ShapesPtr SimDocument::Shapes() { return std::make_shared<SimShapes>(shared_from_this()); }

pw::InlineShapesPtr SimDocument::InlineShapes() {
  return std::make_shared<SimInlineShapes>(shared_from_this(), Track(0, Length()));
}

void SimDocument::Activate() { app_.ActivateDocument(shared_from_this()); }

// The name changes only after the app has saved, so if saving throws, the old name stays.
void SimDocument::SaveAs(std::u16string_view fileName, int32_t fileFormat, bool /*addToRecentFiles*/) {
  app_.SaveDocument(*this, fileName, fileFormat);
  fullName_ = fileName;
}

void SimDocument::Close(bool saveChanges) {
  // Refused before anything happens, so the document stays open.
  if (saveChanges) throw PlatformError(pw::kWdErrCommandFailed, "saving on close is not simulated");
  app_.CloseDocument(shared_from_this());
}

}  // namespace tarnwick::sim::word

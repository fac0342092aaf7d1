/*
 * Implements Word's selection over one bound document at a time. It holds a tracked position, a
 * list of selected floating shapes, and an optional typing format that holds only at the insertion
 * point where it was set. Doc() throws when no document is bound, so nearly every method calls it
 * first. Set is the common exit of most moves and edits; it orders and clamps the bounds and drops
 * both the shapes and the typing format. Keys, clipboard copy and paste, picture placement and
 * page jumps are all built on Set, the document's Replace calls and a PageLayout rebuilt from the
 * text.
 */
#include "platform/wordmodel/SimSelection.h"

#include <algorithm>

#include "base/error.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/ui/UiTypes.h"
#include "platform/wordmodel/PageLayout.h"
#include "platform/wordmodel/SimRange.h"
#include "platform/wordmodel/SimShapes.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim::word {

// Rebinding the same non-null document keeps the current selection. Any other document starts at
// an insertion point at 0 with no shapes and no typing format, and binding null leaves no position
// at all.
void SimSelection::Bind(const std::shared_ptr<SimDocument>& doc) {
  if (doc == doc_ && doc) return;
  doc_ = doc;
  pos_ = doc ? doc->Track(0, 0) : nullptr;
  shapes_.clear();
  typing_.reset();
}

SimDocument& SimSelection::Doc() const {
  if (!doc_) throw PlatformError(pw::kWdErrNoDocument, "no document is open");
  return *doc_;
}

// Clearing typing_ here means a format chosen at a caret is lost as soon as the caret moves.
void SimSelection::Set(int32_t start, int32_t end) {
  Doc();
  pos_->start = doc_->ClampPos(std::min(start, end));
  pos_->end = doc_->ClampPos(std::max(start, end));
  shapes_.clear();
  typing_.reset();
}

// Binding first lets a match found in another document, such as a header story, move the selection
// there.
void SimSelection::SelectFound(const std::shared_ptr<SimDocument>& doc, int32_t start, int32_t end) {
  Bind(doc);
  Set(start, end);
}

// Shapes already selected are not added twice. With replace false the new shapes join the current
// ones, and the caret moves to the anchor of the first selected shape.
void SimSelection::SelectShapes(const std::shared_ptr<SimDocument>& doc,
                                std::vector<std::shared_ptr<ShapeState>> shapes, bool replace) {
  Bind(doc);
  if (replace) shapes_.clear();
  for (auto& s : shapes) {
    if (std::find(shapes_.begin(), shapes_.end(), s) == shapes_.end()) shapes_.push_back(std::move(s));
  }
  if (!shapes_.empty()) {
    const int32_t anchor = shapes_.front()->data.anchor;
    pos_->start = pos_->end = anchor;
  }
}

// The typing format applies only when all of these hold: a document is bound, no shape is
// selected, the selection is a caret, and the caret is still where the format was set.
bool SimSelection::IsTypingPoint() const {
  return doc_ && shapes_.empty() && pos_->start == pos_->end && typing_ && typingAt_ == pos_->start;
}

CharFormat SimSelection::TypingFormat() const {
  if (IsTypingPoint()) return *typing_;
  return doc_->FormatOf(doc_->InsertionFormat(pos_->start));
}

// At a caret the change goes into a copy of the typing format. For example, SetBold at a caret
// followed by TypeText("x") gives a bold "x", after which the typing format is dropped.
void SimSelection::ApplyFont(const FormatCriteria& change) {
  Doc();
  if (!shapes_.empty()) return;  // a selected shape has no text of ours to format
  if (pos_->start == pos_->end) {
    CharFormat f = TypingFormat();
    change.ApplyTo(f);
    typing_ = f;
    typingAt_ = pos_->start;
    return;
  }
  doc_->ApplyFormat(pos_->start, pos_->end, change);
}

// The checks run in order, so selected shapes win over text, and a single selected picture
// character counts as an inline shape.
int32_t SimSelection::Type() const {
  if (!doc_) return pw::wdNoSelection;
  if (!shapes_.empty()) return pw::wdSelectionShape;
  if (pos_->start == pos_->end) return pw::wdSelectionIP;
  if (pos_->end == pos_->start + 1 && doc_->text()[pos_->start] == kPictureChar)
    return pw::wdSelectionInlineShape;
  return pw::wdSelectionNormal;
}

// The comma operator runs Doc() for its throw and then yields the position.
int32_t SimSelection::Start() const { return Doc(), pos_->start; }
int32_t SimSelection::End() const { return Doc(), pos_->end; }
void SimSelection::SetRange(int32_t start, int32_t end) { Set(start, end); }

std::u16string SimSelection::Text() const {
  Doc();
  return doc_->text().substr(pos_->start, pos_->end - pos_->start);
}

// This does not call Doc() itself; every caller has already done so.
void SimSelection::DeleteSelectedShapes() {
  for (const auto& s : shapes_) doc_->RemoveShape(s);
  shapes_.clear();
}

void SimSelection::SetText(std::u16string_view text) {
  Doc();
  DeleteSelectedShapes();
  // Held before the final paragraph mark as in SimRange::SetText; the selection then covers the
  // new text.
  const int32_t start = std::min(pos_->start, doc_->Length() - 1);
  doc_->Replace(start, pos_->end, text, doc_->InsertionFormat(start));
  Set(start, start + static_cast<int32_t>(text.size()));
}

void SimSelection::TypeText(std::u16string_view text) {
  Doc();
  DeleteSelectedShapes();
  const int32_t start = std::min(pos_->start, doc_->Length() - 1);
  // An active typing format is interned into the document's format table; otherwise the text takes
  // the insertion format at start.
  const uint32_t format = IsTypingPoint() ? doc_->Intern(*typing_) : doc_->InsertionFormat(start);
  doc_->Replace(start, pos_->end, text, format);
  Set(start + static_cast<int32_t>(text.size()), start + static_cast<int32_t>(text.size()));
  typing_.reset();
}

// Inserts at the end, held before the final mark, and extends the selection over the insertion:
// [2, 5) with "xy" becomes [2, 7).
void SimSelection::InsertAfter(std::u16string_view text) {
  Doc();
  const int32_t start = pos_->start;
  const int32_t at = std::min(pos_->end, doc_->Length() - 1);
  doc_->Replace(at, at, text, doc_->InsertionFormat(at));
  Set(std::min(start, at), at + static_cast<int32_t>(text.size()));
}

void SimSelection::Collapse(int32_t direction) {
  Doc();
  if (direction == pw::wdCollapseEnd) {
    // The end is kept before the final paragraph mark. Any direction other than wdCollapseEnd
    // collapses to the start.
    const int32_t end = std::min(pos_->end, doc_->Length() - 1);
    Set(end, end);
  } else {
    Set(pos_->start, pos_->start);
  }
}

void SimSelection::HomeKey(int32_t unit, int32_t extend) {
  Doc();
  int32_t target = 0;
  if (unit == pw::wdLine) {
    // The line start is the position minus its column in the layout. wdStory keeps the target at
    // 0.
    target = pos_->start - PageLayout(doc_->text()).PlaceOf(pos_->start).column;
  } else if (unit != pw::wdStory) {
    throw PlatformError(pw::kWdErrBadParameter, "unsupported unit");
  }
  // Extending keeps the end and moves only the start.
  if (extend == pw::wdExtend)
    Set(target, pos_->end);
  else
    Set(target, target);
}

void SimSelection::EndKey(int32_t unit, int32_t extend) {
  Doc();
  // For wdStory the target is the last position before the final paragraph mark.
  int32_t target = doc_->Length() - 1;
  if (unit == pw::wdLine) {
    const PageLayout layout(doc_->text());
    const CharPlace here = layout.PlaceOf(pos_->end);
    target = pos_->end;
    // The walk stops before a paragraph mark, line break or page break, or steps past the current
    // character and stops when the next position falls on another line or page.
    while (target < doc_->Length() - 1) {
      const char16_t c = doc_->text()[target];
      if (c == u'\r' || c == u'\v' || c == u'\f') break;
      const CharPlace next = layout.PlaceOf(target + 1);
      if (next.line != here.line || next.page != here.page) {
        ++target;
        break;
      }
      ++target;
    }
  } else if (unit != pw::wdStory) {
    throw PlatformError(pw::kWdErrBadParameter, "unsupported unit");
  }
  if (extend == pw::wdExtend)
    Set(pos_->start, target);
  else
    Set(target, target);
}

int32_t SimSelection::LineBelow(int32_t pos) const {
  const PageLayout layout(doc_->text());
  const CharPlace here = layout.PlaceOf(pos);
  const auto sameLine = [&](int32_t p) {
    const CharPlace at = layout.PlaceOf(p);
    return at.page == here.page && at.line == here.line;
  };
  // The next line on this page, or else the first of the next page; none: the end of this line.
  int32_t target = layout.PositionAt({here.page, here.line + 1, here.column});
  // When that position is still on this line, the first line of the next page is used, but only if
  // it really lies on a later page.
  if (sameLine(target)) {
    const int32_t next = layout.PositionAt({here.page + 1, 0, here.column});
    if (!sameLine(next) && layout.PlaceOf(next).page > here.page) target = next;
  }
  return std::min(target, doc_->Length() - 1);
}

int32_t SimSelection::LineAbove(int32_t pos) const {
  const PageLayout layout(doc_->text());
  const CharPlace here = layout.PlaceOf(pos);
  const int32_t lineStart = pos - here.column;
  // A caret on the first line goes to 0.
  if (lineStart == 0) return 0;
  // The character just before the line start lies on the line above, which gives that line's page
  // and line for PositionAt.
  const CharPlace above = layout.PlaceOf(lineStart - 1);
  return layout.PositionAt({above.page, above.line, here.column});
}

void SimSelection::Key(int32_t vk, int16_t shift) {
  namespace key = platform::ui::vk;
  Doc();
  // Alt combinations are ignored entirely.
  if (shift & platform::ui::kAltMask) return;
  const bool ctrl = (shift & platform::ui::kCtrlMask) != 0;
  const int32_t start = pos_->start, end = pos_->end;
  const bool caret = start == end && shapes_.empty();
  const int32_t last = doc_->Length() - 1;  // the caret never passes the final paragraph mark
  // Every move lands within [0, last] and collapses the selection.
  const auto put = [&](int32_t at) { Set(std::clamp(at, 0, last), std::clamp(at, 0, last)); };
  switch (vk) {
    case key::kLeft:
      // With a non-empty selection, Left and Right collapse it to its start or end rather than
      // moving further.
      put(caret ? start - 1 : start);
      break;
    case key::kRight:
      put(caret ? end + 1 : end);
      break;
    case key::kUp:
      put(LineAbove(start));
      break;
    case key::kDown:
      put(LineBelow(std::min(end, last)));
      break;
    case key::kHome:
      HomeKey(ctrl ? pw::wdStory : pw::wdLine, pw::wdMove);
      break;
    case key::kEnd:
      EndKey(ctrl ? pw::wdStory : pw::wdLine, pw::wdMove);
      break;
    case key::kBack:
      // A caret first selects the character before it, then deletes it: a caret at 5 removes [4,
      // 5) and ends at 4. At 0 nothing is deleted.
      if (caret && start > 0) Set(start - 1, start);
      if (pos_->start != pos_->end || !shapes_.empty()) Delete();
      break;
    case key::kDelete:
      Delete();
      break;
    case key::kReturn:
      // Return and Tab type only when no modifier is held; Space also types with Shift alone.
      if (shift == 0) TypeText(u"\r");
      break;
    case key::kSpace:
      if (shift == 0 || shift == platform::ui::kShiftMask) TypeText(u" ");
      break;
    case key::kTab:
      if (shift == 0) TypeText(u"\t");
      break;
    case 'A':
      // Set clamps the end through ClampPos.
      if (ctrl) Set(0, doc_->Length());
      break;
    case 'C':
      if (ctrl) Copy();
      break;
    case 'V':
      if (ctrl) Paste();
      break;
    default:
      break;
  }
}

void SimSelection::Delete() {
  Doc();
  if (!shapes_.empty()) {
    DeleteSelectedShapes();
    return;
  }
  const int32_t start = pos_->start;
  int32_t end = pos_->end;
  // For example, a caret at 6 removes [6, 7) and stays at 6.
  if (end == start) end = start + 1;  // the character after the caret
  doc_->Replace(start, end, u"", doc_->InsertionFormat(start));
  Set(start, start);
}

pw::CharactersPtr SimSelection::Characters() { return Doc(), std::make_shared<SimCharacters>(doc_, pos_); }

pw::FontPtr SimSelection::Font() {
  return Doc(), std::make_shared<SimCharFont>(doc_, pos_, shared_from_this());
}

pw::ParagraphFormatPtr SimSelection::ParagraphFormat() {
  return Doc(), std::make_shared<SimParagraphFormat>(doc_, pos_);
}

// At a caret only the typing format is reset, to the default CharFormat.
void SimSelection::ClearFormatting() {
  Doc();
  if (!shapes_.empty()) return;
  if (pos_->start == pos_->end) {
    typing_ = CharFormat{};
    typingAt_ = pos_->start;
    return;
  }
  // Back to the default character format; highlighting is not formatting of the text.
  const CharFormat plain;
  FormatCriteria c;
  c.name = plain.fontName;
  c.nameFarEast = plain.fontNameFarEast;
  c.size = plain.size;
  c.color = plain.color;
  c.bold = plain.bold;
  c.italic = plain.italic;
  c.underline = plain.underline;
  c.underlineColor = plain.underlineColor;
  c.subscript = false;
  c.superscript = false;
  c.position = 0;
  c.emphasisMark = 0;
  doc_->ApplyFormat(pos_->start, pos_->end, c);
  doc_->UpdateParagraphs(pos_->start, pos_->end, [](ParaFormat& f) { f = ParaFormat{}; });
}

pw::RangePtr SimSelection::Range() {
  Doc();
  // A separate tracked position, so later moves of the selection do not move the returned range;
  // the range carries the selected shapes.
  auto range = std::make_shared<SimRange>(doc_, doc_->Track(pos_->start, pos_->end));
  range->attachedShapes = shapes_;
  return range;
}

// The app's one shared find object, so find settings persist across selections.
pw::FindPtr SimSelection::Find() { return app_.SharedFind(); }

void SimSelection::Copy() {
  Doc();
  platform::Clipboard& clip = app_.Clipboard();
  // Shapes are copied as RTF of a single paragraph mark holding the shapes re-anchored at 0, plus
  // the first shape's picture in both the Picture and Bitmap formats.
  if (!shapes_.empty()) {
    RichText rich;
    rich.Append(u"\r", CharFormat{});
    for (const auto& s : shapes_) {
      RichShape copy = s->data;
      copy.anchor = 0;
      rich.shapes.push_back(std::move(copy));
    }
    const RichPicture picture = ShapePicture(shapes_.front()->data);
    clip.Clear();
    clip.SetRtf(RtfWriter(app_.CodePage()).Write(rich));
    clip.SetImage(platform::ClipFormat::kPicture, {picture.data, picture.widthPx, picture.heightPx});
    clip.SetImage(platform::ClipFormat::kBitmap, {picture.data, picture.widthPx, picture.heightPx});
    return;
  }
  // Copying a caret with no shapes selected throws.
  if (pos_->start == pos_->end) throw PlatformError(pw::kWdErrCommandFailed, "nothing is selected");
  const RichText rich = doc_->Extract(pos_->start, pos_->end);
  std::u16string plain;
  // Plain text turns each paragraph mark into CRLF and drops picture characters.
  for (char16_t c : rich.text) {
    if (c == u'\r')
      plain += u"\r\n";
    else if (c != kPictureChar)
      plain += c;
  }
  clip.Clear();
  clip.SetRtf(RtfWriter(app_.CodePage()).Write(rich));
  clip.SetText(plain);
  // An inline-shape selection is exactly one picture character, and the first extracted picture is
  // put on the clipboard as a Picture image as well.
  if (Type() == pw::wdSelectionInlineShape) {
    const RichPicture& p = rich.pictures.front();
    clip.SetImage(platform::ClipFormat::kPicture, {p.data, p.widthPx, p.heightPx});
  }
}

// The picture takes the format that text typed at the start would get, and the caret ends just
// after the single picture character. There is no Doc() call here; the callers make it.
void SimSelection::InsertPicture(const RichPicture& picture) {
  RichText rich;
  rich.AppendPicture(picture, doc_->FormatOf(doc_->InsertionFormat(pos_->start)));
  const int32_t start = std::min(pos_->start, doc_->Length() - 1);
  doc_->ReplaceRich(start, pos_->end, rich);
  Set(start + 1, start + 1);
}

void SimSelection::Paste() {
  Doc();
  platform::Clipboard& clip = app_.Clipboard();
  DeleteSelectedShapes();
  const int32_t start = std::min(pos_->start, doc_->Length() - 1);
  // Formats are tried in order: RTF, then a Picture image, then a Bitmap image, then plain text.
  // An empty clipboard throws.
  if (auto rtf = clip.GetRtf()) {
    const RichText rich = RtfReader(app_.CodePage()).Read(*rtf);
    doc_->ReplaceRich(start, pos_->end, rich);
    Set(start + rich.Length(), start + rich.Length());
    return;
  }
  std::optional<platform::ClipImage> image = clip.GetImage(platform::ClipFormat::kPicture);
  if (!image) image = clip.GetImage(platform::ClipFormat::kBitmap);
  if (image) {
    InsertPicture(PictureFromClip(*image));
    return;
  }
  if (auto text = clip.GetText()) {
    std::u16string body;
    for (size_t i = 0; i < text->size(); ++i) {
      // CRLF and a lone LF both become a paragraph mark: "a\r\nb\nc" becomes "a\rb\rc".
      if ((*text)[i] == u'\r' && i + 1 < text->size() && (*text)[i + 1] == u'\n') continue;
      body += (*text)[i] == u'\n' ? u'\r' : (*text)[i];
    }
    doc_->Replace(start, pos_->end, body, doc_->InsertionFormat(start));
    Set(start + static_cast<int32_t>(body.size()), start + static_cast<int32_t>(body.size()));
    return;
  }
  throw PlatformError(pw::kWdErrCommandFailed, "the clipboard is empty");
}

void SimSelection::PasteSpecial(int32_t placement, int32_t dataType) {
  Doc();
  (void)dataType;  // every picture format arrives as the same picture here
  std::optional<platform::ClipImage> image = app_.Clipboard().GetImage(platform::ClipFormat::kPicture);
  if (!image) image = app_.Clipboard().GetImage(platform::ClipFormat::kBitmap);
  if (!image) throw PlatformError(pw::kWdErrCommandFailed, "no picture on the clipboard");
  const RichPicture picture = PictureFromClip(*image);
  // Any placement other than floating pastes the picture inline in place of the selection.
  if (placement != pw::wdFloatOverText) {
    DeleteSelectedShapes();
    InsertPicture(picture);
    return;
  }
  // A floating paste makes a picture shape sized in points from the picture, anchored at the start
  // of the caret's paragraph, and selects that shape alone.
  RichShape shape;
  shape.kind = pw::msoPicture;
  shape.picture = picture;
  shape.width = picture.widthPt;
  shape.height = picture.heightPt;
  shape.relativeHorizontal = pw::wdRelativeHorizontalPositionColumn;
  shape.relativeVertical = pw::wdRelativeVerticalPositionParagraph;
  shape.anchor = doc_->ParagraphStart(pos_->start);
  auto state = doc_->AddShape(std::move(shape));
  SelectShapes(doc_, {state}, true);
}

pw::ShapeRangePtr SimSelection::ShapeRange() {
  Doc();
  // Selected shapes win; otherwise the shapes come from the anchors inside the text range.
  if (!shapes_.empty()) return std::make_shared<SimShapeRange>(doc_, shapes_);
  return Range()->ShapeRange();
}

pw::InlineShapesPtr SimSelection::InlineShapes() {
  return Doc(), std::make_shared<SimInlineShapes>(doc_, pos_);
}

int32_t SimSelection::Information(int32_t type) const {
  Doc();
  // Delegates to a temporary range sharing the selection's position.
  return SimRange(doc_, pos_).Information(type);
}

pw::RangePtr SimSelection::GoTo(int32_t what, int32_t which, int32_t count) {
  Doc();
  if (what != pw::wdGoToPage) throw PlatformError(pw::kWdErrBadParameter, "only pages can be gone to");
  // Pages are the main text's: from a header or footer the caret goes back there.
  if (const std::shared_ptr<SimDocument> main = doc_->MainDocument(); main && main != doc_) Bind(main);
  const PageLayout layout(doc_->text());
  int32_t page = count;
  // Next and previous count from the page of the start: on page 2, next with count 1 goes to page
  // 3. Any other which treats count as the page number itself.
  if (which == pw::wdGoToNext) page = layout.PlaceOf(pos_->start).page + count;
  if (which == pw::wdGoToPrevious) page = layout.PlaceOf(pos_->start).page - count;
  const int32_t start = layout.PageStart(page);
  Set(start, start);
  return Range();
}

}  // namespace tarnwick::sim::word

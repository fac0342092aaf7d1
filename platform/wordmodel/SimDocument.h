#pragma once
// One open document of the simulated Word: UTF-16 text that always ends in a paragraph mark,
// a character format per character (interned), a paragraph format per paragraph (kept on each
// character, read at the paragraph mark), inline pictures (one kPictureChar each) and floating
// shapes anchored at a position. Every change goes through ApplyEdits or ApplyFormat, which move
// the live ranges, the selection and the shape anchors along; the text's edits can be undone.
// The first section's headers and footers (primary and first page) are stories of their own:
// documents of this kind too, held by the main one, each numbered from 0, with its own shapes,
// sharing the main one's undo list.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/richtext/RichText.h"
#include "platform/word/Word.h"
#include "platform/wordmodel/FormatCriteria.h"

namespace tarnwick::sim::word {

namespace pw = platform::word;
class SimDocument;
class SimWordApp;
struct AutoTextState;

// Start and end of a range that follows edits.
struct LivePos {
  int32_t start = 0;
  int32_t end = 0;
};

struct ShapeState {
  RichShape data;  // anchor: document position
  bool deleted = false;
};

struct PicState {
  RichPicture picture;
  bool deleted = false;
};

// One replacement of [start, end) by new text; edits given together are sorted and disjoint.
struct Edit {
  int32_t start = 0;
  int32_t end = 0;
  std::u16string text;
  std::vector<uint32_t> formats;                    // per character of text
  std::vector<std::shared_ptr<PicState>> pictures;  // per kPictureChar of text
  std::vector<RichShape> shapes;                    // anchors relative to the edit's start
  std::vector<RichField> fields;                    // positions relative to the edit's start
  std::vector<uint32_t> paras;                      // per character; empty: the paragraph's at start
};

// What Undo needs to put one ApplyEdits back: the edits that restore the text, and the shapes and
// fields as they were.
struct UndoStep {
  std::weak_ptr<SimDocument> story;
  std::vector<Edit> inverse;
  std::vector<std::pair<std::shared_ptr<ShapeState>, int32_t>> shapes;  // each with its anchor
  std::vector<std::shared_ptr<ShapeState>> added;
  std::vector<RichField> fields;
};

class SimDocument final : public pw::Document, public std::enable_shared_from_this<SimDocument> {
 public:
  SimDocument(SimWordApp& app, std::u16string fullName);

  SimWordApp& app() { return app_; }
  const std::u16string& text() const { return text_; }
  int32_t Length() const { return static_cast<int32_t>(text_.size()); }
  int32_t ClampPos(int32_t pos) const;

  uint32_t Intern(const CharFormat& format);
  uint32_t FormatIndexAt(int32_t pos) const { return formats_[pos]; }
  const CharFormat& FormatAt(int32_t pos) const { return table_[formats_[pos]]; }
  const CharFormat& FormatOf(uint32_t index) const { return table_[index]; }
  // The format text inserted at `pos` takes: that of the character before it (or after it at
  // the start of the document).
  uint32_t InsertionFormat(int32_t pos) const;

  int32_t ParagraphStart(int32_t pos) const;
  int32_t ParagraphEnd(int32_t pos) const;                 // after its mark
  const ParaFormat& ParagraphFormatAt(int32_t pos) const;  // of the paragraph holding pos
  // Sets the paragraph format of every paragraph that [start, end) touches.
  void UpdateParagraphs(int32_t start, int32_t end, const std::function<void(ParaFormat&)>& change);

  void ApplyFormat(int32_t start, int32_t end, const FormatCriteria& criteria);
  void ApplyEdits(std::vector<Edit> edits);

  // Convenience edits; they keep the final paragraph mark.
  void Replace(int32_t start, int32_t end, std::u16string_view text, uint32_t format);
  void ReplaceRich(int32_t start, int32_t end, const RichText& rich);
  Edit MakeEdit(int32_t start, int32_t end, const RichText& rich);

  RichText Extract(int32_t start, int32_t end) const;
  RichText ToRichText() const;  // with the document's paper and margins, shapes placed for readers
  // The shape where it stands, placed from the page's left edge and from the top of the paragraph
  // that holds its line (from the page's top edge in the margins).
  RichShape PlacedForReaders(const RichShape& shape) const;
  void Load(const RichText& rich);
  const PageSetup& page() const { return page_; }

  std::shared_ptr<LivePos> Track(int32_t start, int32_t end);

  std::vector<std::shared_ptr<ShapeState>>& shapes() { return shapes_; }
  const std::vector<std::shared_ptr<ShapeState>>& shapes() const { return shapes_; }
  std::shared_ptr<ShapeState> AddShape(RichShape shape);
  // Keeps a field over [start, end) unless its result is empty, spans paragraphs or overlaps another.
  void AddField(RichField field);
  void RemoveShape(const std::shared_ptr<ShapeState>& shape);
  // The inline pictures in text order; picture k is the k-th kPictureChar.
  const std::vector<std::shared_ptr<PicState>>& pictures() const { return pictures_; }
  const std::vector<RichField>& fields() const { return fields_; }
  int32_t PictureIndexAt(int32_t pos) const;                                // -1 when pos holds no picture
  int32_t PicturePosition(const std::shared_ptr<PicState>& picture) const;  // -1 when gone

  // The text dump of tests and the host program: text, <br>, <sub>, <sup>, <blank> (a fill-in
  // blank: red text, single black underline), <hidden> (a blank hidden in white), <pic>, <shape N>,
  // <field CODE>result</field>.
  std::u16string TextDump() const;
  std::string ToHtml() const;
  void SetFullName(std::u16string fullName) { fullName_ = std::move(fullName); }

  // wdMainTextStory, or the header's or footer's story type.
  int32_t StoryType() const { return storyType_; }
  // The document this story belongs to (itself for the main text); null once that is gone.
  std::shared_ptr<SimDocument> MainDocument();
  // The main document's header or footer story (wdPrimaryHeaderStory, wdPrimaryFooterStory,
  // wdFirstPageHeaderStory, wdFirstPageFooterStory), made empty on first need; null for any other
  // type.
  std::shared_ptr<SimDocument> Story(int32_t type);
  // The story if it was ever made, else null.
  const SimDocument* FindStory(int32_t type) const;

  // pw::Document
  std::u16string Name() const;
  pw::RangePtr Content() override;
  pw::RangePtr Range(int32_t start, int32_t end) override;
  pw::SectionsPtr Sections() override;
  // Text edits of every story, the last first (at most kUndoSteps kept); format changes are not
  // undone.
  bool Undo(int32_t times = 1) override;
  static constexpr size_t kUndoSteps = 100;
  pw::ParagraphsPtr Paragraphs() override;
  pw::ShapesPtr Shapes() override;
  pw::InlineShapesPtr InlineShapes();
  void Activate();
  void SaveAs(std::u16string_view fileName, int32_t fileFormat, bool addToRecentFiles = true) override;
  // Changes are never written back on closing here.
  void Close(bool saveChanges = false) override;
  void SetKind(bool isTemplate, bool visible) {
    isTemplate_ = isTemplate;
    visible_ = visible;
  }
  bool IsTemplate() const { return isTemplate_; }
  // A new template's AutoText entries, written when it is saved as a template.
  std::vector<std::shared_ptr<AutoTextState>> templateEntries;
  bool Visible() const;

 private:
  struct FormatHash {
    size_t operator()(const CharFormat& f) const;
  };

  SimWordApp& app_;
  std::u16string fullName_;
  std::u16string text_{u"\r"};
  std::vector<uint32_t> formats_;
  std::vector<uint32_t> paraFormats_;
  std::vector<CharFormat> table_;
  std::unordered_map<CharFormat, uint32_t, FormatHash> tableIndex_;
  std::vector<ParaFormat> paraTable_;
  std::vector<std::shared_ptr<PicState>> pictures_;
  std::vector<std::shared_ptr<ShapeState>> shapes_;
  // Fields over their results, in text order; an edit inside a result drops its field.
  std::vector<RichField> fields_;
  std::vector<std::weak_ptr<LivePos>> live_;
  int32_t shapeCounter_ = 0;
  bool isTemplate_ = false;
  bool visible_ = true;
  PageSetup page_;  // kept from the file for saving; the layout stays the simulated A4 page

  // The story's place in its document, and the main document's stories and undo list.
  int32_t storyType_ = pw::wdMainTextStory;
  std::weak_ptr<SimDocument> main_;
  std::map<int32_t, std::shared_ptr<SimDocument>> stories_;  // by story type
  std::vector<UndoStep> undo_;
  bool undoing_ = false;

  uint32_t InternPara(const ParaFormat& format);
  void Record(UndoStep step);
  void PutBack(UndoStep& step);
};

}  // namespace tarnwick::sim::word

#pragma once
// Word's selection in the active document: a stretch of text, an insertion point with its typing
// format (what Font sets on a caret applies to what is typed next, until the caret moves), or
// one or more selected floating shapes.
#include <memory>
#include <optional>
#include <vector>

#include "platform/wordmodel/SimDocument.h"

namespace tarnwick::sim::word {

class SimSelection final : public pw::Selection, public std::enable_shared_from_this<SimSelection> {
 public:
  explicit SimSelection(SimWordApp& app) : app_(app) {}

  // Puts the selection into a document (after activation or when it opens).
  void Bind(const std::shared_ptr<SimDocument>& doc);
  bool BoundTo(const SimDocument& doc) const { return doc_.get() == &doc; }
  const std::shared_ptr<SimDocument>& doc() const { return doc_; }
  void SelectFound(const std::shared_ptr<SimDocument>& doc, int32_t start, int32_t end);
  void SelectShapes(const std::shared_ptr<SimDocument>& doc, std::vector<std::shared_ptr<ShapeState>> shapes,
                    bool replace);
  const std::vector<std::shared_ptr<ShapeState>>& selectedShapes() const { return shapes_; }

  bool IsTypingPoint() const;
  CharFormat TypingFormat() const;
  void ApplyFont(const FormatCriteria& change);

  int32_t Type() const override;
  int32_t Start() const override;
  int32_t End() const override;
  void SetRange(int32_t start, int32_t end) override;
  std::u16string Text() const;
  void SetText(std::u16string_view text) override;
  void TypeText(std::u16string_view text) override;
  void InsertAfter(std::u16string_view text) override;
  void Collapse(int32_t direction) override;
  void HomeKey(int32_t unit, int32_t extend) override;
  void EndKey(int32_t unit, int32_t extend);
  void Delete() override;
  pw::CharactersPtr Characters() override;
  pw::FontPtr Font() override;
  pw::ParagraphFormatPtr ParagraphFormat() override;
  void ClearFormatting() override;
  pw::RangePtr Range() override;
  pw::FindPtr Find() override;
  void Copy() override;
  void Paste() override;
  void PasteSpecial(int32_t placement, int32_t dataType) override;
  pw::ShapeRangePtr ShapeRange() override;
  pw::InlineShapesPtr InlineShapes() override;
  int32_t Information(int32_t type) const override;
  pw::RangePtr GoTo(int32_t what, int32_t which, int32_t count) override;

  // A key that reached Word's document window, as its editor takes it (the shift mask of the
  // forms engine). The arrows, Home and End end the selection, a picture's included, and put the
  // caret: Left and Up from its start, Right and Down from its end, Ctrl+Home and Ctrl+End at the
  // ends of the text; Backspace, Delete, Enter, Space and Tab edit; Ctrl+A, Ctrl+C and Ctrl+V
  // select all, copy and paste. Any other key, and any key with Alt, changes nothing.
  void Key(int32_t virtualKey, int16_t shift);

 private:
  SimWordApp& app_;
  std::shared_ptr<SimDocument> doc_;
  std::shared_ptr<LivePos> pos_;
  std::vector<std::shared_ptr<ShapeState>> shapes_;
  std::optional<CharFormat> typing_;
  int32_t typingAt_ = -1;

  SimDocument& Doc() const;  // fails when no document is open
  void Set(int32_t start, int32_t end);
  void DeleteSelectedShapes();
  void InsertPicture(const RichPicture& picture);
  // The caret one line down from `pos` in the same column; on the last line, the line's end.
  int32_t LineBelow(int32_t pos) const;
  // One line up; on the first line, the start of the text.
  int32_t LineAbove(int32_t pos) const;
};

}  // namespace tarnwick::sim::word

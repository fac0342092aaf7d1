/*
 * Declares the range of a simulated document and the objects made from a range, each holding a
 * shared document pointer and a shared LivePos. Because the position object is shared rather than
 * copied, a range's font, paragraph format, characters and paragraphs see any later change to its
 * bounds. SimCharFont may also hold the selection, which redirects its reads and writes through
 * the typing format at an insertion point.
 */
#pragma once
// Ranges of a simulated document and the objects reached from them: the character font (also of
// the selection, where an insertion point holds the typing format), the paragraph format, and
// the Characters and Paragraphs collections.
#include <memory>

#include "platform/wordmodel/SimDocument.h"

namespace tarnwick::sim::word {

class SimSelection;

// The shared LivePos defines the range's bounds, and every object made from the range shares it.
class SimRange final : public pw::Range {
 public:
  // The position passed in becomes this range's own; ranges made from the same LivePos move
  // together.
  SimRange(std::shared_ptr<SimDocument> doc, std::shared_ptr<LivePos> pos)
      : doc_(std::move(doc)), pos_(std::move(pos)) {}

  const std::shared_ptr<SimDocument>& doc() const { return doc_; }
  // Shapes that Word carries with this range (a selected floating shape's range).
  std::vector<std::shared_ptr<ShapeState>> attachedShapes;

  int32_t Start() const override { return pos_->start; }
  int32_t End() const override { return pos_->end; }
  void SetRange(int32_t start, int32_t end) override;
  int32_t StoryType() const override { return doc_->StoryType(); }
  int32_t StoryLength() const override { return doc_->Length(); }
  std::u16string Text() const override;
  void SetText(std::u16string_view text) override;
  void Delete() override;
  void Select() override;
  void SetCase(int32_t kind) override;
  pw::ParagraphsPtr Paragraphs() override;
  int32_t HighlightColorIndex() const;
  void SetHighlightColorIndex(int32_t index);
  pw::FontPtr Font() override;
  pw::ParagraphFormatPtr ParagraphFormat();
  pw::ShapeRangePtr ShapeRange() override;
  int32_t Information(int32_t type) const;

 private:
  std::shared_ptr<SimDocument> doc_;
  std::shared_ptr<LivePos> pos_;
};

// Reads give wdUndefined (or "") when the characters differ.
class SimCharFont final : public pw::Font {
 public:
  // The selection is null for a font taken from a plain range, and set for Selection.Font.
  SimCharFont(std::shared_ptr<SimDocument> doc, std::shared_ptr<LivePos> pos,
              std::shared_ptr<SimSelection> selection)
      : doc_(std::move(doc)), pos_(std::move(pos)), selection_(std::move(selection)) {}

  std::u16string Name() const override;
  void SetName(std::u16string_view name) override;
  float Size() const override;
  void SetSize(float points) override;
  int32_t Color() const override;
  void SetColor(int32_t color) override;
  int32_t Bold() const override;
  void SetBold(bool on) override;
  int32_t Italic() const override;
  void SetItalic(bool on) override;
  int32_t Underline() const override;
  void SetUnderline(int32_t kind) override;
  int32_t UnderlineColor() const override;
  void SetUnderlineColor(int32_t color) override;
  int32_t Subscript() const override;
  void SetSubscript(bool on) override;
  int32_t Superscript() const override;
  void SetSuperscript(bool on) override;
  int32_t Position() const override;
  void SetPosition(int32_t points) override;
  int32_t EmphasisMark() const override;
  void SetEmphasisMark(int32_t mark) override;

 private:
  std::shared_ptr<SimDocument> doc_;
  std::shared_ptr<LivePos> pos_;
  std::shared_ptr<SimSelection> selection_;

  // Applies get to each character and collapses the results to one value or wdUndefined.
  template <class Get>
  int32_t Read(Get&& get) const;
  // Reads a string field through a member pointer, such as &CharFormat::fontName.
  std::u16string ReadName(std::u16string CharFormat::*field) const;
  // Sends one formatting change either to the selection or to the document over the range.
  void Apply(const FormatCriteria& change);
};

// Reads return wdUndefined unless every paragraph the range touches agrees; writes update all of
// those paragraphs.
class SimParagraphFormat final : public pw::ParagraphFormat {
 public:
  SimParagraphFormat(std::shared_ptr<SimDocument> doc, std::shared_ptr<LivePos> pos)
      : doc_(std::move(doc)), pos_(std::move(pos)) {}
  int32_t Alignment() const override;
  void SetAlignment(int32_t alignment) override;
  float FirstLineIndent() const override;
  void SetFirstLineIndent(float points);
  float LeftIndent() const override;
  void SetLeftIndent(float points);

 private:
  std::shared_ptr<SimDocument> doc_;
  std::shared_ptr<LivePos> pos_;
  template <class Get>
  float Read(Get&& get) const;
};

// The characters of a range, where an insertion point counts as the one character after it.
class SimCharacters final : public pw::Characters {
 public:
  SimCharacters(std::shared_ptr<SimDocument> doc, std::shared_ptr<LivePos> pos)
      : doc_(std::move(doc)), pos_(std::move(pos)) {}
  int32_t Count() const;
  pw::RangePtr Item(int32_t index);
  pw::RangePtr Last() override;

 private:
  std::shared_ptr<SimDocument> doc_;
  std::shared_ptr<LivePos> pos_;
};

// One paragraph, whose range shares the paragraph's own tracked position.
class SimParagraph final : public pw::Paragraph {
 public:
  SimParagraph(std::shared_ptr<SimDocument> doc, std::shared_ptr<LivePos> pos)
      : doc_(std::move(doc)), pos_(std::move(pos)) {}
  pw::RangePtr Range() override { return std::make_shared<SimRange>(doc_, pos_); }

 private:
  std::shared_ptr<SimDocument> doc_;
  std::shared_ptr<LivePos> pos_;
};

// The paragraphs a range touches, found again from the document on every call.
class SimParagraphs final : public pw::Paragraphs {
 public:
  SimParagraphs(std::shared_ptr<SimDocument> doc, std::shared_ptr<LivePos> pos)
      : doc_(std::move(doc)), pos_(std::move(pos)) {}
  int32_t Count() const override;
  pw::ParagraphPtr Item(int32_t index) override;

 private:
  std::shared_ptr<SimDocument> doc_;
  std::shared_ptr<LivePos> pos_;
  std::vector<int32_t> Starts() const;  // start of every paragraph the range touches
};

}  // namespace tarnwick::sim::word

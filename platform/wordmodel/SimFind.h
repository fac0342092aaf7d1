#pragma once
// Word's one find object (Selection.Find) and its Replacement. Settings persist between calls.
// Scope, as Word: a non-empty selection is searched first; with wdFindContinue the rest of the
// document follows (for a find, after the selection and then from the start). From an insertion
// point the search runs to the end of the document and, with wdFindContinue, on from the start.
// A selection that is the match found last continues after it. Replace-all edits the document in
// one pass.
#include <memory>
#include <optional>

#include "platform/wordmodel/FormatCriteria.h"
#include "platform/wordmodel/SimDocument.h"
#include "platform/wordmodel/WordPattern.h"

namespace tarnwick::sim::word {

class SimWordApp;

// Formatting criteria behind a Font interface (Find.Font, Replacement.Font).
class SimCriteriaFont final : public pw::Font {
 public:
  SimCriteriaFont(FormatCriteria& criteria, bool& format) : c_(criteria), format_(format) {}
  std::u16string Name() const override { return c_.name.value_or(u""); }
  void SetName(std::u16string_view name) override {
    c_.name = std::u16string(name);
    format_ = true;
  }
  float Size() const override { return c_.size.value_or(static_cast<float>(pw::wdUndefined)); }
  void SetSize(float points) override {
    c_.size = points;
    format_ = true;
  }
  int32_t Color() const override { return c_.color.value_or(pw::wdUndefined); }
  void SetColor(int32_t color) override {
    c_.color = color;
    format_ = true;
  }
  int32_t Bold() const override { return Flag(c_.bold); }
  void SetBold(bool on) override {
    c_.bold = on;
    format_ = true;
  }
  int32_t Italic() const override { return Flag(c_.italic); }
  void SetItalic(bool on) override {
    c_.italic = on;
    format_ = true;
  }
  int32_t Underline() const override { return c_.underline.value_or(pw::wdUndefined); }
  void SetUnderline(int32_t kind) override {
    c_.underline = kind;
    format_ = true;
  }
  int32_t UnderlineColor() const override { return c_.underlineColor.value_or(pw::wdUndefined); }
  void SetUnderlineColor(int32_t color) override {
    c_.underlineColor = color;
    format_ = true;
  }
  int32_t Subscript() const override { return Flag(c_.subscript); }
  void SetSubscript(bool on) override {
    c_.subscript = on;
    if (on) c_.superscript = false;
    format_ = true;
  }
  int32_t Superscript() const override { return Flag(c_.superscript); }
  void SetSuperscript(bool on) override {
    c_.superscript = on;
    if (on) c_.subscript = false;
    format_ = true;
  }
  int32_t Position() const override { return c_.position.value_or(pw::wdUndefined); }
  void SetPosition(int32_t points) override {
    c_.position = points;
    format_ = true;
  }
  int32_t EmphasisMark() const override { return c_.emphasisMark.value_or(pw::wdUndefined); }
  void SetEmphasisMark(int32_t mark) override {
    c_.emphasisMark = mark;
    format_ = true;
  }

 private:
  static int32_t Flag(const std::optional<bool>& v) { return v ? (*v ? -1 : 0) : pw::wdUndefined; }
  FormatCriteria& c_;
  bool& format_;
};

struct FindState {
  std::u16string text;
  std::u16string replacementText;
  bool forward = true;
  int32_t wrap = pw::wdFindStop;
  bool wildcards = false;
  bool matchCase = false;
  bool format = false;
  int32_t highlight = pw::wdUndefined;
  int32_t replacementHighlight = pw::wdUndefined;
  FormatCriteria findFont;
  FormatCriteria replaceFont;
  // The match found last, so that the next Execute goes on after it.
  std::weak_ptr<SimDocument> lastDoc;
  int32_t lastStart = -1;
  int32_t lastEnd = -1;
};

class SimReplacement final : public pw::Replacement {
 public:
  explicit SimReplacement(std::shared_ptr<FindState> state) : s_(std::move(state)) {}
  std::u16string Text() const override { return s_->replacementText; }
  void SetText(std::u16string_view text) override { s_->replacementText = text; }
  pw::FontPtr Font() override;
  int32_t Highlight() const override { return s_->replacementHighlight; }
  void SetHighlight(int32_t value) override;
  void ClearFormatting() override;

 private:
  std::shared_ptr<FindState> s_;
};

class SimFind final : public pw::Find {
 public:
  explicit SimFind(SimWordApp& app) : app_(app), s_(std::make_shared<FindState>()) {}

  std::u16string Text() const override { return s_->text; }
  void SetText(std::u16string_view text) override { s_->text = text; }
  pw::ReplacementPtr Replacement() override { return std::make_shared<SimReplacement>(s_); }
  bool Forward() const override { return s_->forward; }
  void SetForward(bool forward) override { s_->forward = forward; }
  int32_t Wrap() const override { return s_->wrap; }
  void SetWrap(int32_t wrap) override;
  bool MatchWildcards() const override { return s_->wildcards; }
  void SetMatchWildcards(bool on) override { s_->wildcards = on; }
  bool MatchCase() const override { return s_->matchCase; }
  void SetMatchCase(bool on) override { s_->matchCase = on; }
  bool Format() const override { return s_->format; }
  void SetFormat(bool on) override { s_->format = on; }
  int32_t Highlight() const override { return s_->highlight; }
  void SetHighlight(int32_t value) override;
  pw::FontPtr Font() override;
  void ClearFormatting() override;
  bool Execute(int32_t replace) override;

 private:
  SimWordApp& app_;
  std::shared_ptr<FindState> s_;
  std::shared_ptr<WordPattern> pattern_;
  std::u16string patternText_;
  bool patternWildcards_ = false;
  bool patternCase_ = false;

  bool UsesFormat() const;
  bool Eligible(const CharFormat& f) const;
  // The matches inside [from, to), in order.
  void Search(const SimDocument& doc, int32_t from, int32_t to, std::vector<PatternMatch>& out,
              bool firstOnly);
  Edit Replacement(SimDocument& doc, const PatternMatch& m, bool& formatOnly);
  bool FindNext(const std::shared_ptr<SimDocument>& doc, PatternMatch& found);
  int32_t ReplaceAll(const std::shared_ptr<SimDocument>& doc);
};

}  // namespace tarnwick::sim::word

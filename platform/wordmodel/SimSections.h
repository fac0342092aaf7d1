#pragma once
// A simulated document's sections, as far as their headers and footers go: one section, whose
// primary and first-page headers and footers are stories of their own (SimDocument::Story).
#include <memory>

#include "platform/wordmodel/SimDocument.h"

namespace tarnwick::sim::word {

class SimHeaderFooter final : public pw::HeaderFooter {
 public:
  explicit SimHeaderFooter(std::shared_ptr<SimDocument> story) : story_(std::move(story)) {}
  // The whole story, its final paragraph mark included.
  pw::RangePtr Range() override { return story_->Content(); }
  pw::ShapesPtr Shapes() override;

 private:
  std::shared_ptr<SimDocument> story_;
};

class SimHeadersFooters final : public pw::HeadersFooters {
 public:
  SimHeadersFooters(std::shared_ptr<SimDocument> doc, bool headers)
      : doc_(std::move(doc)), headers_(headers) {}
  // The primary one or the first page's: even pages' own is not simulated.
  pw::HeaderFooterPtr Item(int32_t index) override;

 private:
  std::shared_ptr<SimDocument> doc_;
  bool headers_;
};

class SimSection final : public pw::Section {
 public:
  explicit SimSection(std::shared_ptr<SimDocument> doc) : doc_(std::move(doc)) {}
  pw::HeadersFootersPtr Headers() override { return std::make_shared<SimHeadersFooters>(doc_, true); }
  pw::HeadersFootersPtr Footers() override { return std::make_shared<SimHeadersFooters>(doc_, false); }

 private:
  std::shared_ptr<SimDocument> doc_;
};

class SimSections final : public pw::Sections {
 public:
  explicit SimSections(std::shared_ptr<SimDocument> doc) : doc_(std::move(doc)) {}
  int32_t Count() const override { return 1; }
  pw::SectionPtr Item(int32_t index) override;

 private:
  std::shared_ptr<SimDocument> doc_;
};

}  // namespace tarnwick::sim::word

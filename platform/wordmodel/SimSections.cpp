/*
 * Maps a simulated document's single section and its header and footer collections onto stories.
 * The headers_ flag picks a header or a footer story, and the index picks the primary or
 * first-page one. Other indices throw.
 */
#include "platform/wordmodel/SimSections.h"

#include "base/error.h"
#include "platform/wordmodel/SimShapes.h"

namespace tarnwick::sim::word {

pw::HeaderFooterPtr SimHeadersFooters::Item(int32_t index) {
  if (index == pw::wdHeaderFooterPrimary)
    return std::make_shared<SimHeaderFooter>(
        doc_->Story(headers_ ? pw::wdPrimaryHeaderStory : pw::wdPrimaryFooterStory));
  if (index == pw::wdHeaderFooterFirstPage)
    return std::make_shared<SimHeaderFooter>(
        doc_->Story(headers_ ? pw::wdFirstPageHeaderStory : pw::wdFirstPageFooterStory));
  throw PlatformError(pw::kWdErrBadParameter, "even pages' headers and footers are not simulated");
}

// The shapes of headers and footers belong to the main document, so this throws kWdErrDeleted once
// that document has gone.
pw::ShapesPtr SimHeaderFooter::Shapes() {
  std::shared_ptr<SimDocument> main = story_->MainDocument();
  if (!main) throw PlatformError(kWdErrDeleted, "the document has been closed");
  return std::make_shared<SimHeaderFooterShapes>(std::move(main));
}

pw::SectionPtr SimSections::Item(int32_t index) {
  if (index != 1) throw PlatformError(pw::kWdErrNoSuchMember, "the document has one section");
  return std::make_shared<SimSection>(doc_);
}

}  // namespace tarnwick::sim::word

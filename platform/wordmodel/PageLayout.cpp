/*
 * Finds where each text position falls on fixed-size pages by walking forward from the start of
 * the text. Walk advances character by character, wraps at kCharsPerLine and kLinesPerPage, and
 * hands each place to a callback that can stop the walk. PlaceOf, PageStart and PositionAt each
 * rescan from position 0, so each takes time linear in the text, and PagePoint and LineIndent
 * build on PlaceOf.
 */
#include "platform/wordmodel/PageLayout.h"

#include <algorithm>

#include "platform/wordmodel/SimDocument.h"

namespace tarnwick::sim::word {

namespace {

// Walks the text up to `limit`; `visit(pos, place)` is called for every position with the place
// the character there would take, until it returns false.
template <class Visit>
void Walk(const std::u16string& text, int32_t limit, Visit&& visit) {
  CharPlace place;
  auto nextLine = [&place] {
    ++place.line;
    place.column = 0;
    if (place.line == PageLayout::kLinesPerPage) {
      ++place.page;
      place.line = 0;
    }
  };
  // The position one past the last character is also visited and treated as a paragraph mark, so
  // the end-of-text caret gets a place.
  for (int32_t i = 0; i <= limit && i <= static_cast<int32_t>(text.size()); ++i) {
    const char16_t c = i < static_cast<int32_t>(text.size()) ? text[i] : u'\r';
    CharPlace at = place;
    const bool printable = c != u'\r' && c != u'\v' && c != u'\f';
    // Wrapping is lazy: only a printable character that finds column 39 moves to the next line
    // first. A paragraph mark right after a full line therefore stays at column 39 instead of
    // making an empty line.
    if (printable && place.column == PageLayout::kCharsPerLine) {
      nextLine();
      at = place;
    }
    if (!visit(i, at)) return;
    if (c == u'\r' || c == u'\v') {
      nextLine();
    } else if (c == u'\f') {
      ++place.page;
      place.line = 0;
      place.column = 0;
    } else {
      ++place.column;
    }
  }
}

}  // namespace

CharPlace PageLayout::PlaceOf(int32_t pos) const {
  CharPlace result;
  Walk(text_, pos, [&](int32_t i, const CharPlace& at) {
    if (i == pos) {
      result = at;
      return false;
    }
    return true;
  });
  return result;
}

int32_t PageLayout::PageCount() const {
  // Empty text still counts as one page.
  if (text_.empty()) return 1;
  return PlaceOf(static_cast<int32_t>(text_.size()) - 1).page;
}

int32_t PageLayout::PageStart(int32_t page) const {
  // Out-of-range page numbers are clamped to 1..PageCount. If no character is found on the page,
  // the result stays 0.
  page = std::clamp(page, 1, PageCount());
  int32_t result = 0;
  Walk(text_, static_cast<int32_t>(text_.size()) - 1, [&](int32_t i, const CharPlace& at) {
    if (at.page == page) {
      result = i;
      return false;
    }
    return true;
  });
  return result;
}

void PageLayout::PagePoint(int32_t pos, float& x, float& y) const {
  const CharPlace place = PlaceOf(pos);
  x = kMarginLeft + place.column * kCharWidth;
  y = kMarginTop + place.line * kLineHeight;
}

int32_t PageLayout::PositionAt(const CharPlace& target) const {
  // Compares places by (page, line, column), with the target itself counting as before.
  auto before = [&target](const CharPlace& at) {
    if (at.page != target.page) return at.page < target.page;
    if (at.line != target.line) return at.line < target.line;
    return at.column <= target.column;
  };
  int32_t result = 0;
  Walk(text_, static_cast<int32_t>(text_.size()) - 1, [&](int32_t i, const CharPlace& at) {
    // Places only grow in reading order, so the first place past the target ends the walk and
    // leaves the last position at or before it. A target before position 0 leaves 0.
    if (!before(at)) return false;
    result = i;
    return true;
  });
  return result;
}

float LineIndent(const SimDocument& doc, const PageLayout& layout, int32_t pos) {
  const ParaFormat& format = doc.ParagraphFormatAt(pos);
  const CharPlace first = layout.PlaceOf(doc.ParagraphStart(pos));
  const CharPlace here = layout.PlaceOf(pos);
  // A line is the paragraph's first line when it has the same page and line as the paragraph
  // start.
  const bool firstLine = first.page == here.page && first.line == here.line;
  return format.leftIndent + (firstLine ? format.firstLineIndent : 0);
}

}  // namespace tarnwick::sim::word

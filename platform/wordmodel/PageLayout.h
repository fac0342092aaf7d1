#pragma once
// The fixed page layout of the simulated Word, enough for page numbers, GoTo and screen points.
// A4 pages (595.3 x 841.9 pt) with margins of 90 pt left and right and 72 pt top and bottom; every
// character, wide or narrow, takes 10.5 pt, so a line holds 39 characters and a page 44 lines of
// 15.6 pt. A paragraph mark or a manual line break ends a line; a page break ('\f') ends a page.
// Font sizes do not change the layout, nor do indents change how many characters a line holds;
// on the screen a line starts right of the margin by its paragraph's left indent, plus the
// first-line indent on the paragraph's first line.
//
// On the screen (Window.GetPoint), the document window's client area starts at screen pixel
// (0, 0) and is not scrolled. A point is the screen's dpi / 72 pixels scaled by the zoom. In print
// layout page n's top-left corner is at x = g and y = g + (n - 1) x (page height + g), where the
// gap g is 20 pixels at 96 dpi, grown with the screen; in the other views the pages are not
// separated and the margins are left out.
#include <cstdint>
#include <string>

namespace tarnwick::sim::word {

class SimDocument;

struct CharPlace {
  int32_t page = 1;    // 1-based
  int32_t line = 0;    // 0-based on its page
  int32_t column = 0;  // 0-based on its line
};

class PageLayout {
 public:
  static constexpr int32_t kCharsPerLine = 39;
  static constexpr int32_t kLinesPerPage = 44;
  static constexpr float kCharWidth = 10.5f;
  static constexpr float kLineHeight = 15.6f;
  static constexpr float kPageWidth = 595.3f;
  static constexpr float kPageHeight = 841.9f;
  static constexpr float kMarginLeft = 90;
  static constexpr float kMarginTop = 72;
  static constexpr int32_t kPageGapPx = 20;

  explicit PageLayout(const std::u16string& text) : text_(text) {}

  CharPlace PlaceOf(int32_t pos) const;
  int32_t PageCount() const;
  int32_t PageStart(int32_t page) const;  // the first position on the page (clamped to the pages)
  // Point on its page, in points from the page's top-left corner.
  void PagePoint(int32_t pos, float& x, float& y) const;
  // The caret position nearest to a place: the last position at or before it in reading order,
  // so a place right of a line's end gives the end of that line and one below the text its end.
  int32_t PositionAt(const CharPlace& place) const;

 private:
  const std::u16string& text_;
};

// How far right of the margin the line holding `pos` starts on the screen, in points.
float LineIndent(const SimDocument& doc, const PageLayout& layout, int32_t pos);

}  // namespace tarnwick::sim::word

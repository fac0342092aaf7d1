/*
 * Painting helpers for the faces of forms and controls: a colour mapped through the engine's
 * canvas, a sunken 3-D edge, and lines of text laid out from the rectangle's top, each one line
 * height down, optionally wrapped to its width.
 */
#include "platform/forms/FacePaint.h"

#include <algorithm>

#include "platform/canvas/AccessText.h"
#include "platform/forms/FormsEngine.h"
#include "platform/forms/FormsNode.h"

namespace tarnwick::forms {

using platform::RectI;

platform::ColorRef FacePaint::Color(const FormsNode& node, platform::ColorRef c) {
  platform::Canvas* canvas = node.engine().canvas();
  // With no canvas the colour goes through untranslated; a translation that gives kInvalidColor
  // paints as 0.
  platform::ColorRef t = canvas ? canvas->TranslateColor(c) : c;
  return t == platform::kInvalidColor ? 0 : t;
}

void FacePaint::SunkenEdge(platform::Surface& s, const RectI& r) {
  s.DrawEdge(r, platform::kEdgeSunken, platform::kBfRect);
}

void FacePaint::TextLines(platform::Surface& s, std::u16string_view text, const RectI& r,
                          const platform::Font& font, platform::ColorRef color, int16_t align, bool noPrefix,
                          bool wrap) {
  // At least 1, so y always grows and the loops end.
  int32_t lineHeight = std::max(1, s.TextExtent(u"Ag", font).cy);
  // Single-line drawing, since the breaks are found here and each line is drawn on its own.
  int32_t flags = platform::kDtSingleLine | (noPrefix ? platform::kDtNoPrefix : 0) |
                  (align == 1   ? platform::kDtRight
                   : align == 2 ? platform::kDtCenter
                                : platform::kDtLeft);
  int32_t y = r.top;
  auto draw = [&](std::u16string_view line) {
    if (!line.empty())
      s.DrawText(line, {r.left, y, r.right, std::min(r.bottom, y + lineHeight)}, font, color, flags);
    y += lineHeight;
  };
  size_t start = 0;
  // <= lets a text ending in a line break give a last empty line.
  while (start <= text.size() && y < r.bottom) {
    size_t end = text.find_first_of(u"\r\n", start);
    std::u16string_view line =
        text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    // What shows of a piece: without its access-key marks.
    auto width = [&](std::u16string_view piece) {
      return noPrefix ? s.TextExtent(piece, font).cx
                      : s.TextExtent(platform::ParseAccessText(piece).text, font).cx;
    };
    while (wrap && !line.empty() && y < r.bottom && width(line) > r.Width()) {
      // fit starts at 1, so each cut holds one character even when it is wider than the rectangle.
      // Example: 10-pixel characters, width 40, "ab cdef": fit grows to 4, the last space within
      // five characters is at 2, so "ab" is drawn and "cdef" follows.
      size_t fit = 1;
      while (fit < line.size() && width(line.substr(0, fit + 1)) <= r.Width()) ++fit;
      size_t space = line.substr(0, fit + 1).find_last_of(u' ');
      // A space at 0 would cut nothing and never progress, so it cuts at fit instead.
      size_t cut = space != std::u16string_view::npos && space > 0 ? space : fit;
      draw(line.substr(0, cut));
      line.remove_prefix(cut);
      while (!line.empty() && line.front() == u' ') line.remove_prefix(1);
    }
    if (y >= r.bottom) break;
    draw(line);
    if (end == std::u16string_view::npos) break;
    // CR LF counts as one break; a lone CR or LF as one too.
    start = end + (text.substr(end, 2) == u"\r\n" ? 2 : 1);
  }
}

}  // namespace tarnwick::forms

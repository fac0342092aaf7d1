/*
 * Zoom and view handles check values and store them in the application's shared view state, and
 * window handles pass selection and hit tests on to the application. GetPoint turns a range's
 * place in the simple page layout into screen pixels.
 */
#include "platform/wordmodel/SimWindow.h"

#include <algorithm>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/wordmodel/PageLayout.h"
#include "platform/wordmodel/SimRange.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim::word {

int32_t SimZoom::Percentage() const { return app_.view().zoom; }

void SimZoom::SetPercentage(int32_t percent) {
  // Accepts 10 to 500 percent inclusive; a value out of range leaves the zoom as it was.
  if (percent < 10 || percent > 500) throw PlatformError(pw::kWdErrBadParameter, "zoom out of range");
  app_.view().zoom = percent;
}

int32_t SimView::Type() const { return app_.view().type; }

void SimView::SetType(int32_t type) {
  if (type < 1 || type > 7) throw PlatformError(pw::kWdErrBadParameter, "unknown view type");
  app_.view().type = type;
}

bool SimView::FullScreen() const { return app_.view().fullScreen; }
void SimView::SetFullScreen(bool on) { app_.SetFullScreen(on); }

pw::SelectionPtr SimWindow::Selection() { return app_.Selection(); }

void SimWindow::Activate() {
  const std::shared_ptr<SimDocument> doc = doc_.lock();
  const auto& open = app_.documents();
  // The document must still exist and be among the open documents, since a closed one may still be
  // kept alive by other references.
  if (!doc || std::find(open.begin(), open.end(), doc) == open.end())
    throw PlatformError(pw::kWdErrCommandFailed, "the window has been closed");
  app_.ActivateDocument(doc);
}

pw::PointHit SimWindow::RangeFromPoint(int32_t x, int32_t y) { return app_.RangeFromPoint(x, y); }

void SimWindow::GetPoint(int32_t& left, int32_t& top, int32_t& width, int32_t& height, const pw::Range& obj) {
  const auto* range = dynamic_cast<const SimRange*>(&obj);
  if (!range) throw PlatformError(kErrTypeMismatch, "not a range of this Word");
  const SimDocument& doc = *range->doc();
  const PageLayout layout(doc.text());
  const int32_t start = std::min(obj.Start(), doc.Length() - 1);
  const CharPlace place = layout.PlaceOf(start);
  const bool print = app_.view().type == pw::wdPrintView;
  const double scale = app_.view().PixelsPerPoint();
  const double gap = PageLayout::kPageGapPx * app_.view().ScreenScale();
  double x = LineIndent(doc, layout, start) + place.column * PageLayout::kCharWidth;
  double y = ((place.page - 1) * PageLayout::kLinesPerPage + place.line) * PageLayout::kLineHeight;
  // Print view adds the margins and stacks whole page heights. The on-screen page gap is turned
  // into points so that multiplying by scale gives pixels again, and origin adds one more gap
  // above the first page.
  if (print) {
    x += PageLayout::kMarginLeft;
    y = PageLayout::kMarginTop + place.line * PageLayout::kLineHeight +
        (place.page - 1) * (PageLayout::kPageHeight + gap / scale);
  }
  // Width: the part of the range on its first line.
  int32_t chars = 0;
  for (int32_t i = start; i < obj.End() && i < doc.Length(); ++i) {
    const char16_t c = doc.text()[i];
    // The width stops at a paragraph, line or page break, or at the end of the layout line, so it
    // covers only the range's first line.
    if (c == u'\r' || c == u'\v' || c == u'\f' || place.column + chars >= PageLayout::kCharsPerLine) break;
    ++chars;
  }
  const double origin = print ? gap : 0;
  left = ToInt32(origin + x * scale);
  top = ToInt32(origin + y * scale);
  width = ToInt32(chars * PageLayout::kCharWidth * scale);
  height = ToInt32(PageLayout::kLineHeight * scale);
  // A range starting below the screen is refused only when a screen height is known.
  if (app_.view().screenHeight > 0 && top >= app_.view().screenHeight)
    throw PlatformError(pw::kWdErrCommandFailed, "the range is not on the screen");
}

}  // namespace tarnwick::sim::word

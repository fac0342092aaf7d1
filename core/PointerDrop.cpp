#include "core/PointerDrop.h"

#include "base/error.h"
#include "platform/ui/WindowSystem.h"
#include "services/AutoTextInsert.h"

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;

void PointerDrop::HoldZoom() {
  ResumeNext([&] {
    const pw::ZoomPtr zoom = ctx_.App().ActiveWindow()->ActivePane()->View()->Zoom();
    zoom_ = zoom->Percentage();
    zoomSaved_ = true;
    zoom->SetPercentage(100);
  });
}

void PointerDrop::RestoreZoom() {
  if (zoomSaved_ && ctx_.wdApp) {
    ResumeNext([&] { ctx_.App().ActiveWindow()->ActivePane()->View()->Zoom()->SetPercentage(zoom_); });
  }
  zoomSaved_ = false;
}

double PointerDrop::TwipsX() const {
  return ctx_.twipsPerPixelX > 0 ? ctx_.twipsPerPixelX : ctx_.ui().TwipsPerPixelX();
}
double PointerDrop::TwipsY() const {
  return ctx_.twipsPerPixelY > 0 ? ctx_.twipsPerPixelY : ctx_.ui().TwipsPerPixelY();
}

void PointerDrop::CentreOnPointer(ui::Form& form) const {
  const ui::PixelPoint p = ctx_.ui().input().GetCursorPos();
  // Twips as 32-bit values at the screen's own resolution: no edge of a large screen wraps.
  const double left = p.x * TwipsX() - form.Width() / 2;
  const double top = p.y * TwipsY() - form.Height() / 2;
  ResumeNext([&] { form.Move(left, top); });
}

pw::ShapePtr PointerDrop::InsertEntry(ui::PixelPoint at, int32_t collapse, std::u16string_view templ,
                                      std::u16string_view entry, const Place& place) {
  pw::Application& app = ctx_.App();
  pw::SelectionPtr sel;
  ResumeNext([&] { sel = app.Selection(); });
  // Over a picture the teacher is building on, Word gives the shape, not text.
  pw::PointHit hit;
  ResumeNext([&] { hit = app.ActiveWindow()->RangeFromPoint(at.x, at.y); });
  pw::RangePtr where = hit.range;
  if (!where && hit.shape) {
    ResumeNext([&] { where = hit.shape->Anchor(); });
    collapse = pw::wdCollapseStart;
  }
  const bool placed = where && ResumeNext([&] { where->Select(); });
  if (!placed || !sel) return nullptr;
  ResumeNext([&] { sel->Collapse(collapse); });
  ResumeNext(
      [&] { sel->GoTo(pw::wdGoToPage, pw::wdGoToAbsolute, sel->Information(pw::wdActiveEndPageNumber)); });
  pw::ParagraphFormatPtr paragraph;
  int32_t alignment = pw::wdAlignParagraphLeft;
  bool alignmentSaved = false;
  ResumeNext([&] {
    paragraph = sel->ParagraphFormat();
    alignment = paragraph->Alignment();
    alignmentSaved = true;
    paragraph->SetAlignment(pw::wdAlignParagraphLeft);
  });
  // The shape is the one the entry brought, never whatever shape happens to be last.
  pw::ShapePtr shape;
  ResumeNext([&] {
    const pw::ShapeRangePtr shapes =
        InsertAutoTextEntry(app, ctx_.ui().dialogs(), templ, entry, *sel->Range());
    if (shapes && shapes->Count() >= 1) shape = shapes->Item(1);
  });
  if (shape) {
    ResumeNext([&] { shape->Select(); });
    PageAnchor anchor;
    int32_t w = 0, h = 0;
    anchor.onScreen =
        ResumeNext([&] { app.ActiveWindow()->GetPoint(anchor.left, anchor.top, w, h, *sel->Range()); });
    ResumeNext([&] {
      const pw::ParagraphFormatPtr f = sel->ParagraphFormat();
      anchor.indents = f->FirstLineIndent() + f->LeftIndent();
    });
    anchor.ppx = TwipsX() / 20;
    anchor.ppy = TwipsY() / 20;
    place(*shape, anchor);
  }
  if (alignmentSaved) ResumeNext([&] { paragraph->SetAlignment(alignment); });
  return shape;
}

}  // namespace tarnwick

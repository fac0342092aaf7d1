#pragma once
// What the windows that put a template's AutoText entry where the teacher points (the arrow
// tool, the gallery's drag) share: Word's zoom held at 100 % so screen pixels and points agree,
// the screen's twips per pixel, a window kept centred on the pointer, and the entry's insertion
// on the page under a point of the screen.
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/AddinContext.h"
#include "platform/ui/Form.h"
#include "platform/word/Word.h"

namespace tarnwick {

// Where the text the entry went in at lies on the screen, and how screen pixels become points
// on its page.
struct PageAnchor {
  int32_t left = 0;  // screen pixels of the selection, as Word's GetPoint gives them
  int32_t top = 0;
  float indents = 0;  // the paragraph's first-line and left indents, in points
  double ppx = 0;     // points per screen pixel (Word is at 100 %)
  double ppy = 0;
  // False when Word cannot say where the anchor shows (scrolled off the screen): the shape then
  // keeps the place Word gave it.
  bool onScreen = true;

  // Points from the anchor to screen pixel x (y).
  double X(int32_t x) const { return (x - left) * ppx; }
  double Y(int32_t y) const { return (y - top) * ppy; }
};

class PointerDrop {
 public:
  explicit PointerDrop(AddinContext& ctx) : ctx_(ctx) {}

  // Saves the teacher's zoom and sets 100 %; RestoreZoom puts it back once, whichever way the
  // window ends.
  void HoldZoom();
  void RestoreZoom();

  // Twips per screen pixel: those measured at connection, else the window system's.
  double TwipsX() const;
  double TwipsY() const;

  void CentreOnPointer(platform::ui::Form& form) const;

  // The caret goes to the text under screen pixel `at` (its start or end, as `collapse` says; over
  // a floating shape, the start of the paragraph the shape is anchored in), then to the top of
  // that page, and the entry of template `templ` goes in there, its paragraph
  // left-aligned while it does. `place` gets the first shape the entry brought, selected, with
  // the anchor to place it by. Nothing goes in when the point takes no caret. Returns the shape,
  // null when none came.
  using Place = std::function<void(platform::word::Shape& shape, const PageAnchor& anchor)>;
  platform::word::ShapePtr InsertEntry(platform::ui::PixelPoint at, int32_t collapse,
                                       std::u16string_view templ, std::u16string_view entry,
                                       const Place& place);

 private:
  AddinContext& ctx_;
  bool zoomSaved_ = false;
  int32_t zoom_ = 100;
};

}  // namespace tarnwick

#pragma once
// GDI+-style drawing on a surface: the operations the drawing model and the picture export use.
// Coordinates are floats in pixels with whole numbers at pixel centres (a one-pixel line from
// (0, 5) to (9, 5) covers row 5). Angles are degrees, clockwise on the screen from the positive
// x axis; on an ellipse an angle is the polar angle of the point, not the parameter. Calls that
// GDI+ would fail (a zero-size box, a NaN) draw nothing; they never throw.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Color.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Geometry.h"
#include "platform/canvas/Picture.h"

namespace tarnwick::platform {

struct Pen {
  Argb color = 0xFF000000;
  float width = 1;  // pixels; fractional widths are drawn as thinner, lighter strokes
};

struct SolidBrush {
  Argb color = 0xFF000000;
};

enum class SmoothingMode { kNone, kAntiAlias };

// GDI+ text rendering hints that the model sets: 1 single bit per pixel grid-fit (no
// antialiasing), 5 ClearType grid-fit (drawn antialiased in grey here).
enum class TextRenderingHint : int32_t {
  kSystemDefault = 0,
  kSingleBitPerPixelGridFit = 1,
  kAntiAlias = 4,
  kClearTypeGridFit = 5
};

enum class StringAlignment { kNear, kCenter, kFar };

struct StringFormat {
  StringAlignment align = StringAlignment::kNear;
  StringAlignment line_align = StringAlignment::kNear;
  bool no_wrap = false;
};

class Graphics {
 public:
  virtual ~Graphics() = default;

  virtual void SetSmoothingMode(SmoothingMode mode) = 0;
  virtual void SetTextRenderingHint(TextRenderingHint hint) = 0;

  virtual void Clear(Argb color) = 0;

  // Lines: both ends drawn, with the pen's width centred on the segment, flat caps.
  virtual void DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) = 0;
  void DrawLineI(const Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    DrawLine(pen, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
             static_cast<float>(y2));
  }
  // Closed outline through the points.
  virtual void DrawPolygon(const Pen& pen, const std::vector<PointF>& points) = 0;
  // Even-odd (alternate) fill.
  virtual void FillPolygon(const SolidBrush& brush, const std::vector<PointF>& points) = 0;
  virtual void DrawRectangle(const Pen& pen, const RectF& rect) = 0;
  virtual void FillRectangle(const SolidBrush& brush, const RectF& rect) = 0;
  // The ellipse inscribed in the box.
  virtual void DrawEllipse(const Pen& pen, const RectF& box) = 0;
  virtual void FillEllipse(const SolidBrush& brush, const RectF& box) = 0;
  // The arc of the ellipse inscribed in the box from start through sweep degrees (negative
  // sweeps run anticlockwise); a sweep of 360 or more either way is the whole ellipse.
  virtual void DrawArc(const Pen& pen, const RectF& box, float start_angle, float sweep_angle) = 0;

  // The text on one line from the layout box's corner (aligned within it as the format says),
  // clipped to the box when it has a size; a box of width and height 0 does not clip.
  virtual void DrawString(std::u16string_view text, const Font& font, const RectF& layout,
                          const StringFormat& format, const SolidBrush& brush) = 0;
  // Bounds in whole pixels of the ink (the glyph outlines) of the text laid out from origin, as
  // a region made from the text's path reports them. Spaces add nothing; an empty or blank text
  // gives an empty rectangle at the origin.
  virtual RectI MeasureInkBounds(std::u16string_view text, const Font& font, PointF origin) = 0;
  // Bounds in whole pixels of the arc of the ellipse in the box, closed by its chord and filled.
  virtual RectI MeasureArcBounds(const RectF& box, float start_angle, float sweep_angle) = 0;

  // The picture scaled into the rectangle (bitmaps smoothly, metafiles replayed at that size).
  virtual void DrawImage(const Picture& picture, const RectF& dest) = 0;
};

}  // namespace tarnwick::platform

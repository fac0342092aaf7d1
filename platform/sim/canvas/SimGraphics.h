#pragma once
#include <cairo.h>

#include "platform/canvas/Graphics.h"

namespace tarnwick::sim {

class SimFonts;
class SimSurface;

// GDI+ on a Cairo context. User space is shifted by half a pixel so that whole coordinates fall
// on pixel centres, as GDI+ places them.
class SimGraphics final : public platform::Graphics {
 public:
  // On a surface, or on a recording surface for a metafile.
  SimGraphics(SimSurface& surface);
  SimGraphics(cairo_surface_t* target, const SimFonts& fonts, int dpi);
  ~SimGraphics() override;
  SimGraphics(const SimGraphics&) = delete;
  SimGraphics& operator=(const SimGraphics&) = delete;

  void SetSmoothingMode(platform::SmoothingMode mode) override;
  void SetTextRenderingHint(platform::TextRenderingHint hint) override { hint_ = hint; }
  void Clear(platform::Argb color) override;
  void DrawLine(const platform::Pen& pen, float x1, float y1, float x2, float y2) override;
  void DrawPolygon(const platform::Pen& pen, const std::vector<platform::PointF>& points) override;
  void FillPolygon(const platform::SolidBrush& brush, const std::vector<platform::PointF>& points) override;
  void DrawRectangle(const platform::Pen& pen, const platform::RectF& rect) override;
  void FillRectangle(const platform::SolidBrush& brush, const platform::RectF& rect) override;
  void DrawEllipse(const platform::Pen& pen, const platform::RectF& box) override;
  void FillEllipse(const platform::SolidBrush& brush, const platform::RectF& box) override;
  void DrawArc(const platform::Pen& pen, const platform::RectF& box, float start_angle,
               float sweep_angle) override;
  void DrawString(std::u16string_view text, const platform::Font& font, const platform::RectF& layout,
                  const platform::StringFormat& format, const platform::SolidBrush& brush) override;
  platform::RectI MeasureInkBounds(std::u16string_view text, const platform::Font& font,
                                   platform::PointF origin) override;
  platform::RectI MeasureArcBounds(const platform::RectF& box, float start_angle, float sweep_angle) override;
  void DrawImage(const platform::Picture& picture, const platform::RectF& dest) override;

  cairo_t* context() const { return cr_; }

 private:
  // The closed path through the points; false (and no path) when one is not finite.
  bool PolygonPath(const std::vector<platform::PointF>& points);
  void Stroke(const platform::Pen& pen);
  void Fill(platform::Argb color);

  const SimFonts& fonts_;
  cairo_t* cr_ = nullptr;
  bool antialias_ = false;
  platform::TextRenderingHint hint_ = platform::TextRenderingHint::kSystemDefault;
};

}  // namespace tarnwick::sim

#pragma once
#include <functional>

#include "platform/canvas/Graphics.h"
#include "platform/win32/canvas/Gdip.h"
#include "platform/win32/canvas/Win32Fonts.h"
#include "platform/win32/canvas/Win32Surface.h"

namespace tarnwick::win32 {

class Win32Fonts;

// GDI+ on a surface, through a GDI+ bitmap over the surface's own DIB bits: what it draws is in
// the surface at once. Whole coordinates are pixel centres (GDI+'s default pixel offset).
class Win32Graphics final : public platform::Graphics {
 public:
  explicit Win32Graphics(Win32Surface& surface);
  ~Win32Graphics() override;
  Win32Graphics(const Win32Graphics&) = delete;
  Win32Graphics& operator=(const Win32Graphics&) = delete;

  void SetSmoothingMode(platform::SmoothingMode mode) override;
  void SetTextRenderingHint(platform::TextRenderingHint hint) override;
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

  Gdiplus::GpGraphics* native() const { return g_.get(); }

 private:
  // Antialiased, the shape within the bounds is drawn several times finer without antialiasing and
  // averaged down into the surface, so its edges get their coverage whatever the system's GDI+
  // does with antialiasing of its own. Returns false where the caller draws it itself.
  bool Finer(float left, float top, float right, float bottom, platform::Argb color,
             const std::function<void(platform::Graphics&, platform::Argb)>& draw);
  gdip::Pen MakePen(const platform::Pen& pen) const;
  gdip::Brush MakeBrush(platform::Argb color) const;

  Win32Surface& surface_;
  std::shared_ptr<Win32Surface::Dib> dib_;  // outlives the GDI+ bitmap over its bits
  gdip::Bitmap bitmap_;
  gdip::Graphics g_;
  bool antialias_ = false;
  platform::TextRenderingHint hint_ = platform::TextRenderingHint::kSystemDefault;
};

// The GDI+ string format of the canvas: one line, aligned as asked. GDI+ is always given one
// (the default format may be refused).
gdip::StringFormat MakeStringFormat(const platform::StringFormat& format, bool clip);

}  // namespace tarnwick::win32

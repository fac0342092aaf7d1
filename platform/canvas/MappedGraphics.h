#pragma once
#include <cmath>
#include <vector>

#include "platform/canvas/Graphics.h"

namespace tarnwick::platform {

// A graphics that draws into another with every coordinate, size and pen width mapped from a
// picture's own pixels into a destination rectangle (metafiles played, shapes drawn finer, a
// drawing shown larger on a screen of more dots per inch). The mapping is done here rather than by
// a world transform, as not every GDI+ scales pen widths and text with one.
class MappedGraphics final : public Graphics {
 public:
  MappedGraphics(Graphics& target, SizeI size, const RectF& dest)
      : target_(target),
        sx_(dest.width / static_cast<float>(size.cx)),
        sy_(dest.height / static_cast<float>(size.cy)),
        // A recorded point p (a pixel centre) lies p + 0.5 from the picture's corner in pixel
        // edges; dest's corner is a pixel edge, and the target's coordinates are centres again.
        ox_(dest.x - 0.5f + 0.5f * sx_),
        oy_(dest.y - 0.5f + 0.5f * sy_) {}
  // Pixels of the picture `scale` times larger, their corners kept on the target's.
  MappedGraphics(Graphics& target, float scale)
      : target_(target), sx_(scale), sy_(scale), ox_(-0.5f + 0.5f * scale), oy_(-0.5f + 0.5f * scale) {}

  void SetSmoothingMode(SmoothingMode mode) override { target_.SetSmoothingMode(mode); }
  void SetTextRenderingHint(TextRenderingHint hint) override { target_.SetTextRenderingHint(hint); }
  void Clear(Argb color) override { target_.Clear(color); }
  void DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) override {
    const PointF a = Map(PointF{x1, y1}), b = Map(PointF{x2, y2});
    target_.DrawLine(MapPen(pen), a.x, a.y, b.x, b.y);
  }
  void DrawPolygon(const Pen& pen, const std::vector<PointF>& points) override {
    target_.DrawPolygon(MapPen(pen), Map(points));
  }
  void FillPolygon(const SolidBrush& brush, const std::vector<PointF>& points) override {
    target_.FillPolygon(brush, Map(points));
  }
  void DrawRectangle(const Pen& pen, const RectF& rect) override {
    target_.DrawRectangle(MapPen(pen), Map(rect));
  }
  void FillRectangle(const SolidBrush& brush, const RectF& rect) override {
    // A filled area's edges lie half a pixel outside its coordinates.
    target_.FillRectangle(brush, MapArea(rect));
  }
  void DrawEllipse(const Pen& pen, const RectF& box) override { target_.DrawEllipse(MapPen(pen), Map(box)); }
  void FillEllipse(const SolidBrush& brush, const RectF& box) override {
    target_.FillEllipse(brush, Map(box));
  }
  void DrawArc(const Pen& pen, const RectF& box, float start, float sweep) override {
    if (std::fabs(sweep) >= 360) return target_.DrawArc(MapPen(pen), Map(box), start, sweep);
    // Polar angles move when the two axes scale apart.
    const double a0 = MapAngle(start), a1 = MapAngle(static_cast<double>(start) + sweep);
    double mapped = a1 - a0;
    while (sweep > 0 && mapped < 0) mapped += 360;
    while (sweep < 0 && mapped > 0) mapped -= 360;
    target_.DrawArc(MapPen(pen), Map(box), static_cast<float>(a0), static_cast<float>(mapped));
  }
  void DrawString(std::u16string_view text, const Font& font, const RectF& layout, const StringFormat& format,
                  const SolidBrush& brush) override {
    Font scaled = font;
    scaled.size *= sy_;
    const PointF corner = Map(PointF{layout.x, layout.y});
    const RectF box =
        layout.width > 0 && layout.height > 0 ? MapArea(layout) : RectF{corner.x, corner.y, 0, 0};
    target_.DrawString(text, scaled, box, format, brush);
  }
  RectI MeasureInkBounds(std::u16string_view text, const Font& font, PointF origin) override {
    return target_.MeasureInkBounds(text, font, origin);
  }
  RectI MeasureArcBounds(const RectF& box, float start, float sweep) override {
    return target_.MeasureArcBounds(box, start, sweep);
  }
  void DrawImage(const Picture& picture, const RectF& dest) override {
    target_.DrawImage(picture, MapArea(dest));
  }

 private:
  PointF Map(PointF p) const { return {ox_ + p.x * sx_, oy_ + p.y * sy_}; }
  std::vector<PointF> Map(const std::vector<PointF>& points) const {
    std::vector<PointF> out;
    out.reserve(points.size());
    for (const PointF& p : points) out.push_back(Map(p));
    return out;
  }
  RectF Map(const RectF& r) const {
    return {ox_ + r.x * sx_, oy_ + r.y * sy_, r.width * sx_, r.height * sy_};
  }
  RectF MapArea(const RectF& r) const {
    return {ox_ + (r.x - 0.5f) * sx_ + 0.5f, oy_ + (r.y - 0.5f) * sy_ + 0.5f, r.width * sx_, r.height * sy_};
  }
  Pen MapPen(Pen pen) const {
    pen.width *= std::sqrt(std::fabs(sx_ * sy_));
    return pen;
  }
  double MapAngle(double degrees) const {
    constexpr double kPi = 3.14159265358979323846;
    const double t = degrees * kPi / 180;
    double mapped = std::atan2(sy_ * std::sin(t), sx_ * std::cos(t)) * 180 / kPi;
    // Keep the turn the angle was in, so that sweeps keep their length in turns.
    while (mapped - degrees > 180) mapped -= 360;
    while (degrees - mapped > 180) mapped += 360;
    return mapped;
  }

  Graphics& target_;
  float sx_, sy_, ox_, oy_;
};

}  // namespace tarnwick::platform

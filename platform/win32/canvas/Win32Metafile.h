#pragma once
// Metafile content on Windows. A drawing recorded by the canvas keeps its drawing calls and
// replays them through GDI+ at any size; a metafile read from a file is an enhanced metafile
// (EMF) that GDI+ plays. Written to a file, a picture becomes an EMF of GDI records only, so that
// Word and anything that plays metafiles through GDI shows it.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/win32/canvas/Gdip.h"

namespace tarnwick::win32 {

class Win32Canvas;
class Win32Graphics;

class Win32Metafile : public platform::MetafileContent {
 public:
  void Play(platform::Graphics& graphics, const platform::RectF& dest) const override;
  // Draws the content into dest, whose corner lies on a pixel's edge.
  virtual void PlayOn(Win32Graphics& graphics, const platform::RectF& dest) const = 0;
};

// A graphics that draws into another with every coordinate, size and pen width mapped from a
// picture's own pixels into a destination rectangle (metafiles played, shapes drawn finer). The mapping is
// done here rather than by a world transform, as not every GDI+ scales pen widths and text with one.
class MappedGraphics final : public platform::Graphics {
 public:
  MappedGraphics(platform::Graphics& target, platform::SizeI size, const platform::RectF& dest)
      : target_(target),
        sx_(dest.width / static_cast<float>(size.cx)),
        sy_(dest.height / static_cast<float>(size.cy)),
        // A recorded point p (a pixel centre) lies p + 0.5 from the picture's corner in pixel
        // edges; dest's corner is a pixel edge, and the target's coordinates are centres again.
        ox_(dest.x - 0.5f + 0.5f * sx_),
        oy_(dest.y - 0.5f + 0.5f * sy_) {}

  void SetSmoothingMode(platform::SmoothingMode mode) override { target_.SetSmoothingMode(mode); }
  void SetTextRenderingHint(platform::TextRenderingHint hint) override { target_.SetTextRenderingHint(hint); }
  void Clear(platform::Argb color) override { target_.Clear(color); }
  void DrawLine(const platform::Pen& pen, float x1, float y1, float x2, float y2) override {
    const platform::PointF a = Map(platform::PointF{x1, y1}), b = Map(platform::PointF{x2, y2});
    target_.DrawLine(MapPen(pen), a.x, a.y, b.x, b.y);
  }
  void DrawPolygon(const platform::Pen& pen, const std::vector<platform::PointF>& points) override {
    target_.DrawPolygon(MapPen(pen), Map(points));
  }
  void FillPolygon(const platform::SolidBrush& brush, const std::vector<platform::PointF>& points) override {
    target_.FillPolygon(brush, Map(points));
  }
  void DrawRectangle(const platform::Pen& pen, const platform::RectF& rect) override {
    target_.DrawRectangle(MapPen(pen), Map(rect));
  }
  void FillRectangle(const platform::SolidBrush& brush, const platform::RectF& rect) override {
    // A filled area's edges lie half a pixel outside its coordinates.
    target_.FillRectangle(brush, MapArea(rect));
  }
  void DrawEllipse(const platform::Pen& pen, const platform::RectF& box) override {
    target_.DrawEllipse(MapPen(pen), Map(box));
  }
  void FillEllipse(const platform::SolidBrush& brush, const platform::RectF& box) override {
    target_.FillEllipse(brush, Map(box));
  }
  void DrawArc(const platform::Pen& pen, const platform::RectF& box, float start, float sweep) override {
    if (std::fabs(sweep) >= 360) return target_.DrawArc(MapPen(pen), Map(box), start, sweep);
    // Polar angles move when the two axes scale apart.
    const double a0 = MapAngle(start), a1 = MapAngle(static_cast<double>(start) + sweep);
    double mapped = a1 - a0;
    while (sweep > 0 && mapped < 0) mapped += 360;
    while (sweep < 0 && mapped > 0) mapped -= 360;
    target_.DrawArc(MapPen(pen), Map(box), static_cast<float>(a0), static_cast<float>(mapped));
  }
  void DrawString(std::u16string_view text, const platform::Font& font, const platform::RectF& layout,
                  const platform::StringFormat& format, const platform::SolidBrush& brush) override {
    platform::Font scaled = font;
    scaled.size *= sy_;
    const platform::PointF corner = Map(platform::PointF{layout.x, layout.y});
    const platform::RectF box =
        layout.width > 0 && layout.height > 0 ? MapArea(layout) : platform::RectF{corner.x, corner.y, 0, 0};
    target_.DrawString(text, scaled, box, format, brush);
  }
  platform::RectI MeasureInkBounds(std::u16string_view text, const platform::Font& font,
                                   platform::PointF origin) override {
    return target_.MeasureInkBounds(text, font, origin);
  }
  platform::RectI MeasureArcBounds(const platform::RectF& box, float start, float sweep) override {
    return target_.MeasureArcBounds(box, start, sweep);
  }
  void DrawImage(const platform::Picture& picture, const platform::RectF& dest) override {
    target_.DrawImage(picture, MapArea(dest));
  }

 private:
  platform::PointF Map(platform::PointF p) const { return {ox_ + p.x * sx_, oy_ + p.y * sy_}; }
  std::vector<platform::PointF> Map(const std::vector<platform::PointF>& points) const {
    std::vector<platform::PointF> out;
    out.reserve(points.size());
    for (const platform::PointF& p : points) out.push_back(Map(p));
    return out;
  }
  platform::RectF Map(const platform::RectF& r) const {
    return {ox_ + r.x * sx_, oy_ + r.y * sy_, r.width * sx_, r.height * sy_};
  }
  platform::RectF MapArea(const platform::RectF& r) const {
    return {ox_ + (r.x - 0.5f) * sx_ + 0.5f, oy_ + (r.y - 0.5f) * sy_ + 0.5f, r.width * sx_, r.height * sy_};
  }
  platform::Pen MapPen(platform::Pen pen) const {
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

  platform::Graphics& target_;
  float sx_, sy_, ox_, oy_;
};

// Drawing calls recorded on a graphics, replayed in order.
class RecordedMetafile final : public Win32Metafile {
 public:
  using Call = std::function<void(platform::Graphics&)>;
  RecordedMetafile(platform::SizeI size, std::vector<Call> calls) : size_(size), calls_(std::move(calls)) {}
  platform::SizeI Size() const override { return size_; }
  void PlayOn(Win32Graphics& graphics, const platform::RectF& dest) const override;

 private:
  platform::SizeI size_;
  std::vector<Call> calls_;
};

// An enhanced metafile read from its bytes.
class EmfMetafile final : public Win32Metafile {
 public:
  // Throws PlatformError(kErrInvalidPicture) for bytes that hold no enhanced metafile.
  EmfMetafile(std::string_view bytes, int32_t dpi);
  ~EmfMetafile() override;
  EmfMetafile(const EmfMetafile&) = delete;
  EmfMetafile& operator=(const EmfMetafile&) = delete;
  platform::SizeI Size() const override { return size_; }
  void PlayOn(Win32Graphics& graphics, const platform::RectF& dest) const override;
  // Whether the bytes begin as an enhanced metafile does.
  static bool Sniff(std::string_view bytes);

 private:
  HENHMETAFILE emf_ = nullptr;
  platform::SizeI size_;
};

// Records the calls made on its graphics.
class Win32MetafileRecorder final {
 public:
  Win32MetafileRecorder(Win32Canvas& canvas, int32_t width, int32_t height);
  ~Win32MetafileRecorder();
  platform::Graphics& graphics();
  // Ends the recording; the recorder is spent afterwards.
  platform::Picture Finish();

 private:
  class Recording;
  std::unique_ptr<Recording> recording_;
  platform::SizeI size_;
  int32_t dpi_;
};

// The picture as an EMF file of GDI records: the picture rendered at a few times its size and
// stretched onto its frame, which plays back the same in GDI and GDI+.
std::string EncodeEmf(const Win32Canvas& canvas, const platform::Picture& picture);

}  // namespace tarnwick::win32

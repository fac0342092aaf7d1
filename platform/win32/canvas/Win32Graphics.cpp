/*
 * Draws the canvas's shapes, text and pictures onto a surface's DIB (device-independent bitmap) by
 * wrapping its bits in a GDI+ bitmap, so GDI+, GDI and direct pixel writes all change the same
 * memory; each switch between them is preceded by a flush. With antialiasing on, shapes go through
 * Finer, which draws them in opaque black on a white surface four or eight times larger and blends
 * the averaged coverage into the DIB, and fall back to GDI+ only when the area is too large.
 * Opaque text on the surface's current DIB is laid out by Win32Fonts and either painted from
 * outlines or shown by GDI; other text goes to GDI+ DrawString. Bitmaps and icons are drawn by
 * GDI+, and Win32Metafile pictures play themselves back through this graphics.
 */
#include "platform/win32/canvas/Win32Graphics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/win32/WinText.h"
#include "platform/win32/canvas/Win32Canvas.h"
#include "platform/win32/canvas/Win32Fonts.h"
#include "platform/win32/canvas/Win32Metafile.h"
#include "platform/win32/canvas/Win32Surface.h"

namespace tarnwick::win32 {

using platform::PointF;
using platform::RectF;
using platform::RectI;

namespace {

// Shared guard: each draw call returns without drawing when any coordinate is NaN or infinite. An
// empty list counts as finite.
bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool FinitePoints(const std::vector<PointF>& points) {
  for (const PointF& p : points)
    if (!Finite({p.x, p.y})) return false;
  return true;
}

// Copies the points into GDI+ points, keeping their order and count.
std::vector<Gdiplus::PointF> Native(const std::vector<PointF>& points) {
  std::vector<Gdiplus::PointF> out;
  out.reserve(points.size());
  for (const PointF& p : points) out.emplace_back(p.x, p.y);
  return out;
}

// Any value other than center or far, kNear included, falls through to Near.
Gdiplus::StringAlignment Align(platform::StringAlignment a) {
  switch (a) {
    case platform::StringAlignment::kCenter:
      return Gdiplus::StringAlignmentCenter;
    case platform::StringAlignment::kFar:
      return Gdiplus::StringAlignmentFar;
    case platform::StringAlignment::kNear:
      break;
  }
  return Gdiplus::StringAlignmentNear;
}

// How far a pen's stroke reaches past its path.
float PenReach(const platform::Pen& pen) {
  // A NaN or infinite width counts as 1, and a negative width counts by its magnitude. For
  // example, width 1 gives a reach of 1.5, and width -4 gives 3.
  return (std::isfinite(pen.width) ? std::fabs(pen.width) : 1.0f) / 2 + 1;
}

// Left, top, right and bottom (in x, y, width, height) of the points grown by reach.
RectF BoundsOf(const std::vector<PointF>& points, float reach) {
  // The RectF fields carry left, top, right and bottom, not a width and a height. Callers pass at
  // least two points, so points[0] exists; it seeds every bound before the loop widens them.
  RectF b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const PointF& p : points) {
    b.x = std::min(b.x, p.x);
    b.y = std::min(b.y, p.y);
    b.width = std::max(b.width, p.x);
    b.height = std::max(b.height, p.y);
  }
  return {b.x - reach, b.y - reach, b.width + reach, b.height + reach};
}

// Bounds the fine surface Finer may allocate: 4,194,304 fine pixels.
constexpr int64_t kMaxFinePixels = int64_t{1} << 22;

}  // namespace

// Text never wraps. It is clipped to the layout box only when clip is true. Returns null if GDI+
// cannot create the format; the two alignment calls are not checked.
gdip::StringFormat MakeStringFormat(const platform::StringFormat& format, bool clip) {
  Gdiplus::GpStringFormat* made = nullptr;
  const INT flags = Gdiplus::StringFormatFlagsNoWrap | (clip ? 0 : Gdiplus::StringFormatFlagsNoClip);
  if (gdip::GdipCreateStringFormat(flags, LANG_NEUTRAL, &made) != gdip::Ok) return nullptr;
  gdip::StringFormat owned(made);
  gdip::GdipSetStringFormatAlign(made, Align(format.align));
  gdip::GdipSetStringFormatLineAlign(made, Align(format.line_align));
  return owned;
}

// GdiFlush first, so that pending GDI drawing reaches the bits before GDI+ wraps them. The bitmap
// shares the DIB's memory with a stride of width × 4. Its format has no alpha channel, so GDI+
// ignores the top byte. Either failure throws, so a constructed object always has both a bitmap
// and a graphics.
Win32Graphics::Win32Graphics(Win32Surface& surface) : surface_(surface), dib_(surface.dib()) {
  GdiFlush();
  Gdiplus::GpBitmap* bitmap = nullptr;
  Gdiplus::GpGraphics* graphics = nullptr;
  if (gdip::GdipCreateBitmapFromScan0(dib_->width, dib_->height, dib_->width * 4, PixelFormat32bppRGB,
                                      reinterpret_cast<BYTE*>(dib_->bits), &bitmap) != gdip::Ok)
    throw PlatformError(kErrOutOfMemory, "GDI+ could not draw on a surface");
  bitmap_.reset(bitmap);
  if (gdip::GdipGetImageGraphicsContext(bitmap, &graphics) != gdip::Ok)
    throw PlatformError(kErrOutOfMemory, "GDI+ could not draw on a surface");
  g_.reset(graphics);
  // Starting state: no half-pixel offset, no smoothing, and coordinates in pixels. DrawImage
  // changes the offset mode only inside a saved state.
  gdip::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeNone);
  gdip::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeNone);
  gdip::GdipSetPageUnit(graphics, Gdiplus::UnitPixel);
}

Win32Graphics::~Win32Graphics() {
  // A synchronous flush, so that every GDI+ write has landed in the DIB before the surface's bits
  // are used elsewhere.
  if (g_) gdip::GdipFlush(g_.get(), Gdiplus::FlushIntentionSync);
}

void Win32Graphics::SetSmoothingMode(platform::SmoothingMode mode) {
  // antialias_ also decides whether Finer does its own supersampling and how MakePen treats thin
  // pens.
  antialias_ = mode == platform::SmoothingMode::kAntiAlias;
  gdip::GdipSetSmoothingMode(g_.get(),
                             antialias_ ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
}

void Win32Graphics::SetTextRenderingHint(platform::TextRenderingHint hint) {
  hint_ = hint;
  // Passes the enumerator's numeric value straight to GDI+. hint_ is kept so that DrawString can
  // choose between painted, GDI and GDI+ text.
  gdip::GdipSetTextRenderingHint(g_.get(),
                                 static_cast<Gdiplus::TextRenderingHint>(static_cast<int32_t>(hint)));
}

gdip::Pen Win32Graphics::MakePen(const platform::Pen& pen) const {
  // Example: width 0.5 with alpha 255 under antialiasing gives lround(127.5) = 128, so the pen
  // becomes width 1 with alpha 128. Without antialiasing, the width becomes 1 and the colour is
  // unchanged. Returns null if GDI+ cannot create the pen.
  float width = std::isfinite(pen.width) ? std::fabs(pen.width) : 1.0f;
  platform::Argb color = pen.color;
  if (width < 1) {
    // Without antialiasing a pen is never thinner than one pixel. With it, a thinner pen covers
    // each pixel of its one-pixel path in part: drawn as that pixel row with the colour's
    // alpha scaled by the width, as not every GDI+ gives fractional strokes their coverage.
    if (antialias_) {
      const auto alpha = static_cast<uint32_t>(std::lround(static_cast<double>(color >> 24) * width));
      color = (color & 0xFFFFFFu) | (std::min<uint32_t>(alpha, 255) << 24);
    }
    width = 1;
  }
  Gdiplus::GpPen* made = nullptr;
  if (gdip::GdipCreatePen1(color, width, Gdiplus::UnitPixel, &made) != gdip::Ok) return nullptr;
  return gdip::Pen(made);
}

gdip::Brush Win32Graphics::MakeBrush(platform::Argb color) const {
  // Returns null when GDI+ fails, and callers then skip the drawing.
  Gdiplus::GpSolidFill* made = nullptr;
  if (gdip::GdipCreateSolidFill(color, &made) != gdip::Ok) return nullptr;
  return gdip::Brush(made);
}

bool Win32Graphics::Finer(float left, float top, float right, float bottom, platform::Argb color,
                          const std::function<void(platform::Graphics&, platform::Argb)>& draw) {
  // Returns true when the shape is handled here (drawn, or nothing to draw), and false when the
  // caller must draw it with GDI+ itself. Without antialiasing it always returns false.
  if (!antialias_) return false;
  if (!Finite({left, top, right, bottom})) return true;
  // Pixels the shape may touch, cut to the surface.
  const int64_t x0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(std::max(left, -1e9f))) - 1);
  const int64_t y0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(std::max(top, -1e9f))) - 1);
  const int64_t x1 =
      std::min<int64_t>(dib_->width, static_cast<int64_t>(std::ceil(std::min(right, 1e9f))) + 2);
  const int64_t y1 =
      std::min<int64_t>(dib_->height, static_cast<int64_t>(std::ceil(std::min(bottom, 1e9f))) + 2);
  if (x0 >= x1 || y0 >= y1) return true;
  const auto bw = static_cast<int32_t>(x1 - x0), bh = static_cast<int32_t>(y1 - y0);
  // Eight times finer, four for larger shapes; a shape larger still keeps GDI+'s own antialiasing.
  const int64_t area = int64_t{bw} * bh;
  // Example: a 100×100 box has area 10,000, and 640,000 ≤ 4,194,304 gives 8. A 300×300 box has
  // area 90,000: 5,760,000 is too many, but 1,440,000 fits, giving 4. A 600×600 box gives 0, and
  // GDI+ draws it.
  const int32_t fine_scale = area * 64 <= kMaxFinePixels ? 8 : area * 16 <= kMaxFinePixels ? 4 : 0;
  if (fine_scale == 0) return false;
  // A white fine surface. The callback repeats the caller's shape on the mapped graphics in opaque
  // black, and the inner scope destroys the fine graphics, flushing it, before its pixels are
  // read.
  Win32Surface fine(surface_.canvas(), bw * fine_scale, bh * fine_scale, 0xFFFFFF);
  {
    Win32Graphics g(fine);
    MappedGraphics mapped(g, {bw, bh},
                          {static_cast<float>(-x0 * fine_scale), static_cast<float>(-y0 * fine_scale),
                           static_cast<float>(bw * fine_scale), static_cast<float>(bh * fine_scale)});
    draw(mapped, 0xFF000000);
  }
  // Flushes GDI+ and then GDI, so that direct reads and writes of the DIB see all earlier drawing
  // in order.
  gdip::GdipFlush(g_.get(), Gdiplus::FlushIntentionSync);
  GdiFlush();
  const uint32_t alpha = color >> 24;
  for (int32_t j = 0; j < bh; ++j) {
    uint32_t* row = dib_->bits + static_cast<size_t>(y0 + j) * static_cast<size_t>(dib_->width);
    for (int32_t i = 0; i < bw; ++i) {
      // Coverage: how dark the fine pixels under this one are, black being covered.
      uint32_t covered = 0;
      for (int32_t v = 0; v < fine_scale; ++v) {
        const uint32_t* samples =
            fine.bits() + static_cast<size_t>(j * fine_scale + v) * static_cast<size_t>(bw * fine_scale);
        // Only the low byte of each white or black fine sample is read: 255 minus it is that
        // sample's coverage.
        for (int32_t u = 0; u < fine_scale; ++u) covered += 255 - (samples[i * fine_scale + u] & 0xFF);
      }
      // Average coverage times the colour's alpha, rounded. Example at scale 8: 32 of 64 samples
      // black gives covered = 8160, and with alpha 255, (8160·255 + 8160) / 16320 = 128. Pixels
      // with zero weight are left untouched.
      const uint32_t a =
          (covered * alpha + 255 * fine_scale * fine_scale / 2) / (255 * fine_scale * fine_scale);
      if (a == 0) continue;
      // Blend takes the existing pixel, the colour, and the weight a.
      row[x0 + i] = Blend(row[x0 + i], color, a);
    }
  }
  return true;
}

void Win32Graphics::Clear(platform::Argb color) { gdip::GdipGraphicsClear(g_.get(), color); }

void Win32Graphics::DrawLine(const platform::Pen& pen, float x1, float y1, float x2, float y2) {
  // The box is the segment's extent grown by the pen's reach on every side. The callback redraws
  // the line with the colour Finer gives and the original width.
  if (!Finite({x1, y1, x2, y2})) return;
  const float w = PenReach(pen);
  if (Finer(std::min(x1, x2) - w, std::min(y1, y2) - w, std::max(x1, x2) + w, std::max(y1, y2) + w, pen.color,
            [&](platform::Graphics& g, platform::Argb c) {
              g.DrawLine({c, pen.width}, x1, y1, x2, y2);
            }))
    return;
  if (auto p = MakePen(pen)) gdip::GdipDrawLine(g_.get(), p.get(), x1, y1, x2, y2);
}

void Win32Graphics::DrawPolygon(const platform::Pen& pen, const std::vector<PointF>& points) {
  // A single point or none draws nothing.
  if (points.size() < 2 || !FinitePoints(points)) return;
  const RectF area = BoundsOf(points, PenReach(pen));
  if (Finer(area.x, area.y, area.width, area.height, pen.color, [&](platform::Graphics& g, platform::Argb c) {
        g.DrawPolygon({c, pen.width}, points);
      }))
    return;
  const auto native = Native(points);
  if (auto p = MakePen(pen))
    gdip::GdipDrawPolygon(g_.get(), p.get(), native.data(), static_cast<INT>(native.size()));
}

void Win32Graphics::FillPolygon(const platform::SolidBrush& brush, const std::vector<PointF>& points) {
  // Fewer than three points cannot enclose an area, so nothing is drawn. Fills have no stroke, so
  // the box grows by only one pixel. The fill uses the alternate (even-odd) rule.
  if (points.size() < 3 || !FinitePoints(points)) return;
  const RectF area = BoundsOf(points, 1);
  if (Finer(area.x, area.y, area.width, area.height, brush.color,
            [&](platform::Graphics& g, platform::Argb c) { g.FillPolygon({c}, points); }))
    return;
  const auto native = Native(points);
  if (auto b = MakeBrush(brush.color))
    gdip::GdipFillPolygon(g_.get(), b.get(), native.data(), static_cast<INT>(native.size()),
                          Gdiplus::FillModeAlternate);
}

void Win32Graphics::DrawRectangle(const platform::Pen& pen, const RectF& r) {
  // Zero width or height is allowed for an outline, which then strokes a line, but fills and
  // ellipses need both to be positive.
  if (!Finite({r.x, r.y, r.width, r.height}) || r.width < 0 || r.height < 0) return;
  const float w = PenReach(pen);
  if (Finer(r.x - w, r.y - w, r.x + r.width + w, r.y + r.height + w, pen.color,
            [&](platform::Graphics& g, platform::Argb c) {
              g.DrawRectangle({c, pen.width}, r);
            }))
    return;
  if (auto p = MakePen(pen)) gdip::GdipDrawRectangle(g_.get(), p.get(), r.x, r.y, r.width, r.height);
}

void Win32Graphics::FillRectangle(const platform::SolidBrush& brush, const RectF& r) {
  if (!Finite({r.x, r.y, r.width, r.height}) || r.width <= 0 || r.height <= 0) return;
  if (Finer(r.x - 1, r.y - 1, r.x + r.width + 1, r.y + r.height + 1, brush.color,
            [&](platform::Graphics& g, platform::Argb c) { g.FillRectangle({c}, r); }))
    return;
  if (auto b = MakeBrush(brush.color))
    gdip::GdipFillRectangle(g_.get(), b.get(), r.x, r.y, r.width, r.height);
}

void Win32Graphics::DrawEllipse(const platform::Pen& pen, const RectF& r) {
  if (!Finite({r.x, r.y, r.width, r.height}) || r.width <= 0 || r.height <= 0) return;
  const float w = PenReach(pen);
  if (Finer(r.x - w, r.y - w, r.x + r.width + w, r.y + r.height + w, pen.color,
            [&](platform::Graphics& g, platform::Argb c) {
              g.DrawEllipse({c, pen.width}, r);
            }))
    return;
  if (auto p = MakePen(pen)) gdip::GdipDrawEllipse(g_.get(), p.get(), r.x, r.y, r.width, r.height);
}

void Win32Graphics::FillEllipse(const platform::SolidBrush& brush, const RectF& r) {
  if (!Finite({r.x, r.y, r.width, r.height}) || r.width <= 0 || r.height <= 0) return;
  if (Finer(r.x - 1, r.y - 1, r.x + r.width + 1, r.y + r.height + 1, brush.color,
            [&](platform::Graphics& g, platform::Argb c) { g.FillEllipse({c}, r); }))
    return;
  if (auto b = MakeBrush(brush.color)) gdip::GdipFillEllipse(g_.get(), b.get(), r.x, r.y, r.width, r.height);
}

void Win32Graphics::DrawArc(const platform::Pen& pen, const RectF& r, float start, float sweep) {
  if (!Finite({r.x, r.y, r.width, r.height, start, sweep}) || r.width <= 0 || r.height <= 0) return;
  // A sweep of 360 degrees or more, either way round, is drawn as the whole ellipse.
  if (std::fabs(sweep) >= 360) return DrawEllipse(pen, r);
  const float w = PenReach(pen);
  if (Finer(r.x - w, r.y - w, r.x + r.width + w, r.y + r.height + w, pen.color,
            [&](platform::Graphics& g, platform::Argb c) {
              g.DrawArc({c, pen.width}, r, start, sweep);
            }))
    return;
  if (auto p = MakePen(pen)) gdip::GdipDrawArc(g_.get(), p.get(), r.x, r.y, r.width, r.height, start, sweep);
}

void Win32Graphics::DrawString(std::u16string_view text, const platform::Font& font, const RectF& layout,
                               const platform::StringFormat& format, const platform::SolidBrush& brush) {
  // Empty text or a non-finite layout draws nothing. A layout with no positive width or height is
  // only an origin: no alignment within a box and no clipping.
  if (!Finite({layout.x, layout.y, layout.width, layout.height}) || text.empty()) return;
  const bool sized = layout.width > 0 && layout.height > 0;
  // (A graphics outlived by a Resize draws on its own image, which only GDI+ reaches.)
  if ((brush.color >> 24) == 0xFF && surface_.dib() == dib_) {
    // Opaque text is laid out as the surface lays its text out and drawn by GDI, so labels are as
    // wide as they are measured and as on the other platform; the single-bit hint draws it
    // without antialiasing.
    const Win32Fonts::Line line = surface_.canvas().fonts().Layout(text, font);
    // Places a run of a given size in the room from origin. Example: center with origin 10, room
    // 100 and size 40 gives 40; far gives 70.
    auto place = [](platform::StringAlignment a, double origin, double room, double size) {
      if (a == platform::StringAlignment::kCenter) return origin + (room - size) / 2;
      if (a == platform::StringAlignment::kFar) return origin + room - size;
      return origin;
    };
    // Text cells start at a pixel's edge: the corner of the pixel whose centre the origin is.
    const double x = sized ? place(format.align, layout.x, layout.width, line.width) : layout.x;
    const double y = sized ? place(format.line_align, layout.y, layout.height, line.height) : layout.y;
    // Rounds half to even after clamping to ±1e12, so that the integer cast cannot overflow.
    const auto whole = [](double v) {
      return static_cast<int64_t>(RoundHalfEven(std::clamp(v, -1e12, 1e12)));
    };
    // The clip box in left, top, right and bottom form, each clamped into the int32 range.
    const RectI box{
        static_cast<int32_t>(std::clamp<int64_t>(whole(layout.x), INT32_MIN, INT32_MAX)),
        static_cast<int32_t>(std::clamp<int64_t>(whole(layout.y), INT32_MIN, INT32_MAX)),
        static_cast<int32_t>(std::clamp<int64_t>(whole(layout.x + layout.width), INT32_MIN, INT32_MAX)),
        static_cast<int32_t>(std::clamp<int64_t>(whole(layout.y + layout.height), INT32_MIN, INT32_MAX))};
    // GDI+ must be flushed before GDI or the surface writes the DIB, or earlier shapes could land
    // over the text.
    gdip::GdipFlush(g_.get(), Gdiplus::FlushIntentionSync);
    const Win32Fonts& fonts = surface_.canvas().fonts();
    // The outline-painting path is used for any hint other than single-bit, at em sizes up to
    // kMaxPaintedSize (512 pixels). Larger sizes, and single-bit text, fall to ShowLine.
    if (hint_ != platform::TextRenderingHint::kSingleBitPerPixelGridFit &&
        fonts.PixelSize(font) <= Win32Fonts::kMaxPaintedSize) {
      // Antialiased text is painted from its outlines at the exact size, as the other platform
      // paints it: GDI would hint the glyphs at a whole-pixel size, and a label's ink (which
      // sets the size of the picture a drawing is sent to Word as) would cover other pixels.
      GdiFlush();
      surface_.PaintGlyphs(fonts.Paint(text, font), x, y, sized ? &box : nullptr, brush.color);
      return;
    }
    // The origin is rounded to whole pixels here. The last argument turns antialiasing off only
    // for the single-bit hint.
    surface_.ShowLine(whole(x), whole(y), text, font, platform::ColorRefOf(brush.color),
                      sized ? &box : nullptr, -1,
                      hint_ != platform::TextRenderingHint::kSingleBitPerPixelGridFit);
    GdiFlush();
    return;
  }
  // Font, format or brush failing to be created means no text is drawn.
  auto f = surface_.canvas().fonts().Plus(font);
  auto fmt = MakeStringFormat(format, sized);
  auto b = MakeBrush(brush.color);
  if (!f || !fmt || !b) return;
  const std::wstring wide = Wide(text);
  // An unsized layout becomes a zero-size box, which GDI+ treats as a point with no layout limit,
  // and the format built with clip false does not clip either.
  const Gdiplus::RectF box(layout.x, layout.y, sized ? layout.width : 0, sized ? layout.height : 0);
  gdip::GdipDrawString(g_.get(), wide.c_str(), static_cast<INT>(wide.size()), f.get(), &box, fmt.get(),
                       b.get());
}

RectI Win32Graphics::MeasureInkBounds(std::u16string_view text, const platform::Font& font, PointF origin) {
  // Measured by Win32Fonts, with the same layout as the GDI text path rather than GDI+.
  return surface_.canvas().fonts().InkBounds(text, font, origin);
}

RectI Win32Graphics::MeasureArcBounds(const RectF& r, float start, float sweep) {
  // Invalid input returns an empty RectI.
  if (!Finite({r.x, r.y, r.width, r.height, start, sweep}) || r.width <= 0 || r.height <= 0) return {};
  // The bounds of the curve itself: a path's bounds in GDI+ may be those of the Bézier points
  // that draw it, which stand outside the curve. The arc runs between the parameters of its end
  // points' polar angles; where it passes an axis it reaches the box.
  constexpr double kPi = 3.14159265358979323846;
  const double rx = r.width / 2.0, ry = r.height / 2.0, cx = r.x + rx, cy = r.y + ry;
  // Turns a polar angle into the ellipse's parametric angle. Example: rx = 2, ry = 1 at 45° gives
  // atan2(2, 1) ≈ 63.4°.
  const auto parameter = [rx, ry](double theta) {
    return std::atan2(rx * std::sin(theta), ry * std::cos(theta));
  };
  double t0 = 0, t1 = 2 * kPi;
  // The span is oriented with the sweep and kept within one turn. Example: a circle with start 350
  // and sweep 20 gives t0 = -10° and t1 = 0°, so the loop below adds the axis point at 0°.
  if (std::fabs(sweep) < 360) {
    t0 = parameter(start * kPi / 180);
    t1 = parameter((static_cast<double>(start) + sweep) * kPi / 180);
    if (sweep >= 0) {
      while (t1 < t0) t1 += 2 * kPi;
      if (t1 - t0 > 2 * kPi) t1 -= 2 * kPi;
    } else {
      while (t1 > t0) t1 -= 2 * kPi;
      if (t0 - t1 > 2 * kPi) t1 += 2 * kPi;
    }
  }
  const double lo = std::min(t0, t1), hi = std::max(t0, t1);
  // Points in 1/256 pixels, as path coordinates are kept.
  const auto fixed = [](double v) { return std::round(v * 256) / 256; };
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  const auto add = [&](double t) {
    const double x = fixed(cx + rx * std::cos(t)), y = fixed(cy + ry * std::sin(t));
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
    bottom = std::max(bottom, y);
  };
  add(t0);
  add(t1);
  // Extremes of x and y occur only at multiples of π/2 inside the span, so these and the two ends
  // bound the whole curve.
  for (double axis = std::ceil(lo / (kPi / 2)) * (kPi / 2); axis <= hi; axis += kPi / 2) add(axis);
  // Pixels whose centres (whole coordinates) the closed arc's box holds.
  const auto up = [](double v) { return static_cast<int32_t>(std::clamp(std::ceil(v), -1e9, 1e9)); };
  RectI result{up(left), up(top), up(right), up(bottom)};
  // Keeps the width and height from going negative when both edges round alike.
  result.right = std::max(result.right, result.left);
  result.bottom = std::max(result.bottom, result.top);
  return result;
}

void Win32Graphics::DrawImage(const platform::Picture& picture, const RectF& dest) {
  using platform::PictureKind;
  // A non-finite or empty destination draws nothing, as does an empty image.
  if (!Finite({dest.x, dest.y, dest.width, dest.height}) || dest.width <= 0 || dest.height <= 0) return;
  if (picture.kind() == PictureKind::kBitmap || picture.kind() == PictureKind::kIcon) {
    const platform::Image& image = picture.pixels();
    if (image.IsEmpty()) return;
    Gdiplus::GpBitmap* made = nullptr;
    // GDI+ reads the picture's pixels in place as 32-bit ARGB; on failure nothing is drawn.
    if (gdip::GdipCreateBitmapFromScan0(
            image.width, image.height, image.width * 4, PixelFormat32bppARGB,
            reinterpret_cast<BYTE*>(const_cast<platform::Argb*>(image.pixels.data())), &made) != gdip::Ok)
      return;
    gdip::Bitmap bitmap(made);
    Gdiplus::GpImageAttributes* attributes = nullptr;
    gdip::GdipCreateImageAttributes(&attributes);
    gdip::Attributes owned(attributes);
    // Edge pixels are smoothed against themselves, not against nothing.
    if (attributes) gdip::GdipSetImageAttributesWrapMode(attributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
    Gdiplus::GraphicsState state = 0;
    // The saved state is restored after drawing, so the half-pixel offset and bilinear
    // interpolation apply only to this picture.
    gdip::GdipSaveGraphics(g_.get(), &state);
    // Pictures cover whole pixels from the destination's corner: coordinates on pixel edges.
    gdip::GdipSetPixelOffsetMode(g_.get(), Gdiplus::PixelOffsetModeHalf);
    gdip::GdipSetInterpolationMode(g_.get(), Gdiplus::InterpolationModeHighQualityBilinear);
    gdip::GdipDrawImageRectRect(g_.get(), made, dest.x, dest.y, dest.width, dest.height, 0, 0,
                                static_cast<Gdiplus::REAL>(image.width),
                                static_cast<Gdiplus::REAL>(image.height), Gdiplus::UnitPixel, attributes,
                                nullptr, nullptr);
    gdip::GdipRestoreGraphics(g_.get(), state);
  } else if (const auto* content = dynamic_cast<const Win32Metafile*>(picture.metafile().get())) {
    content->PlayOn(*this, dest);
  }
}

}  // namespace tarnwick::win32

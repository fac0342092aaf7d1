/*
 * Draws shapes, text and pictures on a cairo target for the simulated canvas. The constructor
 * shifts user space by half a pixel so that whole coordinates are pixel centres, and starts with
 * antialiasing off. Each drawing call builds a fresh path and ends in `Stroke` or `Fill`, which
 * take the width and colour from the pen or brush. Fills, text and pictures move back by half a
 * pixel where they must cover whole pixels from an edge. Non-finite coordinates and empty boxes
 * make a call draw nothing, and the destructor flushes the target so that the surface sees the
 * drawing.
 */
#include "platform/sim/canvas/SimGraphics.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/canvas/SimFonts.h"
#include "platform/sim/canvas/SimMetafile.h"
#include "platform/sim/canvas/SimSurface.h"

namespace tarnwick::sim {

using platform::Argb;
using platform::PointF;
using platform::RectF;
using platform::RectI;

namespace {

constexpr double kPi = 3.14159265358979323846;

// `Argb` is 0xAARRGGBB: alpha is bits 24–31, red 16–23, green 8–15 and blue the low byte, each
// scaled to 0..1 for cairo.
void SetArgb(cairo_t* cr, Argb c) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                        ((c >> 24) & 0xFF) / 255.0);
}

// Callers return early on any NaN or infinity, so cairo never receives one from them.
bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The parameter of the point of the ellipse whose polar angle (radians) is theta.
double EllipseParameter(double theta, double rx, double ry) {
  // For a circle, `rx == ry` and the parameter equals the angle. For rx 2 and ry 1 at 45°, it is
  // atan2(2 · 0.707, 0.707) ≈ 63.4°, because scaling the unit circle stretches x.
  return std::atan2(rx * std::sin(theta), ry * std::cos(theta));
}

// Adds the arc (or the whole ellipse) to the current path in user space.
bool ArcPath(cairo_t* cr, const RectF& box, double start, double sweep) {
  // Only a finite box of positive width and height gives a path.
  if (!Finite({box.x, box.y, box.width, box.height, start, sweep}) || box.width <= 0 || box.height <= 0)
    return false;
  const double rx = box.width / 2.0, ry = box.height / 2.0;
  // The arc is built on a unit circle scaled to the ellipse. Cairo stores path points in device
  // space, so the restore keeps the shape, and the pen width later applies unscaled.
  cairo_save(cr);
  cairo_translate(cr, box.x + rx, box.y + ry);
  cairo_scale(cr, rx, ry);
  // A sweep of a full turn or more, in either direction, gives the whole closed ellipse.
  if (std::fabs(sweep) >= 360) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
  } else {
    const double a0 = start * kPi / 180, a1 = (start + sweep) * kPi / 180;
    const double t0 = EllipseParameter(a0, rx, ry);
    double t1 = EllipseParameter(a1, rx, ry);
    // Polar and parametric angles stay in the same quadrant, so one turn at most separates them.
    if (sweep >= 0) {
      while (t1 < t0) t1 += 2 * kPi;
      if (t1 - t0 > 2 * kPi) t1 -= 2 * kPi;
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, t0, t1);
    } else {
      while (t1 > t0) t1 -= 2 * kPi;
      if (t0 - t1 > 2 * kPi) t1 += 2 * kPi;
      cairo_new_sub_path(cr);
      // `cairo_arc_negative` runs towards decreasing angles, matching a negative sweep;
      // `cairo_arc` above runs the other way.
      cairo_arc_negative(cr, 0, 0, 1, t0, t1);
    }
  }
  cairo_restore(cr);
  return true;
}

// Converts the image to cairo's premultiplied ARGB32. Each colour channel is scaled by alpha with
// rounding: red 200 at alpha 128 becomes (200 · 128 + 127) / 255 = 100.
cairo_surface_t* ImageSurface(const platform::Image& image) {
  cairo_surface_t* s = NewImageSurface(CAIRO_FORMAT_ARGB32, image.width, image.height);
  // Cairo needs a flush before its pixel data is written directly, and `mark_dirty` afterwards.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int32_t y = 0; y < image.height; ++y) {
    // Rows lie `stride` bytes apart, which can be more than width · 4.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int32_t x = 0; x < image.width; ++x) {
      const Argb px = image.At(x, y);
      const uint32_t a = px >> 24;
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre((px >> 16) & 0xFF) << 16) | (pre((px >> 8) & 0xFF) << 8) | pre(px & 0xFF);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

// Draws on the surface's cairo surface with the fonts of the surface's canvas.
SimGraphics::SimGraphics(SimSurface& surface) : SimGraphics(surface.cairo(), surface.canvas().fonts(), 96) {}

SimGraphics::SimGraphics(cairo_surface_t* target, const SimFonts& fonts, int /*dpi*/) : fonts_(fonts) {
  cr_ = cairo_create(target);
  // The half-pixel shift makes whole coordinates pixel centres, so a one-pixel line at y = 3
  // covers exactly row 3 without antialiasing.
  cairo_translate(cr_, 0.5, 0.5);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  // Even-odd filling leaves unfilled any area that a self-crossing polygon encloses an even number
  // of times.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
}

SimGraphics::~SimGraphics() {
  // The flush makes later pixel reads of the target see everything drawn through this context.
  cairo_surface_flush(cairo_get_target(cr_));
  cairo_destroy(cr_);
}

void SimGraphics::SetSmoothingMode(platform::SmoothingMode mode) {
  // `Stroke` reads `antialias_` to decide the minimum pen width.
  antialias_ = mode == platform::SmoothingMode::kAntiAlias;
  cairo_set_antialias(cr_, antialias_ ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
}

void SimGraphics::Stroke(const platform::Pen& pen) {
  // A negative width is taken as positive, and a non-finite width as 1.
  double width = std::isfinite(pen.width) ? std::fabs(pen.width) : 1.0;
  // Without antialiasing a pen is never thinner than one pixel, as GDI+ draws it.
  if (!antialias_ && width < 1) width = 1;
  cairo_set_line_width(cr_, width);
  SetArgb(cr_, pen.color);
  cairo_stroke(cr_);
}

void SimGraphics::Fill(Argb color) {
  SetArgb(cr_, color);
  cairo_fill(cr_);
}

void SimGraphics::Clear(Argb color) {
  cairo_save(cr_);
  // `SOURCE` replaces pixels, alpha included, instead of blending over them; the save and restore
  // put the operator back.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  SetArgb(cr_, color);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void SimGraphics::DrawLine(const platform::Pen& pen, float x1, float y1, float x2, float y2) {
  if (!Finite({x1, y1, x2, y2})) return;
  cairo_new_path(cr_);
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  Stroke(pen);
}

// A non-finite point clears the half-built path and reports failure, so the caller draws nothing.
// The first `line_to`, made with no current point, acts as a move.
bool SimGraphics::PolygonPath(const std::vector<PointF>& points) {
  cairo_new_path(cr_);
  for (const PointF& p : points) {
    if (!Finite({p.x, p.y})) {
      cairo_new_path(cr_);
      return false;
    }
    cairo_line_to(cr_, p.x, p.y);
  }
  cairo_close_path(cr_);
  return true;
}

void SimGraphics::DrawPolygon(const platform::Pen& pen, const std::vector<PointF>& points) {
  // Two points stroke as a closed line there and back; filling needs at least three.
  if (points.size() >= 2 && PolygonPath(points)) Stroke(pen);
}

void SimGraphics::FillPolygon(const platform::SolidBrush& brush, const std::vector<PointF>& points) {
  if (points.size() >= 3 && PolygonPath(points)) Fill(brush.color);
}

void SimGraphics::DrawRectangle(const platform::Pen& pen, const RectF& r) {
  // A rectangle of zero width or height still strokes as a line; only negative sizes draw nothing.
  if (!Finite({r.x, r.y, r.width, r.height}) || r.width < 0 || r.height < 0) return;
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
  Stroke(pen);
}

void SimGraphics::FillRectangle(const platform::SolidBrush& brush, const RectF& r) {
  // Unlike `DrawRectangle`, a fill of zero width or height draws nothing.
  if (!Finite({r.x, r.y, r.width, r.height}) || r.width <= 0 || r.height <= 0) return;
  cairo_new_path(cr_);
  // A filled area covers the pixels whose centres it holds, so it starts half a pixel earlier
  // than the pixel-centre coordinates say (FillRectangle(0, 0, 2, 2) fills four pixels).
  cairo_rectangle(cr_, r.x - 0.5, r.y - 0.5, r.width, r.height);
  Fill(brush.color);
}

void SimGraphics::DrawEllipse(const platform::Pen& pen, const RectF& box) {
  cairo_new_path(cr_);
  if (ArcPath(cr_, box, 0, 360)) Stroke(pen);
}

void SimGraphics::FillEllipse(const platform::SolidBrush& brush, const RectF& box) {
  cairo_new_path(cr_);
  if (ArcPath(cr_, box, 0, 360)) Fill(brush.color);
}

void SimGraphics::DrawArc(const platform::Pen& pen, const RectF& box, float start_angle, float sweep_angle) {
  cairo_new_path(cr_);
  if (ArcPath(cr_, box, start_angle, sweep_angle)) Stroke(pen);
}

void SimGraphics::DrawString(std::u16string_view text, const platform::Font& font, const RectF& layout_box,
                             const platform::StringFormat& format, const platform::SolidBrush& brush) {
  if (!Finite({layout_box.x, layout_box.y, layout_box.width, layout_box.height})) return;
  // The single-bit grid-fit hint selects the layout without antialiasing.
  const bool mono = hint_ == platform::TextRenderingHint::kSingleBitPerPixelGridFit;
  PangoLayout* layout = fonts_.MakeLayout(text, font, -1, !mono);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double lw = static_cast<double>(logical.width) / PANGO_SCALE;
  const double lh = static_cast<double>(logical.height) / PANGO_SCALE;
  // Near, or any other value, keeps the origin; centre splits the spare room, so 40 px of text in
  // a 100 px box at x 10 starts at 40.
  auto place = [](platform::StringAlignment a, double origin, double room, double size) {
    if (a == platform::StringAlignment::kCenter) return origin + (room - size) / 2;
    if (a == platform::StringAlignment::kFar) return origin + room - size;
    return origin;
  };
  cairo_save(cr_);
  // A box of positive size both clips the text and aligns it; otherwise its corner is just where
  // the unclipped text starts.
  if (layout_box.width > 0 && layout_box.height > 0) {
    cairo_rectangle(cr_, layout_box.x - 0.5, layout_box.y - 0.5, layout_box.width, layout_box.height);
    cairo_clip(cr_);
  }
  const bool sized = layout_box.width > 0 && layout_box.height > 0;
  const double x = sized ? place(format.align, layout_box.x, layout_box.width, lw) : layout_box.x;
  const double y = sized ? place(format.line_align, layout_box.y, layout_box.height, lh) : layout_box.y;
  // Text cells start at a pixel's edge, not its centre.
  cairo_move_to(cr_, x - 0.5, y - 0.5);
  SetArgb(cr_, brush.color);
  pango_cairo_show_layout(cr_, layout);
  cairo_restore(cr_);
  // Releases the reference `MakeLayout` handed out; the cache keeps its own.
  g_object_unref(layout);
}

RectI SimGraphics::MeasureInkBounds(std::u16string_view text, const platform::Font& font, PointF origin) {
  return fonts_.InkBounds(text, font, origin);
}

// Closing the arc adds the chord between its ends, and the extents of that closed path give the
// box.
RectI SimGraphics::MeasureArcBounds(const RectF& box, float start_angle, float sweep_angle) {
  cairo_save(cr_);
  cairo_new_path(cr_);
  RectI result;
  if (ArcPath(cr_, box, start_angle, sweep_angle)) {
    cairo_close_path(cr_);
    double x1, y1, x2, y2;
    cairo_path_extents(cr_, &x1, &y1, &x2, &y2);
    // Pixels whose centres (whole coordinates) the closed arc's box holds.
    result = {static_cast<int32_t>(std::ceil(x1)), static_cast<int32_t>(std::ceil(y1)),
              static_cast<int32_t>(std::ceil(x2)), static_cast<int32_t>(std::ceil(y2))};
    // These clamps keep `right` from falling left of `left` and `bottom` from falling above `top`.
    result.right = std::max(result.right, result.left);
    result.bottom = std::max(result.bottom, result.top);
  }
  // Clearing the path and restoring the state leave nothing behind for the next drawing call.
  cairo_new_path(cr_);
  cairo_restore(cr_);
  return result;
}

void SimGraphics::DrawImage(const platform::Picture& picture, const RectF& dest) {
  using platform::PictureKind;
  if (!Finite({dest.x, dest.y, dest.width, dest.height}) || dest.width <= 0 || dest.height <= 0) return;
  const bool bitmap = picture.kind() == PictureKind::kBitmap || picture.kind() == PictureKind::kIcon;
  // Made before the state is saved: a picture with no room to be drawn leaves the state whole.
  cairo_surface_t* source = bitmap && !picture.pixels().IsEmpty() ? ImageSurface(picture.pixels()) : nullptr;
  cairo_save(cr_);
  // Pictures cover whole pixels from the destination's corner: back to pixel edges.
  cairo_translate(cr_, -0.5, -0.5);
  if (bitmap) {
    const platform::Image& image = picture.pixels();
    if (source) {
      cairo_translate(cr_, dest.x, dest.y);
      // The scale maps the image's pixel grid onto `dest`: a 10 px wide image in a 25 px wide box
      // scales x by 2.5.
      cairo_scale(cr_, dest.width / image.width, dest.height / image.height);
      cairo_set_source_surface(cr_, source, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
      // `PAD` repeats the edge pixels beyond the image, so filtering at the borders does not blend
      // in transparency.
      cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
      cairo_rectangle(cr_, 0, 0, image.width, image.height);
      cairo_fill(cr_);
      cairo_surface_destroy(source);
    }
  } else if (const auto* content = dynamic_cast<const SimMetafile*>(picture.metafile().get())) {
    content->PlayOn(cr_, dest);
  }
  cairo_restore(cr_);
}

}  // namespace tarnwick::sim

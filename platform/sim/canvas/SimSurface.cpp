/*
 * Keeps an RGB24 Cairo image surface and implements the GDI-style Surface operations on it, mostly
 * by writing 32-bit pixels directly through Row. Every direct access is bracketed: Begin flushes
 * Cairo's pending drawing before pixels are read or written, and End marks the surface dirty after
 * writes so Cairo sees them. Text, metafile replay and the GDI+ graphics draw through Cairo
 * contexts made on the same surface instead. Clipping is done against width_ and height_ in 64-bit
 * arithmetic, so coordinates near the int32 limits cannot overflow.
 */
#include "platform/sim/canvas/SimSurface.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/SurfaceRules.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/canvas/SimGraphics.h"
#include "platform/sim/canvas/SimMetafile.h"

namespace tarnwick::sim {

using platform::Argb;
using platform::ColorRef;
using platform::Image;
using platform::RectI;

namespace {

// Cairo's RGB24 pixel: 0x00RRGGBB.
uint32_t ToPixel(ColorRef c) {
  return (static_cast<uint32_t>(platform::RedOf(c)) << 16) |
         (static_cast<uint32_t>(platform::GreenOf(c)) << 8) | static_cast<uint32_t>(platform::BlueOf(c));
}
ColorRef FromPixel(uint32_t p) {
  return platform::Rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                       static_cast<int>(p & 0xFF));
}

// Widening to 64 bits before clamping lets callers pass sums such as x + width that would overflow
// int32.
int32_t Clamp(int64_t v, int32_t lo, int32_t hi) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

// The runtime's "Out of memory", which a Windows surface the system refuses throws too.
constexpr int32_t kErrOutOfMemory = 7;

}  // namespace

cairo_surface_t* NewImageSurface(cairo_format_t format, int32_t width, int32_t height) {
  // Cairo reports failure through the returned surface's status rather than a null pointer; the
  // status text is read before that error surface is destroyed.
  cairo_surface_t* s = cairo_image_surface_create(format, width, height);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
  const std::string why = cairo_status_to_string(cairo_surface_status(s));
  cairo_surface_destroy(s);
  throw PlatformError(kErrOutOfMemory, "a drawing surface of " + std::to_string(width) + " by " +
                                           std::to_string(height) + " pixels could not be made: " + why);
}

SimSurface::SimSurface(const SimCanvas& canvas, int32_t width, int32_t height, ColorRef back_color)
    : canvas_(canvas), width_(std::max(1, width)), height_(std::max(1, height)), back_color_(back_color) {
  surface_ = NewImageSurface(CAIRO_FORMAT_RGB24, width_, height_);
  // The new surface is painted with the back colour so it never starts with unset pixels.
  Cls();
}

SimSurface::~SimSurface() { cairo_surface_destroy(surface_); }

uint32_t* SimSurface::Row(int32_t y) const {
  // The stride may exceed width * 4, so rows are located by stride; size_t keeps the offset of a
  // tall surface from overflowing int.
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_) +
                                     static_cast<size_t>(y) *
                                         static_cast<size_t>(cairo_image_surface_get_stride(surface_)));
}

void SimSurface::Begin() const { cairo_surface_flush(surface_); }

void SimSurface::End() { cairo_surface_mark_dirty(surface_); }

void SimSurface::Put(int32_t x, int32_t y, uint32_t rgb) {
  // Out-of-range pixels are dropped silently; callers must bracket calls with Begin and End.
  if (x >= 0 && y >= 0 && x < width_ && y < height_) Row(y)[x] = rgb;
}

void SimSurface::Blend(int32_t x, int32_t y, Argb argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const uint32_t a = argb >> 24;
  if (a == 0) return;
  uint32_t& dst = Row(y)[x];
  // Alpha 0 has already returned, and alpha 255 replaces outright, so only partial alpha pays for
  // the blend.
  if (a == 255) {
    dst = argb & 0xFFFFFF;
    return;
  }
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t s = (argb >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    // Blue, green and red are blended in turn with rounding, and the top byte of the result stays
    // zero: s=255, d=0, a=128 give (32640+127)/255 = 128.
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  dst = out;
}

void SimSurface::Resize(int32_t width, int32_t height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  // A size that cannot be made leaves the surface as it was.
  cairo_surface_t* next = NewImageSurface(CAIRO_FORMAT_RGB24, width, height);
  // The back colour fills the whole new surface, then the old image is painted at the origin, so
  // growing keeps the old pixels top-left over back colour and shrinking crops right and bottom.
  cairo_t* cr = cairo_create(next);
  const uint32_t back = ToPixel(back_color_);
  cairo_set_source_rgb(cr, ((back >> 16) & 0xFF) / 255.0, ((back >> 8) & 0xFF) / 255.0,
                       (back & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_set_source_surface(cr, surface_, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface_);
  surface_ = next;
  width_ = width;
  height_ = height;
}

void SimSurface::Cls() { FillRect({0, 0, width_, height_}, back_color_); }

ColorRef SimSurface::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return platform::kInvalidColor;
  // Const readers still flush, so pixels drawn through Cairo are seen.
  Begin();
  return FromPixel(Row(y)[x]);
}

void SimSurface::SetPixel(int32_t x, int32_t y, ColorRef color) {
  Begin();
  Put(x, y, ToPixel(color));
  End();
}

Image SimSurface::GetImage() const { return GetPixels({0, 0, width_, height_}); }

Image SimSurface::GetPixels(const RectI& rect_in) const {
  const RectI r = rect_in.Normalized();
  // The rectangle is normalised and then cut to the surface: {-5,0,10,4} on an 8-wide surface
  // yields an 8 by 4 image from column 0.
  const int32_t l = Clamp(r.left, 0, width_), t = Clamp(r.top, 0, height_);
  const int32_t rr = Clamp(r.right, 0, width_), b = Clamp(r.bottom, 0, height_);
  Image image(rr - l, b - t);
  if (image.IsEmpty()) return image;
  Begin();
  for (int32_t y = t; y < b; ++y) {
    const uint32_t* src = Row(y) + l;
    Argb* dst = &image.pixels[static_cast<size_t>(y - t) * image.width];
    // The unused top byte of an RGB24 pixel is replaced by full alpha in the returned image.
    for (int32_t x = 0; x < image.width; ++x) dst[x] = 0xFF000000u | src[x];
  }
  return image;
}

void SimSurface::PutPixels(int32_t x, int32_t y, const Image& image) {
  if (image.IsEmpty()) return;
  Begin();
  const int32_t x0 = Clamp(x, 0, width_), y0 = Clamp(y, 0, height_);
  const int32_t x1 = Clamp(int64_t{x} + image.width, 0, width_),
                y1 = Clamp(int64_t{y} + image.height, 0, height_);
  for (int32_t yy = y0; yy < y1; ++yy) {
    uint32_t* dst = Row(yy);
    // Source indexing uses the unclipped x and y, so a block partly off the surface still takes
    // the matching pixels.
    const Argb* src = &image.pixels[static_cast<size_t>(yy - y) * image.width];
    // Alpha is discarded: pixels are written opaque, not blended.
    for (int32_t xx = x0; xx < x1; ++xx) dst[xx] = src[xx - x] & 0xFFFFFF;
  }
  End();
}

void SimSurface::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const platform::Surface& source,
                        int32_t sx, int32_t sy) {
  if (width <= 0 || height <= 0) return;
  // Only the part of the block that lies on the source moves; the rest of the destination
  // keeps its pixels.
  const int64_t cl = std::max<int64_t>(sx, 0), ct = std::max<int64_t>(sy, 0);
  // With sx=-3, width 10 and a 5-wide source, cl=0 and cr=5, and the destination start moves right
  // by 3 to match.
  const int64_t cr = std::min<int64_t>(int64_t{sx} + width, source.Width());
  const int64_t cb = std::min<int64_t>(int64_t{sy} + height, source.Height());
  if (cl >= cr || ct >= cb) return;
  // Between two surfaces of this canvas the rows are copied straight, with no image between.
  if (const auto* src = dynamic_cast<const SimSurface*>(&source); src != nullptr && src != this) {
    const int64_t dx = int64_t{x} + (cl - sx), dy = int64_t{y} + (ct - sy);
    const int64_t x0 = std::max<int64_t>(dx, 0), y0 = std::max<int64_t>(dy, 0);
    const int64_t x1 = std::min<int64_t>(dx + (cr - cl), width_),
                  y1 = std::min<int64_t>(dy + (cb - ct), height_);
    if (x0 >= x1 || y0 >= y1) return;
    src->Begin();
    Begin();
    // Rows are copied whole: every reader of these pixels ignores their unused top byte.
    const auto bytes = static_cast<size_t>(x1 - x0) * sizeof(uint32_t);
    for (int64_t yy = y0; yy < y1; ++yy) {
      // Source row and column are offset by how far the destination was clipped, so the two clips
      // stay aligned.
      const uint32_t* from = src->Row(static_cast<int32_t>(ct + (yy - dy))) + (cl + (x0 - dx));
      std::memcpy(Row(static_cast<int32_t>(yy)) + x0, from, bytes);
    }
    End();
    return;
  }
  const Image block = source.GetPixels({static_cast<int32_t>(cl), static_cast<int32_t>(ct),
                                        static_cast<int32_t>(cr), static_cast<int32_t>(cb)});
  PutPixels(Clamp(int64_t{x} + (cl - sx), INT32_MIN, INT32_MAX),
            Clamp(int64_t{y} + (ct - sy), INT32_MIN, INT32_MAX), block);
}

void SimSurface::StretchBlt(const RectI& dest, const platform::Surface& source, const RectI& src) {
  // The whole source is read once; source coordinates outside it are skipped per pixel below.
  const Image image = source.GetImage();
  const int64_t dw = int64_t{dest.right} - dest.left, dh = int64_t{dest.bottom} - dest.top;
  const int64_t sw = int64_t{src.right} - src.left, sh = int64_t{src.bottom} - src.top;
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  Begin();
  const int64_t adw = std::abs(dw), adh = std::abs(dh);
  // Destination columns and rows start at the lower edge whatever its sign; these limits skip
  // those off the surface before the loops.
  const int64_t x_first = std::max<int64_t>(0, -std::min<int64_t>(dest.left, dest.right));
  const int64_t y_first = std::max<int64_t>(0, -std::min<int64_t>(dest.top, dest.bottom));
  const int64_t x_last = std::min<int64_t>(adw, width_ - std::min<int64_t>(dest.left, dest.right));
  const int64_t y_last = std::min<int64_t>(adh, height_ - std::min<int64_t>(dest.top, dest.bottom));
  // Mirroring: a negative extent on one side only flips that axis.
  const bool flip_x = (dw < 0) != (sw < 0), flip_y = (dh < 0) != (sh < 0);
  const int64_t sl = std::min<int64_t>(src.left, src.right), st = std::min<int64_t>(src.top, src.bottom);
  const int64_t asw = std::abs(sw), ash = std::abs(sh);
  for (int64_t j = y_first; j < y_last; ++j) {
    // Each destination pixel samples the source at its centre: with 2 source rows over 4
    // destination rows, j=0..3 give v=0,0,1,1.
    int64_t v = (2 * j + 1) * ash / (2 * adh);
    // Mirroring reflects the sample index within the source span, which keeps v between 0 and
    // ash-1.
    if (flip_y) v = ash - 1 - v;
    const int64_t syy = st + v;
    if (syy < 0 || syy >= image.height) continue;
    const int32_t dy = static_cast<int32_t>(std::min<int64_t>(dest.top, dest.bottom) + j);
    for (int64_t i = x_first; i < x_last; ++i) {
      int64_t u = (2 * i + 1) * asw / (2 * adw);
      if (flip_x) u = asw - 1 - u;
      const int64_t sxx = sl + u;
      if (sxx < 0 || sxx >= image.width) continue;
      Put(static_cast<int32_t>(std::min<int64_t>(dest.left, dest.right) + i), dy,
          image.At(static_cast<int32_t>(sxx), static_cast<int32_t>(syy)) & 0xFFFFFF);
    }
  }
  End();
}

void SimSurface::FillRect(const RectI& rect, ColorRef color) {
  const int32_t l = Clamp(rect.left, 0, width_), t = Clamp(rect.top, 0, height_);
  const int32_t r = Clamp(rect.right, 0, width_), b = Clamp(rect.bottom, 0, height_);
  Begin();
  const uint32_t p = ToPixel(color);
  // An inverted rectangle fills nothing: right below left gives an empty range through std::max,
  // and bottom above top skips the loop.
  for (int32_t y = t; y < b; ++y) std::fill(Row(y) + l, Row(y) + std::max(l, r), p);
  End();
}

void SimSurface::FrameRect(const RectI& rect, ColorRef color) {
  const RectI r = rect;
  if (r.IsEmpty()) return;
  // Four one-pixel bands along the inside edges; corners are painted twice with the same colour.
  FillRect({r.left, r.top, r.right, r.top + 1}, color);
  FillRect({r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillRect({r.left, r.top, r.left + 1, r.bottom}, color);
  FillRect({r.right - 1, r.top, r.right, r.bottom}, color);
}

void SimSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef color,
                      platform::PenStyle style) {
  {
    int32_t cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    bool keeps_end = false;
    // Endpoints come back cut by CutFarLine; false means nothing of the line is left to draw.
    if (!platform::CutFarLine(width_, height_, cx1, cy1, cx2, cy2, keeps_end)) return;
    if (cx1 != x1 || cy1 != y1 || cx2 != x2 || cy2 != y2 || keeps_end) {
      // The cut line is drawn by the same routine, which then owns the drawing.
      Line(cx1, cy1, cx2, cy2, color, style);
      // The loop below never plots the final point, so an end that has to be kept is set
      // separately.
      if (keeps_end) SetPixel(cx2, cy2, color);
      return;
    }
  }
  Begin();
  const uint32_t p = ToPixel(color);
  int64_t x = x1, y = y1;
  const int64_t dx = std::abs(int64_t{x2} - x1), dy = std::abs(int64_t{y2} - y1);
  const int64_t step_x = x2 > x1 ? 1 : -1, step_y = y2 > y1 ? 1 : -1;
  // Only steps points are plotted, which leaves out the end point: (0,0) to (3,1) plots (0,0),
  // (1,0) and (2,1), but not (3,1).
  const int64_t steps = std::max(dx, dy);
  // The error term starts at half the major extent, positive for x-major lines and negative for
  // y-major ones, so minor steps fall midway along the run.
  int64_t err = (dx > dy ? dx : -dy) / 2;
  for (int64_t i = 0; i < steps; ++i) {
    // Any style other than solid plots every other point of the run, starting with the first.
    if (style == platform::PenStyle::kSolid || i % 2 == 0) {
      if (x >= 0 && y >= 0 && x < width_ && y < height_) Row(static_cast<int32_t>(y))[x] = p;
    }
    const int64_t e = err;
    if (e > -dx) err -= dy, x += step_x;
    if (e < dy) err += dx, y += step_y;
  }
  End();
}

void SimSurface::GradientFillV(const RectI& rect, ColorRef top_color, ColorRef bottom_color) {
  const RectI r = rect.Normalized();
  const int64_t n = int64_t{r.bottom} - r.top;
  if (n <= 0 || r.right <= r.left) return;
  const int32_t y0 = Clamp(r.top, 0, height_), y1 = Clamp(r.bottom, 0, height_);
  const int32_t x0 = Clamp(r.left, 0, width_), x1 = Clamp(r.right, 0, width_);
  Begin();
  for (int32_t y = y0; y < y1; ++y) {
    std::fill(Row(y) + x0, Row(y) + std::max(x0, x1),
              ToPixel(platform::GradientRowColor(top_color, bottom_color, int64_t{y} - r.top, n)));
  }
  End();
}

void SimSurface::DrawEdge(const RectI& rect, int32_t edge, int32_t flags) {
  platform::DrawEdgeBorders(*this, canvas_, rect, edge, flags);
}

void SimSurface::DrawImageNearest(const Image& image, int32_t x, int32_t y, int32_t width, int32_t height,
                                  bool use_alpha) {
  if (image.IsEmpty() || width <= 0 || height <= 0) return;
  Begin();
  const int32_t x0 = Clamp(x, 0, width_), y0 = Clamp(y, 0, height_);
  const int32_t x1 = Clamp(int64_t{x} + width, 0, width_), y1 = Clamp(int64_t{y} + height, 0, height_);
  for (int32_t yy = y0; yy < y1; ++yy) {
    // Same centre sampling as StretchBlt; since 2k+1 < 2*height, sy always stays below
    // image.height.
    const int64_t sy = (2 * (int64_t{yy} - y) + 1) * image.height / (2 * int64_t{height});
    for (int32_t xx = x0; xx < x1; ++xx) {
      const int64_t sx = (2 * (int64_t{xx} - x) + 1) * image.width / (2 * int64_t{width});
      const Argb px = image.At(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
      if (use_alpha) {
        Blend(xx, yy, px);
      } else {
        // Without alpha, the pixel overwrites the surface as opaque.
        Row(yy)[xx] = px & 0xFFFFFF;
      }
    }
  }
  End();
}

void SimSurface::DrawPicture(const platform::Picture& picture, int32_t x, int32_t y, int32_t width,
                             int32_t height) {
  using platform::PictureKind;
  // Bitmaps and icons take their size from their pixels; metafiles take it from PixelSize at the
  // screen resolution.
  const platform::SizeI own = picture.kind() == PictureKind::kBitmap || picture.kind() == PictureKind::kIcon
                                  ? platform::SizeI{picture.pixels().width, picture.pixels().height}
                                  : picture.PixelSize(canvas_.ScreenDpi());
  // -1 asks for the picture's own size; other values stretch it.
  if (width == -1) width = own.cx;
  if (height == -1) height = own.cy;
  switch (picture.kind()) {
    case PictureKind::kBitmap:
    case PictureKind::kIcon:
      DrawImageNearest(picture.pixels(), x, y, width, height, true);
      break;
    case PictureKind::kMetafile:
    case PictureKind::kEnhMetafile: {
      const auto* content = dynamic_cast<const SimMetafile*>(picture.metafile().get());
      // Only metafiles of the simulation can be replayed; any other content draws nothing.
      if (!content || width <= 0 || height <= 0) return;
      cairo_t* cr = cairo_create(surface_);
      // PlayOn works in surface pixel edges, which is what a plain context on this surface gives,
      // without the half-pixel shift that SimGraphics applies.
      content->PlayOn(cr, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                           static_cast<float>(height)});
      cairo_destroy(cr);
      break;
    }
    case PictureKind::kNone:
      break;
  }
}

void SimSurface::DrawBitmapKeyed(const platform::Picture& picture, int32_t x, int32_t y, int32_t width,
                                 int32_t height, int32_t sx, int32_t sy, ColorRef key_color) {
  const Image& image = picture.pixels();
  if (image.IsEmpty() || width <= 0 || height <= 0) return;
  const uint32_t key = ToPixel(key_color);
  Begin();
  // No scaling: the block is copied one to one from (sx, sy), skipping pixels off either image.
  for (int64_t j = 0; j < height; ++j) {
    const int64_t syy = int64_t{sy} + j, dy = int64_t{y} + j;
    if (syy < 0 || syy >= image.height || dy < 0 || dy >= height_) continue;
    for (int64_t i = 0; i < width; ++i) {
      const int64_t sxx = int64_t{sx} + i, dx = int64_t{x} + i;
      if (sxx < 0 || sxx >= image.width || dx < 0 || dx >= width_) continue;
      const uint32_t px = image.At(static_cast<int32_t>(sxx), static_cast<int32_t>(syy)) & 0xFFFFFF;
      // Pixels equal to the key colour after dropping alpha are left as they were, making them
      // transparent.
      if (px != key) Row(static_cast<int32_t>(dy))[dx] = px;
    }
  }
  End();
}

bool SimSurface::DrawGreyedPicture(const platform::Picture& picture, int32_t x, int32_t y, int32_t width,
                                   int32_t height) {
  using platform::PictureKind;
  if (picture.kind() != PictureKind::kBitmap && picture.kind() != PictureKind::kIcon) return false;
  Image grey = picture.pixels();
  const bool icon = picture.kind() == PictureKind::kIcon;
  for (Argb& px : grey.pixels) {
    // Grey is the plain channel average: (30,60,90) becomes 60.
    const uint32_t g = (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3;
    // A bitmap shows opaque whatever its alpha; an icon keeps its mask.
    const uint32_t a = icon ? (px >> 24) : 0xFF;
    px = (a << 24) | (g << 16) | (g << 8) | g;
  }
  if (width == -1) width = grey.width;
  if (height == -1) height = grey.height;
  DrawImageNearest(grey, x, y, width, height, true);
  // True only when something could be drawn; bitmap and icon kinds of other types returned false
  // above.
  return !grey.IsEmpty() && width > 0 && height > 0;
}

platform::SizeI SimSurface::TextExtent(std::u16string_view text, const platform::Font& font) const {
  return canvas_.fonts().Extent(text, font);
}

void SimSurface::TextOut(int32_t x, int32_t y, std::u16string_view text, const platform::Font& font,
                         ColorRef color) {
  PangoLayout* layout = canvas_.fonts().MakeLayout(text, font);
  cairo_t* cr = cairo_create(surface_);
  cairo_set_source_rgb(cr, platform::RedOf(color) / 255.0, platform::GreenOf(color) / 255.0,
                       platform::BlueOf(color) / 255.0);
  // The layout's top-left corner goes at (x, y).
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_destroy(cr);
  g_object_unref(layout);
}

int32_t SimSurface::DrawText(std::u16string_view text, const RectI& rect, const platform::Font& font,
                             ColorRef color, int32_t flags) {
  using namespace platform;
  AccessText shown;
  if (flags & kDtNoPrefix) {
    shown.text = std::u16string(text);
  } else {
    // Without kDtNoPrefix the access-key prefixes are parsed out, and their underline positions
    // are passed to the layout.
    shown = ParseAccessText(text);
  }
  const SizeI extent = canvas_.fonts().Extent(shown.text, font);
  int64_t x = rect.left, y = rect.top;
  if (flags & kDtCenter) {
    // The extent is that of the shown text: a rect 0 to 100 with text 40 wide puts x at 30.
    x = rect.left + (int64_t{rect.right} - rect.left - extent.cx) / 2;
  } else if (flags & kDtRight) {
    x = int64_t{rect.right} - extent.cx;
  }
  // Vertical centring applies only to single-line text; otherwise the text starts at the top.
  if ((flags & kDtVCenter) && (flags & kDtSingleLine))
    y = rect.top + (int64_t{rect.bottom} - rect.top - extent.cy) / 2;

  PangoLayout* layout = canvas_.fonts().MakeLayout(shown.text, font, shown.underline);
  cairo_t* cr = cairo_create(surface_);
  // Text is clipped to the normalised rectangle unless kDtNoClip asks otherwise.
  if (!(flags & kDtNoClip)) {
    const RectI r = rect.Normalized();
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_clip(cr);
  }
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
  cairo_move_to(cr, static_cast<double>(x), static_cast<double>(y));
  pango_cairo_show_layout(cr, layout);
  cairo_destroy(cr);
  g_object_unref(layout);
  // The returned height is the measured text height, whatever clipping cut off.
  return extent.cy;
}

std::unique_ptr<platform::Graphics> SimSurface::CreateGraphics() {
  return std::make_unique<SimGraphics>(*this);
}

}  // namespace tarnwick::sim

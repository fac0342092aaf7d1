/*
 * Keeps a picture in a 32-bit top-down DIB section that is selected into a memory DC. Each drawing
 * call first cuts its coordinates to the surface. Fills, lines, blits and GDI text then go through
 * the DC, while PutPixels and PaintGlyphs write the bits directly. Reads and direct writes call
 * GdiFlush first, so that GDI output still queued lands before the bits are touched. Images become
 * temporary DibOfImage sources for blits, and stretching is worked out here with NearestMap so
 * that GDI only copies one to one. Resize builds a new shared Dib, copies the overlap and selects
 * it into the DC; the old Dib lasts as long as anything else still holds it.
 */
#include "platform/win32/canvas/Win32Surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/error.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/SurfaceRules.h"
#include "platform/win32/WinText.h"
#include "platform/win32/canvas/GdiObjects.h"
#include "platform/win32/canvas/Win32Canvas.h"
#include "platform/win32/canvas/Win32Graphics.h"
#include "platform/win32/canvas/Win32Metafile.h"

namespace tarnwick::win32 {

using platform::Argb;
using platform::ColorRef;
using platform::Image;
using platform::RectI;

namespace {

// The DIB's pixel: 0x00RRGGBB (bytes blue, green, red, unused).
uint32_t ToPixel(ColorRef c) {
  // Red goes to bits 16 to 23 because the DIB keeps blue, green, red in memory order; red 0x12,
  // green 0x34, blue 0x56 gives 0x00123456.
  return (static_cast<uint32_t>(platform::RedOf(c)) << 16) |
         (static_cast<uint32_t>(platform::GreenOf(c)) << 8) | static_cast<uint32_t>(platform::BlueOf(c));
}
// The unused top byte is ignored, so this is the inverse of ToPixel.
ColorRef FromPixel(uint32_t p) {
  return platform::Rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                       static_cast<int>(p & 0xFF));
}
// The platform colour is handed to GDI as a COLORREF with its top byte cleared, so only the low 24
// bits reach GDI.
COLORREF ToColorRef(ColorRef c) { return static_cast<COLORREF>(c & 0xFFFFFF); }

// Takes a 64-bit value so that sums such as x + width, worked out in 64 bits, are clamped before
// they could wrap; the result always fits because lo and hi are 32-bit.
int32_t Clamp(int64_t v, int32_t lo, int32_t hi) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

// The largest surface made: larger requests are refused as GDI would refuse them.
constexpr int64_t kMaxSurfacePixels = int64_t{1} << 26;

// The negative height makes row 0 the first row in memory, so row y starts at y × width. At 32
// bits per pixel with BI_RGB, rows carry no padding.
BITMAPINFO TopDown(int32_t width, int32_t height) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = -height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  return bmi;
}

// For each of n destination pixels, the source index a nearest-pixel stretch of source_n pixels
// over dest_n takes (the source pixel under the destination pixel's centre), mirrored when asked.
std::vector<int64_t> NearestMap(int64_t first, int64_t n, int64_t dest_n, int64_t source_n, bool mirror) {
  // A zero or negative n gives an empty map.
  std::vector<int64_t> map(static_cast<size_t>(std::max<int64_t>(0, n)));
  for (int64_t i = 0; i < n; ++i) {
    // This is floor((d + 0.5) × source_n / dest_n) in integers. Four destination pixels over two
    // source pixels give 1·2/8=0, 3·2/8=0, 5·2/8=1, 7·2/8=1. Because first offsets d, a cut-off
    // part picks the same sources as the whole block would.
    int64_t s = (2 * (first + i) + 1) * source_n / (2 * dest_n);
    // Mirroring counts from the far end; with two source pixels, 0 becomes 1.
    map[static_cast<size_t>(i)] = mirror ? source_n - 1 - s : s;
  }
  return map;
}

}  // namespace

// The colour laid over a pixel with a coverage of a (0 to 255).
uint32_t Blend(uint32_t pixel, platform::Argb color, uint32_t a) {
  // The loop blends blue, green and red at shifts 0, 8 and 16, and leaves the top byte 0. The +127
  // rounds to nearest: c=255, d=0, a=128 gives (32640+127)/255 = 128.
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t c = (color >> shift) & 0xFF, d = (pixel >> shift) & 0xFF;
    out |= ((c * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// The DIB is top-down, 32-bit and the image's size, so image pixel i lands at out[i]. The loop
// writes pixels.size() entries and relies on that equalling width × height.
DibOfImage::DibOfImage(const Image& image, bool premultiply) {
  const BITMAPINFO bmi = TopDown(image.width, image.height);
  void* bits = nullptr;
  bitmap_ = gdi::Dib(bmi, &bits);
  // The bitmap is deleted before the throw because a constructor that throws never runs its
  // destructor.
  dc_ = bitmap_ ? gdi::MemoryDc() : nullptr;
  if (!bitmap_ || !dc_) {
    gdi::Delete(bitmap_);
    throw PlatformError(kErrOutOfMemory, "the system could not make a bitmap for a picture");
  }
  auto* out = static_cast<uint32_t*>(bits);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Argb px = image.pixels[i];
    // For a plain copy the alpha byte is cleared and the colour is kept as it is.
    if (!premultiply) {
      out[i] = px & 0xFFFFFF;
      continue;
    }
    // AlphaBlend with AC_SRC_ALPHA expects premultiplied colour. With a=128, a channel of 200
    // becomes (25600+127)/255 = 100.
    const uint32_t a = px >> 24;
    auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
    out[i] = (a << 24) | (pre((px >> 16) & 0xFF) << 16) | (pre((px >> 8) & 0xFF) << 8) | pre(px & 0xFF);
  }
  // The DC's previous bitmap is kept so the destructor can select it back.
  old_ = SelectObject(dc_, bitmap_);
}

// The DIB is selected out before it is deleted, because GDI does not delete a bitmap that is still
// selected into a DC.
DibOfImage::~DibOfImage() {
  SelectObject(dc_, old_);
  gdi::DeleteDc(dc_);
  gdi::Delete(bitmap_);
}

// Only the bitmap is deleted; bits point into the DIB section and go with it.
Win32Surface::Dib::~Dib() { gdi::Delete(bitmap); }

Win32Surface::Win32Surface(const Win32Canvas& canvas, int32_t width, int32_t height, ColorRef back_color)
    : canvas_(canvas), back_color_(back_color) {
  // Sizes below 1 are raised to 1, so the surface is never empty.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  dib_ = Make(width_, height_);
  // Make runs first so that a refused size throws before any DC exists.
  dc_ = gdi::MemoryDc();
  if (!dc_) throw PlatformError(kErrOutOfMemory, "the system could not make a device context for drawing");
  // The DC's original bitmap is kept for the destructor to restore.
  old_bitmap_ = SelectObject(dc_, dib_->bitmap);
  // The DC's own brush and pen take each call's colour, so no drawing makes a GDI object.
  SelectObject(dc_, GetStockObject(DC_BRUSH));
  SelectObject(dc_, GetStockObject(DC_PEN));
  // Makes ExtTextOutW leave the background behind the glyphs alone instead of filling the text
  // cell.
  SetBkMode(dc_, TRANSPARENT);
}

// Selecting the original bitmap back releases the DIB from the DC, so the Dib can be deleted when
// its last shared owner goes, which may be a graphics after this surface.
Win32Surface::~Win32Surface() {
  SelectObject(dc_, old_bitmap_);
  gdi::DeleteDc(dc_);
}

// The product is taken in 64 bits, so 70000 by 70000 is refused instead of wrapping.
std::shared_ptr<Win32Surface::Dib> Win32Surface::Make(int32_t width, int32_t height) const {
  if (int64_t{width} * height > kMaxSurfacePixels)
    throw PlatformError(kErrOutOfMemory, "a drawing surface of " + std::to_string(width) + " by " +
                                             std::to_string(height) + " pixels is too large");
  const BITMAPINFO bmi = TopDown(width, height);
  auto dib = std::make_shared<Dib>();
  void* data = nullptr;
  dib->bitmap = gdi::Dib(bmi, &data);
  if (!dib->bitmap || !data)
    throw PlatformError(kErrOutOfMemory, "the system could not make a drawing surface");
  dib->bits = static_cast<uint32_t*>(data);
  dib->width = width;
  dib->height = height;
  // The size is multiplied as size_t so large surfaces index correctly.
  std::fill(dib->bits, dib->bits + static_cast<size_t>(width) * static_cast<size_t>(height),
            ToPixel(back_color_));
  return dib;
}

void Win32Surface::Resize(int32_t width, int32_t height) {
  // The surface's contents stay at the top left, and any new area takes the background colour.
  // Because the new Dib is made before anything changes, a throw leaves the surface as it was.
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  std::shared_ptr<Dib> next = Make(width, height);
  // GDI output still queued must reach the old bits before they are copied.
  GdiFlush();
  const int32_t w = std::min(width, width_), h = std::min(height, height_);
  // Row still uses the old width_ here, so width_ and height_ may only change after the copy.
  for (int32_t y = 0; y < h; ++y)
    std::memcpy(next->bits + static_cast<size_t>(y) * static_cast<size_t>(width), Row(y),
                sizeof(uint32_t) * w);
  // Selecting the new bitmap deselects the old one. The old Dib is freed when dib_ is replaced,
  // unless a graphics still holds it.
  SelectObject(dc_, next->bitmap);
  dib_ = std::move(next);
  width_ = width;
  height_ = height;
}

// Fills with the current background colour, which SetBackColor may have changed since the surface
// was made.
void Win32Surface::Cls() { FillRect({0, 0, width_, height_}, back_color_); }

// A position off the surface gives kInvalidColor. Otherwise queued GDI drawing is flushed before
// the bit is read.
ColorRef Win32Surface::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return platform::kInvalidColor;
  GdiFlush();
  return FromPixel(Row(y)[x]);
}

void Win32Surface::SetPixel(int32_t x, int32_t y, ColorRef color) {
  // Drawn through GDI, so it may stay queued until a reader calls GdiFlush.
  if (x >= 0 && y >= 0 && x < width_ && y < height_) SetPixelV(dc_, x, y, ToColorRef(color));
}

Image Win32Surface::GetImage() const { return GetPixels({0, 0, width_, height_}); }

// The rectangle is normalized and then cut to the surface. On an 8 by 8 surface, {-5, -5, 10, 10}
// gives an 8 by 8 image from (0, 0); a rectangle wholly off the surface gives an empty image.
// Every pixel returned is opaque.
Image Win32Surface::GetPixels(const RectI& rect_in) const {
  const RectI r = rect_in.Normalized();
  const int32_t l = Clamp(r.left, 0, width_), t = Clamp(r.top, 0, height_);
  const int32_t rr = Clamp(r.right, 0, width_), b = Clamp(r.bottom, 0, height_);
  Image image(rr - l, b - t);
  if (image.IsEmpty()) return image;
  GdiFlush();
  for (int32_t y = t; y < b; ++y) {
    const uint32_t* src = Row(y) + l;
    Argb* dst = &image.pixels[static_cast<size_t>(y - t) * image.width];
    for (int32_t x = 0; x < image.width; ++x) dst[x] = 0xFF000000u | (src[x] & 0xFFFFFF);
  }
  return image;
}

void Win32Surface::PutPixels(int32_t x, int32_t y, const Image& image) {
  if (image.IsEmpty()) return;
  // The edges are cut to the surface in 64 bits; a source pixel is read at (xx - x, yy - y), so
  // with x = -2 the first column written is image column 2.
  const int32_t x0 = Clamp(x, 0, width_), y0 = Clamp(y, 0, height_);
  const int32_t x1 = Clamp(int64_t{x} + image.width, 0, width_),
                y1 = Clamp(int64_t{y} + image.height, 0, height_);
  // Flushed before writing, so GDI drawing queued earlier cannot land on these pixels afterwards.
  GdiFlush();
  for (int32_t yy = y0; yy < y1; ++yy) {
    uint32_t* dst = Row(yy);
    const Argb* src = &image.pixels[static_cast<size_t>(yy - y) * image.width];
    // The image's alpha is dropped; the surface keeps only RGB.
    for (int32_t xx = x0; xx < x1; ++xx) dst[xx] = src[xx - x] & 0xFFFFFF;
  }
}

void Win32Surface::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height,
                          const platform::Surface& source, int32_t sx, int32_t sy) {
  // A zero or negative size moves nothing.
  if (width <= 0 || height <= 0) return;
  // Only the part of the block that lies on the source moves; the rest of the destination keeps
  // its pixels.
  const int64_t cl = std::max<int64_t>(sx, 0), ct = std::max<int64_t>(sy, 0);
  // The source block is cut to the source surface in 64 bits.
  const int64_t cr = std::min<int64_t>(int64_t{sx} + width, source.Width());
  const int64_t cb = std::min<int64_t>(int64_t{sy} + height, source.Height());
  if (cl >= cr || ct >= cb) return;
  // Any other kind of surface is copied through its pixels, and PutPixels then cuts the block to
  // this surface.
  const auto* src = dynamic_cast<const Win32Surface*>(&source);
  if (!src) {
    const Image block = source.GetPixels({static_cast<int32_t>(cl), static_cast<int32_t>(ct),
                                          static_cast<int32_t>(cr), static_cast<int32_t>(cb)});
    // The destination moves by as much as was cut from the source's left and top; sx = -3 gives cl
    // = 0, so the copy starts at x + 3.
    PutPixels(Clamp(int64_t{x} + (cl - sx), INT32_MIN, INT32_MAX),
              Clamp(int64_t{y} + (ct - sy), INT32_MIN, INT32_MAX), block);
    return;
  }
  // The block on the destination, cut to it, and where that part comes from.
  const int64_t dx = int64_t{x} + (cl - sx), dy = int64_t{y} + (ct - sy);
  const int64_t x0 = std::max<int64_t>(dx, 0), y0 = std::max<int64_t>(dy, 0);
  const int64_t x1 = std::min<int64_t>(dx + (cr - cl), width_),
                y1 = std::min<int64_t>(dy + (cb - ct), height_);
  if (x0 >= x1 || y0 >= y1) return;
  // GDI copies overlapping blocks of one DC as if through a buffer.
  ::BitBlt(dc_, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
           static_cast<int>(y1 - y0), src->dc_, static_cast<int>(cl + (x0 - dx)),
           static_cast<int>(ct + (y0 - dy)), SRCCOPY);
}

// A negative width or height is a reversed edge. When exactly one of the two rectangles is
// reversed along an axis, the copy is mirrored along it.
void Win32Surface::StretchBlt(const RectI& dest, const platform::Surface& source, const RectI& src) {
  const int64_t dw = int64_t{dest.right} - dest.left, dh = int64_t{dest.bottom} - dest.top;
  const int64_t sw = int64_t{src.right} - src.left, sh = int64_t{src.bottom} - src.top;
  // An empty rectangle on either side draws nothing.
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  // The destination pixels on this surface, each taking the source pixel under its centre; the
  // block is then copied by GDI. Picking the pixels here keeps coordinates of any size away from
  // GDI and gives the same pixels as the other platform.
  const int64_t adw = std::abs(dw), adh = std::abs(dh), asw = std::abs(sw), ash = std::abs(sh);
  // i and j count pixels from the normalized destination corner.
  const int64_t left = std::min<int64_t>(dest.left, dest.right),
                top = std::min<int64_t>(dest.top, dest.bottom);
  // These bounds are the visible columns and rows of the stretched block. With left = -10, a width
  // of 30 and a 15-pixel-wide surface, columns 10 to 24 are drawn at x 0 to 14.
  const int64_t i0 = std::max<int64_t>(0, -left), j0 = std::max<int64_t>(0, -top);
  const int64_t i1 = std::min<int64_t>(adw, width_ - left), j1 = std::min<int64_t>(adh, height_ - top);
  if (i0 >= i1 || j0 >= j1) return;
  const std::vector<int64_t> us = NearestMap(i0, i1 - i0, adw, asw, (dw < 0) != (sw < 0));
  const std::vector<int64_t> vs = NearestMap(j0, j1 - j0, adh, ash, (dh < 0) != (sh < 0));
  // The whole source image is taken, which works for any kind of surface; sl and st then place the
  // map's offsets in it.
  const Image image = source.GetImage();
  const int64_t sl = std::min<int64_t>(src.left, src.right), st = std::min<int64_t>(src.top, src.bottom);
  // Pixels whose source lies off the source image keep what they had.
  Image block = GetPixels({static_cast<int32_t>(left + i0), static_cast<int32_t>(top + j0),
                           static_cast<int32_t>(left + i1), static_cast<int32_t>(top + j1)});
  for (size_t j = 0; j < vs.size(); ++j) {
    const int64_t syy = st + vs[j];
    if (syy < 0 || syy >= image.height) continue;
    for (size_t i = 0; i < us.size(); ++i) {
      const int64_t sxx = sl + us[i];
      if (sxx < 0 || sxx >= image.width) continue;
      block.At(static_cast<int32_t>(i), static_cast<int32_t>(j)) =
          image.At(static_cast<int32_t>(sxx), static_cast<int32_t>(syy));
    }
  }
  // It is not premultiplied because this is an opaque copy, one to one.
  DibOfImage from(block, false);
  ::BitBlt(dc_, static_cast<int>(left + i0), static_cast<int>(top + j0), block.width, block.height, from.dc(),
           0, 0, SRCCOPY);
}

void Win32Surface::FillRect(const RectI& rect, ColorRef color) {
  // The rectangle is not normalized, so a reversed rectangle fills nothing.
  const RECT r{Clamp(rect.left, 0, width_), Clamp(rect.top, 0, height_), Clamp(rect.right, 0, width_),
               Clamp(rect.bottom, 0, height_)};
  if (r.left < r.right && r.top < r.bottom) {
    // The DC brush selected in the constructor takes the colour, so no brush object is made.
    SetDCBrushColor(dc_, ToColorRef(color));
    ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
}

void Win32Surface::FrameRect(const RectI& r, ColorRef color) {
  // Each side is a one-pixel strip, and FillRect cuts each to the surface; the corners are filled
  // twice, to the same colour.
  if (r.IsEmpty()) return;
  // Four sides, each cut to the surface, as a frame far larger than the surface has sides off it.
  FillRect({r.left, r.top, r.right, r.top + 1}, color);
  FillRect({r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillRect({r.left, r.top, r.left + 1, r.bottom}, color);
  FillRect({r.right - 1, r.top, r.right, r.bottom}, color);
}

void Win32Surface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef color,
                        platform::PenStyle style) {
  bool keeps_end = false;
  // CutFarLine may move both end points so GDI gets coordinates it can take, and it sets
  // keeps_end.
  if (!platform::CutFarLine(width_, height_, x1, y1, x2, y2, keeps_end)) return;
  if (style == platform::PenStyle::kDot) {
    // Every other pixel from the first, as the cosmetic alternate pen draws.
    LOGBRUSH brush{BS_SOLID, ToColorRef(color), 0};
    // This pen is made for one line. The Selected scope closes before the delete, because a pen
    // still selected into a DC cannot be deleted.
    HPEN pen = gdi::Pen(PS_COSMETIC | PS_ALTERNATE, brush);
    if (!pen) throw PlatformError(kErrOutOfMemory, "the system could not make a pen");
    {
      gdi::Selected selected(dc_, pen);
      MoveToEx(dc_, x1, y1, nullptr);
      LineTo(dc_, x2, y2);
    }
    gdi::Delete(pen);
  } else {
    // The stock DC pen, selected in the constructor, takes the colour.
    SetDCPenColor(dc_, ToColorRef(color));
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);
  }
  // LineTo leaves out the line's last pixel, so that pixel is set here when CutFarLine asks for
  // it.
  if (keeps_end) SetPixel(x2, y2, color);
}

void Win32Surface::GradientFillV(const RectI& rect, ColorRef top_color, ColorRef bottom_color) {
  const RectI r = rect.Normalized();
  // n is the height of the whole rectangle, not of its visible part, so a partly visible gradient
  // has the colours it would have in full. With top = -10 and bottom = 10, surface row 0 gets
  // position 10 of 20.
  const int64_t n = int64_t{r.bottom} - r.top;
  if (n <= 0 || r.right <= r.left) return;
  const int32_t y0 = Clamp(r.top, 0, height_), y1 = Clamp(r.bottom, 0, height_);
  for (int32_t y = y0; y < y1; ++y)
    FillRect({r.left, y, r.right, y + 1},
             platform::GradientRowColor(top_color, bottom_color, int64_t{y} - r.top, n));
}

void Win32Surface::DrawEdge(const RectI& rect, int32_t edge, int32_t flags) {
  // Borders come from the platform's shared code, drawn through this surface's own calls.
  platform::DrawEdgeBorders(*this, canvas_, rect, edge, flags);
}

void Win32Surface::DrawImage(const Image& image, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (image.IsEmpty() || width <= 0 || height <= 0) return;
  // i0 to i1 and j0 to j1 are the columns and rows of the stretched image that fall on the
  // surface.
  const int64_t i0 = std::max<int64_t>(0, -int64_t{x}), j0 = std::max<int64_t>(0, -int64_t{y});
  const int64_t i1 = std::min<int64_t>(width, int64_t{width_} - x),
                j1 = std::min<int64_t>(height, int64_t{height_} - y);
  if (i0 >= i1 || j0 >= j1) return;
  // The visible part stretched here, then blended by GDI one to one.
  const std::vector<int64_t> us = NearestMap(i0, i1 - i0, width, image.width, false);
  const std::vector<int64_t> vs = NearestMap(j0, j1 - j0, height, image.height, false);
  Image part(static_cast<int32_t>(i1 - i0), static_cast<int32_t>(j1 - j0));
  for (size_t j = 0; j < vs.size(); ++j)
    for (size_t i = 0; i < us.size(); ++i)
      part.At(static_cast<int32_t>(i), static_cast<int32_t>(j)) =
          image.At(static_cast<int32_t>(us[i]), static_cast<int32_t>(vs[j]));
  // Premultiplied for AlphaBlend; a constant alpha of 255 leaves each pixel's own alpha as the
  // only weight.
  DibOfImage from(part, true);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc_, static_cast<int>(x + i0), static_cast<int>(y + j0), part.width, part.height, from.dc(),
                0, 0, part.width, part.height, blend);
}

void Win32Surface::DrawPicture(const platform::Picture& picture, int32_t x, int32_t y, int32_t width,
                               int32_t height) {
  using platform::PictureKind;
  // Bitmaps and icons are sized by their pixels, other pictures by their size at the screen's DPI.
  const bool pixels = picture.kind() == PictureKind::kBitmap || picture.kind() == PictureKind::kIcon;
  const platform::SizeI own = pixels ? platform::SizeI{picture.pixels().width, picture.pixels().height}
                                     : picture.PixelSize(canvas_.ScreenDpi());
  // -1 asks for the picture's own size; any other size that is not positive draws nothing.
  if (width == -1) width = own.cx;
  if (height == -1) height = own.cy;
  if (pixels) {
    DrawImage(picture.pixels(), x, y, width, height);
  } else if (picture.kind() != PictureKind::kNone && width > 0 && height > 0) {
    Win32Graphics graphics(*this);
    graphics.DrawImage(picture, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                 static_cast<float>(height)});
  }
}

void Win32Surface::DrawBitmapKeyed(const platform::Picture& picture, int32_t x, int32_t y, int32_t width,
                                   int32_t height, int32_t sx, int32_t sy, ColorRef key_color) {
  const Image& image = picture.pixels();
  if (image.IsEmpty() || width <= 0 || height <= 0) return;
  // The block cut to the picture and to the surface; GDI copies it leaving out the key colour.
  const int64_t i0 = std::max({int64_t{0}, -int64_t{sx}, -int64_t{x}});
  const int64_t j0 = std::max({int64_t{0}, -int64_t{sy}, -int64_t{y}});
  const int64_t i1 = std::min({int64_t{width}, int64_t{image.width} - sx, int64_t{width_} - x});
  const int64_t j1 = std::min({int64_t{height}, int64_t{image.height} - sy, int64_t{height_} - y});
  if (i0 >= i1 || j0 >= j1) return;
  // The whole picture becomes the DIB, because the source offsets sx + i0 and sy + j0 index into
  // all of it; its alpha is dropped.
  DibOfImage from(image, false);
  GdiTransparentBlt(dc_, static_cast<int>(x + i0), static_cast<int>(y + j0), static_cast<int>(i1 - i0),
                    static_cast<int>(j1 - j0), from.dc(), static_cast<int>(sx + i0),
                    static_cast<int>(sy + j0), static_cast<int>(i1 - i0), static_cast<int>(j1 - j0),
                    ToColorRef(key_color));
}

bool Win32Surface::DrawGreyedPicture(const platform::Picture& picture, int32_t x, int32_t y, int32_t width,
                                     int32_t height) {
  using platform::PictureKind;
  // Only bitmaps and icons are greyed; for any other kind this returns false and draws nothing.
  if (picture.kind() != PictureKind::kBitmap && picture.kind() != PictureKind::kIcon) return false;
  Image grey = picture.pixels();
  const bool icon = picture.kind() == PictureKind::kIcon;
  for (Argb& px : grey.pixels) {
    // The grey is the integer mean of the three channels; pure red (255, 0, 0) gives 85.
    const uint32_t g = (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3;
    // A bitmap shows opaque whatever its alpha; an icon keeps its mask.
    px = ((icon ? (px >> 24) : 0xFF) << 24) | (g << 16) | (g << 8) | g;
  }
  if (width == -1) width = grey.width;
  if (height == -1) height = grey.height;
  DrawImage(grey, x, y, width, height);
  // The result is true whenever there was something to draw, even if none of it falls on the
  // surface.
  return !grey.IsEmpty() && width > 0 && height > 0;
}

platform::SizeI Win32Surface::TextExtent(std::u16string_view text, const platform::Font& font) const {
  return canvas_.fonts().Extent(text, font);
}

void Win32Surface::TextOut(int32_t x, int32_t y, std::u16string_view text, const platform::Font& font,
                           ColorRef color) {
  ShowLine(x, y, text, font, color, nullptr, -1);
}

int32_t Win32Surface::DrawText(std::u16string_view text, const RectI& rect, const platform::Font& font,
                               ColorRef color, int32_t flags) {
  using namespace platform;
  AccessText shown;
  // Without kDtNoPrefix, ParseAccessText gives the text to show and the index of the character to
  // underline.
  if (flags & kDtNoPrefix) {
    shown.text = std::u16string(text);
  } else {
    shown = ParseAccessText(text);
  }
  // Placed as the other platform places it: one line, centred up and down only when a single
  // line is asked for.
  const SizeI extent = TextExtent(shown.text, font);
  int64_t x = rect.left, y = rect.top;
  if (flags & kDtCenter) {
    // Text wider than the rectangle gets a negative offset and starts left of it; a rectangle from
    // 0 to 100 with text 40 wide gives x = 30.
    x = rect.left + (int64_t{rect.right} - rect.left - extent.cx) / 2;
  } else if (flags & kDtRight) {
    x = int64_t{rect.right} - extent.cx;
  }
  if ((flags & kDtVCenter) && (flags & kDtSingleLine))
    y = rect.top + (int64_t{rect.bottom} - rect.top - extent.cy) / 2;
  const RectI clip = rect.Normalized();
  ShowLine(x, y, shown.text, font, color, (flags & kDtNoClip) ? nullptr : &clip, shown.underline);
  // The text's height is returned even when clipping hides the text.
  return extent.cy;
}

void Win32Surface::ShowLine(int64_t x, int64_t y, std::u16string_view text, const platform::Font& font,
                            ColorRef color, const RectI* clip, int32_t underline, bool antialias) {
  if (text.empty()) return;
  const Win32Fonts::Line line = canvas_.fonts().Layout(text, font);
  // The part of the surface the text may mark: its clip rectangle, or where slanted glyphs may
  // lean a line height past the cell.
  RECT area{0, 0, width_, height_};
  if (clip) {
    area = {Clamp(clip->left, 0, width_), Clamp(clip->top, 0, height_), Clamp(clip->right, 0, width_),
            Clamp(clip->bottom, 0, height_)};
  }
  // A line height is allowed on both sides horizontally for slanted glyphs; no allowance is made
  // vertically.
  const int64_t lean = line.height;
  if (area.left >= area.right || area.top >= area.bottom || x >= area.right + lean || y >= area.bottom ||
      x + line.width + lean <= area.left || y + line.height <= area.top)
    return;
  // Coordinates stay within what GDI takes; text this far off is off the surface anyway.
  if (std::abs(x) > (1 << 26) || std::abs(y) > (1 << 26)) return;
  const double pixels = canvas_.fonts().PixelSize(font);
  // The painted path needs a size above zero and at most kMaxPaintedSize; otherwise, or without
  // antialiasing, GDI draws the text.
  if (antialias && !font.underline && pixels > 0 && pixels <= Win32Fonts::kMaxPaintedSize) {
    // Antialiased text is painted from its outlines at the exact size, as the other platform
    // paints a window's text: GDI would hint it at a whole-pixel size, lighter and narrower.
    // (Underlined fonts keep GDI's underline.)
    GdiFlush();
    const RectI within{area.left, area.top, area.right, area.bottom};
    PaintGlyphs(canvas_.fonts().Paint(text, font), static_cast<double>(x), static_cast<double>(y), &within,
                platform::ArgbOf(color));
  } else {
    // The Selected scope puts the DC's previous font back when this branch ends.
    gdi::Selected selected(dc_, canvas_.fonts().Gdi(font, antialias));
    SetTextColor(dc_, ToColorRef(color));
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const std::wstring wide = Wide(text);
    // line.dx gives each character's advance from the layout, so GDI places glyphs where Layout
    // measured them and the underline below lines up.
    ExtTextOutW(dc_, static_cast<int>(x), static_cast<int>(y), clip ? ETO_CLIPPED : 0, clip ? &area : nullptr,
                wide.c_str(), static_cast<UINT>(wide.size()), line.dx.data());
  }
  // An underline index that is negative or past the text draws no bar.
  if (underline < 0 || static_cast<size_t>(underline) >= text.size()) return;
  // The access key's underline: under its character (both halves of a surrogate pair), one
  // pixel below the baseline.
  size_t end = static_cast<size_t>(underline) + 1;
  // A high surrogate followed by another unit makes the bar cover both units. line.starts is read
  // at end, which may equal text.size().
  if (text[static_cast<size_t>(underline)] >= 0xD800 && text[static_cast<size_t>(underline)] < 0xDC00 &&
      end < text.size())
    ++end;
  const int64_t left = x + line.starts[static_cast<size_t>(underline)], right = x + line.starts[end];
  // Measured from the cell's top, ascent reaches the baseline, and the bar is the single row one
  // pixel below it.
  const int64_t under = y + line.ascent + 1;
  // The bar is cut to the text area; FillRect cuts it again to the surface.
  const RectI bar{static_cast<int32_t>(std::max<int64_t>(left, area.left)),
                  static_cast<int32_t>(std::max<int64_t>(under, area.top)),
                  static_cast<int32_t>(std::min<int64_t>(right, area.right)),
                  static_cast<int32_t>(std::min<int64_t>(under + 1, area.bottom))};
  if (!bar.IsEmpty()) FillRect(bar, color);
}

void Win32Surface::PaintGlyphs(const Win32Fonts::PaintedLine& line, double x, double y, const RectI* clip,
                               platform::Argb color) {
  // Each glyph's origin falls on the whole pixel nearest its place on the line, halves forward.
  const double ox = std::floor(std::clamp(x, -1e9, 1e9) + 0.5),
               oy = std::floor(std::clamp(y + line.baseline, -1e9, 1e9) + 0.5);
  int64_t left = 0, top = 0, right = dib_->width, bottom = dib_->height;
  if (clip) {
    left = std::max<int64_t>(left, clip->left), top = std::max<int64_t>(top, clip->top);
    right = std::min<int64_t>(right, clip->right), bottom = std::min<int64_t>(bottom, clip->bottom);
  }
  for (const Win32Fonts::GlyphCoverage& glyph : line.glyphs) {
    // glyph.top is measured upward from the baseline, so it is subtracted from the row.
    const auto gx = static_cast<int64_t>(ox) + glyph.x + glyph.left,
               gy = static_cast<int64_t>(oy) - glyph.top;
    for (int32_t j = 0; j < glyph.height; ++j) {
      const int64_t py = gy + j;
      if (py < top || py >= bottom) continue;
      uint32_t* row = dib_->bits + static_cast<size_t>(py) * static_cast<size_t>(dib_->width);
      for (int32_t i = 0; i < glyph.width; ++i) {
        const int64_t px = gx + i;
        if (px < left || px >= right) continue;
        // Coverage is stored row by row, glyph.width bytes per row.
        const uint32_t a =
            glyph.alpha[static_cast<size_t>(j) * static_cast<size_t>(glyph.width) + static_cast<size_t>(i)];
        // Pixels the glyph does not cover are left untouched.
        if (a == 0) continue;
        row[px] = Blend(row[px], color, a);
      }
    }
  }
}

std::unique_ptr<platform::Graphics> Win32Surface::CreateGraphics() {
  // The graphics is made on this surface and, through its Dib, on the image it draws into.
  return std::make_unique<Win32Graphics>(*this);
}

}  // namespace tarnwick::win32

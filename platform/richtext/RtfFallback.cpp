/*
 * Builds the pictures that readers which skip the newer picture groups use in their place. A PNG
 * or JPEG picture yields a copy of itself without alt text and, when its decoded size is within
 * the pixel limit, a Windows metafile holding a DIB of it with transparency flattened onto white.
 * A shape that is not a lone picture is drawn onto a white page at 96 dpi and encoded as a PNG.
 * Drawing covers groups of shapes, pictures scaled nearest-neighbour, lines with arrowheads, and
 * rectangle outlines. Decoding or encoding failures give fewer or no fallbacks rather than an
 * error.
 */
#include "platform/richtext/RtfFallback.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/richtext/PictureFiles.h"

namespace tarnwick::richtext {

namespace {

using platform::Argb;
using platform::Image;

// Past this a fallback would make the document many megabytes larger than the picture itself.
constexpr int64_t kMaxFallbackPixels = 2048 * 2048;
// 96 pixels per 72 points, so 72 pt maps to 96 px.
constexpr float kPixelsPerPoint = 4.0f / 3;  // 96 dpi

// Little-endian; bits above the low 16 are dropped.
void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Over white, as the page shows a picture with transparent parts.
uint32_t OnWhite(Argb c) {
  // Blends each channel toward 255 by the missing alpha, rounded: alpha 0 gives white, 255 keeps
  // the channel, and alpha 128 over 0 gives (255*127+127)/255 = 127. The top byte of the result is
  // zero, which is also the reserved byte of a DIB palette entry.
  const uint32_t a = c >> 24;
  auto mix = [a](uint32_t v) { return (v * a + 255 * (255 - a) + 127) / 255; };
  return (mix((c >> 16) & 0xFF) << 16) | (mix((c >> 8) & 0xFF) << 8) | mix(c & 0xFF);
}

// A bottom-up DIB: eight bits through a palette when the picture has few colours (line art
// does), else 24 bits.
std::string Dib(const Image& image) {
  std::map<uint32_t, uint8_t> palette;
  for (Argb c : image.pixels) {
    // Stops once 257 distinct colours are seen, which is enough to rule out a palette.
    if (palette.size() > 256) break;
    palette.emplace(OnWhite(c), 0);
  }
  const bool indexed = palette.size() <= 256;
  if (indexed) {
    uint8_t k = 0;
    // The map iterates in ascending colour order, so indices follow that order; at most 256
    // entries keeps them within 0..255.
    for (auto& [colour, index] : palette) index = k++;
  }
  const int32_t bits = indexed ? 8 : 24;
  // Rows are padded to a multiple of four bytes: a width of 5 at 24 bits gives (120+31)/32*4 = 16
  // bytes, 15 of pixels and 1 of padding.
  const uint32_t stride = ((static_cast<uint32_t>(image.width) * bits + 31) / 32) * 4;
  std::string out;
  // A 40-byte info header; the positive height makes the rows bottom-up, which is why the loop
  // below starts at the last row.
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(image.width));
  Put32(out, static_cast<uint32_t>(image.height));
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, 0);  // BI_RGB
  Put32(out, stride * static_cast<uint32_t>(image.height));
  Put32(out, 3780);  // 96 dpi in pixels per metre
  Put32(out, 3780);
  Put32(out, indexed ? static_cast<uint32_t>(palette.size()) : 0);
  Put32(out, 0);
  if (indexed) {
    for (const auto& [colour, index] : palette) Put32(out, colour);  // blue, green, red, 0
  }
  for (int32_t y = image.height - 1; y >= 0; --y) {
    const size_t rowStart = out.size();
    for (int32_t x = 0; x < image.width; ++x) {
      const uint32_t c = OnWhite(image.At(x, y));
      if (indexed) {
        // Every flattened colour was collected when the palette is in use, so the lookup finds an
        // existing index.
        out += static_cast<char>(palette[c]);
      } else {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
        out += static_cast<char>((c >> 16) & 0xFF);
      }
    }
    // Pads the row out to the stride.
    out.append(stride - (out.size() - rowStart), '\0');
  }
  return out;
}

// A placeable-free metafile in the anisotropic mapping mode that stretches the bitmap over its
// window: what Word writes for a picture older readers are to show.
RichPicture Metafile(const Image& image, float widthPt, float heightPt) {
  const std::string dib = Dib(image);
  std::string records;
  uint32_t largest = 0;
  auto record = [&](uint16_t function, const std::string& params) {
    // Size in 16-bit words: three for the size and function fields plus the parameters, which must
    // be an even number of bytes.
    const uint32_t words = static_cast<uint32_t>(3 + params.size() / 2);
    largest = std::max(largest, words);
    Put32(records, words);
    Put16(records, function);
    records += params;
  };
  std::string p;
  Put16(p, 8);  // MM_ANISOTROPIC
  record(0x0103, p);
  p.clear();
  Put16(p, 0);
  Put16(p, 0);
  // Metafile parameters are stored in reverse order, y before x.
  record(0x020B, p);  // window origin
  p.clear();
  Put16(p, static_cast<uint32_t>(image.height));
  Put16(p, static_cast<uint32_t>(image.width));
  record(0x020C, p);  // window extent
  p.clear();
  Put32(p, 0x00CC0020);  // SRCCOPY
  Put16(p, 0);           // DIB_RGB_COLORS
  // Source and destination rectangles, both reversed, cover the whole bitmap and the whole window.
  Put16(p, static_cast<uint32_t>(image.height));
  Put16(p, static_cast<uint32_t>(image.width));
  Put16(p, 0);
  Put16(p, 0);
  Put16(p, static_cast<uint32_t>(image.height));
  Put16(p, static_cast<uint32_t>(image.width));
  Put16(p, 0);
  Put16(p, 0);
  p += dib;
  // Keeps the record a whole number of words.
  if (p.size() % 2) p += '\0';
  record(0x0F43, p);  // META_STRETCHDIB
  // The end-of-file record, three words long.
  record(0x0000, "");
  std::string wmf;
  // The 18-byte header: type, header size in words, version, total size in words, object count,
  // largest record, and an unused field.
  Put16(wmf, 1);  // in memory
  Put16(wmf, 9);
  Put16(wmf, 0x0300);
  Put32(wmf, static_cast<uint32_t>((18 + records.size()) / 2));
  Put16(wmf, 0);
  Put32(wmf, largest);
  Put16(wmf, 0);
  wmf += records;

  RichPicture out;
  out.format = PictureFormat::kWmf;
  // Matches the anisotropic mode that the first record sets.
  out.mapMode = 8;
  out.data = std::move(wmf);
  out.widthPt = widthPt;
  out.heightPt = heightPt;
  // A metafile's extent is in hundredths of a millimetre.
  out.widthPx = ToInt32(widthPt * 2540 / 72);
  out.heightPx = ToInt32(heightPt * 2540 / 72);
  return out;
}

// Gives nullopt for formats other than PNG and JPEG, and when the decoder throws.
std::optional<Image> Decode(const RichPicture& picture) {
  try {
    if (picture.format == PictureFormat::kPng) return picture_files::DecodePng(picture.data);
    if (picture.format == PictureFormat::kJpeg) return picture_files::DecodeJpeg(picture.data);
  } catch (const PlatformError&) {
  }
  return std::nullopt;
}

bool Carried(int32_t width, int32_t height) {
  // The 64-bit product cannot overflow even for very large sizes such as 65536 by 65536.
  return width > 0 && height > 0 && static_cast<int64_t>(width) * height <= kMaxFallbackPixels;
}

// ---- Drawing a shape

struct Page {
  Image image;
  float originX = 0, originY = 0;  // points of the image's top-left corner

  // Converts page points to pixel coordinates within the image.
  float X(float pt) const { return (pt - originX) * kPixelsPerPoint; }
  float Y(float pt) const { return (pt - originY) * kPixelsPerPoint; }

  void Ink(int32_t x, int32_t y, Argb colour) {
    // Clips, so callers may draw partly or wholly off the image.
    if (x >= 0 && y >= 0 && x < image.width && y < image.height) image.At(x, y) = colour;
  }
};

Argb Opaque(int32_t bgr) {
  // The colour arrives with red in its low byte and comes out as opaque ARGB: 0x0000FF becomes
  // 0xFFFF0000.
  return 0xFF000000u | (static_cast<uint32_t>(bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// A stroke of the given width in pixels from (ax, ay) to (bx, by).
void Stroke(Page& page, float ax, float ay, float bx, float by, float width, Argb colour) {
  // Strokes thinner than one pixel are widened to one so that they stay visible.
  const float half = std::max(width, 1.0f) / 2;
  const int32_t x0 = static_cast<int32_t>(std::floor(std::min(ax, bx) - half));
  const int32_t x1 = static_cast<int32_t>(std::ceil(std::max(ax, bx) + half));
  const int32_t y0 = static_cast<int32_t>(std::floor(std::min(ay, by) - half));
  const int32_t y1 = static_cast<int32_t>(std::ceil(std::max(ay, by) + half));
  const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  for (int32_t y = std::max(y0, 0); y <= std::min(y1, page.image.height - 1); ++y) {
    for (int32_t x = std::max(x0, 0); x <= std::min(x1, page.image.width - 1); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Projects the pixel centre onto the segment and clamps it to the ends, which rounds the
      // caps; a zero-length segment draws a dot at (ax, ay).
      const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0;
      const float ex = ax + t * dx - px, ey = ay + t * dy - py;
      if (ex * ex + ey * ey <= half * half) page.Ink(x, y, colour);
    }
  }
}

// A filled arrowhead with its tip at (tx, ty), pointing away from (fx, fy).
void Arrowhead(Page& page, float fx, float fy, float tx, float ty, float lineWidth, Argb colour) {
  const float len = std::hypot(tx - fx, ty - fy);
  if (len <= 0) return;
  const float ux = (tx - fx) / len, uy = (ty - fy) / len;
  // At least 6 px, or three line widths when that is larger.
  const float size = std::max(3 * lineWidth, 6.0f);
  const float bx = tx - ux * size, by = ty - uy * size;
  // The two base corners sit half the size to either side of the point one size back from the tip.
  const float lx = bx - uy * size / 2, ly = by + ux * size / 2;
  const float rx = bx + uy * size / 2, ry = by - ux * size / 2;
  auto side = [](float ax, float ay, float bx2, float by2, float px, float py) {
    return (bx2 - ax) * (py - ay) - (by2 - ay) * (px - ax);
  };
  const int32_t x0 = static_cast<int32_t>(std::floor(std::min({tx, lx, rx})));
  const int32_t x1 = static_cast<int32_t>(std::ceil(std::max({tx, lx, rx})));
  const int32_t y0 = static_cast<int32_t>(std::floor(std::min({ty, ly, ry})));
  const int32_t y1 = static_cast<int32_t>(std::ceil(std::max({ty, ly, ry})));
  for (int32_t y = y0; y <= y1; ++y) {
    for (int32_t x = x0; x <= x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float a = side(tx, ty, lx, ly, px, py), b = side(lx, ly, rx, ry, px, py),
                  c = side(rx, ry, tx, ty, px, py);
      // Consistent signs mean the pixel centre is inside the triangle, whichever way its corners
      // wind.
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) page.Ink(x, y, colour);
    }
  }
}

void Draw(Page& page, const RichShape& s) {
  if (s.kind == 6) {
    // Children carry page positions of their own, so they are drawn straight onto the same page.
    for (const RichShape& child : s.children) Draw(page, child);
    return;
  }
  const float left = page.X(s.left), top = page.Y(s.top);
  const float right = page.X(s.left + s.width), bottom = page.Y(s.top + s.height);
  if (s.kind == 13) {
    const std::optional<Image> picture = Decode(s.picture);
    if (!picture || picture->IsEmpty()) return;
    const int32_t w = std::max(1, ToInt32(right - left)), h = std::max(1, ToInt32(bottom - top));
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        // Nearest-neighbour sampling: a 100-pixel-wide picture drawn 50 pixels wide reads column
        // 20 for x = 10.
        const Argb c = picture->At(std::min(picture->width - 1, x * picture->width / w),
                                   std::min(picture->height - 1, y * picture->height / h));
        // Flattened onto white and forced opaque.
        page.Ink(ToInt32(left) + x, ToInt32(top) + y, OnWhite(c) | 0xFF000000u);
      }
    }
    return;
  }
  const Argb colour = Opaque(s.lineColor);
  const float width = s.lineWeight * kPixelsPerPoint;
  if (s.kind == 9) {
    // Flips swap which corners are the line's ends; the end arrowhead goes at b and the begin
    // arrowhead at a.
    const float ax = s.flipHorizontal ? right : left, bx = s.flipHorizontal ? left : right;
    const float ay = s.flipVertical ? bottom : top, by = s.flipVertical ? top : bottom;
    Stroke(page, ax, ay, bx, by, width, colour);
    if (s.endArrowhead != 0) Arrowhead(page, ax, ay, bx, by, width, colour);
    if (s.beginArrowhead != 0) Arrowhead(page, bx, by, ax, ay, width, colour);
    return;
  }
  // Any other kind is drawn as the outline of its box.
  Stroke(page, left, top, right, top, width, colour);
  Stroke(page, right, top, right, bottom, width, colour);
  Stroke(page, right, bottom, left, bottom, width, colour);
  Stroke(page, left, bottom, left, top, width, colour);
}

}  // namespace

std::vector<RichPicture> FallbacksOf(const RichPicture& picture) {
  std::vector<RichPicture> out;
  if (picture.format != PictureFormat::kPng && picture.format != PictureFormat::kJpeg) return out;
  // Alt text is cleared on the copy.
  RichPicture copy = picture;
  copy.altText.clear();
  out.push_back(std::move(copy));
  // A declared size over the limit skips decoding; an undeclared size of zero still decodes.
  if (picture.widthPx > 0 && picture.heightPx > 0 && !Carried(picture.widthPx, picture.heightPx)) return out;
  const std::optional<Image> image = Decode(picture);
  // The decoded size is checked too, since the declared one may be missing or wrong.
  if (image && Carried(image->width, image->height))
    out.push_back(Metafile(*image, picture.widthPt, picture.heightPt));
  return out;
}

std::vector<RichPicture> FallbacksOfShape(const RichShape& shape) {
  // A lone picture needs no drawing: it is passed on with the shape's box as its size, and no
  // metafile is made.
  if (shape.kind == 13 && shape.children.empty()) {
    if (shape.picture.format != PictureFormat::kPng && shape.picture.format != PictureFormat::kJpeg)
      return {};
    RichPicture sized = shape.picture;
    sized.widthPt = shape.width;
    sized.heightPt = shape.height;
    sized.altText.clear();
    return {sized};
  }
  // Room around the box for the stroke and the arrowheads, which stand out of it.
  const float pad = std::max(shape.lineWeight * 3, 5.0f);
  Page page;
  page.originX = shape.left - pad;
  page.originY = shape.top - pad;
  const float widthPt = shape.width + 2 * pad, heightPt = shape.height + 2 * pad;
  // A 62 by 50 pt box with a 1 pt line gets a pad of 5, which gives 72 by 60 pt, or 96 by 80
  // pixels.
  const int32_t w = ToInt32(widthPt * kPixelsPerPoint), h = ToInt32(heightPt * kPixelsPerPoint);
  if (!Carried(w, h)) return {};
  // Opaque white, so undrawn areas match the page.
  page.image = Image(w, h, 0xFFFFFFFF);
  Draw(page, shape);
  RichPicture png;
  try {
    png.data = picture_files::EncodePng(page.image);
  } catch (const PlatformError&) {
    return {};  // the shape goes without its picture rather than not at all
  }
  png.widthPx = w;
  png.heightPx = h;
  png.widthPt = widthPt;
  png.heightPt = heightPt;
  return {png};
}

}  // namespace tarnwick::richtext

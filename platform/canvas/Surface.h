#pragma once
// A drawing surface: a kept RGB image of whole pixels (a picture box with a persistent image, a
// control's face, an off-screen frame) and the GDI-style operations drawn on it. GDI draws
// without antialiasing; rectangles leave out their right and bottom edges and lines their end
// point. Everything is clipped to the surface; nothing throws for coordinates outside it.
//
// A frame is composed off-screen on a surface from Canvas::CreateSurface and shown with one
// BitBlt.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/canvas/Color.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Geometry.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Picture.h"

namespace tarnwick::platform {

class Graphics;

// DrawEdge edge types (BDR_* combine into EDGE_*).
enum EdgeType : int32_t {
  kBdrRaisedOuter = 0x1,
  kBdrSunkenOuter = 0x2,
  kBdrRaisedInner = 0x4,
  kBdrSunkenInner = 0x8,
  kEdgeRaised = kBdrRaisedOuter | kBdrRaisedInner,
  kEdgeSunken = kBdrSunkenOuter | kBdrSunkenInner,
  kEdgeEtched = kBdrSunkenOuter | kBdrRaisedInner,
  kEdgeBump = kBdrRaisedOuter | kBdrSunkenInner,
};
// DrawEdge sides (BF_*).
enum EdgeFlags : int32_t {
  kBfLeft = 0x1,
  kBfTop = 0x2,
  kBfRight = 0x4,
  kBfBottom = 0x8,
  kBfRect = 0xF,
  kBfMiddle = 0x800,  // also fill the inside with COLOR_BTNFACE
};

// DrawText flags that the controls use.
enum TextFlags : int32_t {
  kDtLeft = 0x0,
  kDtCenter = 0x1,
  kDtRight = 0x2,
  kDtVCenter = 0x4,
  kDtSingleLine = 0x20,
  kDtNoClip = 0x100,
  kDtNoPrefix = 0x800,  // "&" is shown as it is
};

enum class PenStyle { kSolid, kDot };

class Surface {
 public:
  virtual ~Surface() = default;

  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // New size; the image keeps what fits at its top-left corner and the rest is the background
  // colour. Sizes below 1 become 1, as a window's persistent image never vanishes.
  virtual void Resize(int32_t width, int32_t height) = 0;

  // The colour that Cls clears to (a picture box's BackColor), translated already.
  virtual ColorRef BackColor() const = 0;
  virtual void SetBackColor(ColorRef color) = 0;
  // Clear the whole image to the background colour.
  virtual void Cls() = 0;

  // ---- Pixels and block transfers
  virtual ColorRef GetPixel(int32_t x, int32_t y) const = 0;  // kInvalidColor outside
  virtual void SetPixel(int32_t x, int32_t y, ColorRef color) = 0;
  virtual Image GetImage() const = 0;
  // The rectangle (clipped to the surface) as an opaque image, in one transfer.
  virtual Image GetPixels(const RectI& rect) const = 0;
  // The image copied 1:1 with its top-left corner at (x, y); alpha is ignored.
  virtual void PutPixels(int32_t x, int32_t y, const Image& image) = 0;
  // BitBlt SRCCOPY: a width by height block of source at (sx, sy) to (x, y). The source may be
  // this surface (overlapping blocks copy as if through a buffer).
  virtual void BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const Surface& source, int32_t sx,
                      int32_t sy) = 0;
  // StretchBlt SRCCOPY, nearest pixel (no stretch mode set). Negative sizes mirror.
  virtual void StretchBlt(const RectI& dest, const Surface& source, const RectI& src) = 0;

  // ---- GDI drawing
  virtual void FillRect(const RectI& rect, ColorRef color) = 0;
  // FrameRect: one pixel inside the rectangle's edges.
  virtual void FrameRect(const RectI& rect, ColorRef color) = 0;
  // MoveTo / LineTo with a one-pixel pen: the end point is not drawn.
  virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef color,
                    PenStyle style = PenStyle::kSolid) = 0;
  // Rows from top to bottom change from top_color to bottom_color; the first row has
  // top_color and the last bottom_color exactly, each channel in between rounded half to even.
  virtual void GradientFillV(const RectI& rect, ColorRef top_color, ColorRef bottom_color) = 0;
  // The 3-D edges of the window system in the current system colours.
  virtual void DrawEdge(const RectI& rect, int32_t edge, int32_t flags) = 0;

  // ---- Pictures
  // Bitmaps stretched to the rectangle (nearest pixel), icons drawn with their mask scaled to
  // it, metafiles rendered at that size. A picture of kind none draws nothing; a width or height
  // of -1 means the picture's own.
  virtual void DrawPicture(const Picture& picture, int32_t x, int32_t y, int32_t width = -1,
                           int32_t height = -1) = 0;
  // A bitmap's block copied 1:1 leaving out the pixels of exactly key_color.
  virtual void DrawBitmapKeyed(const Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t sx, int32_t sy, ColorRef key_color) = 0;
  // Grey copy of a bitmap or icon: each pixel's grey is (r + g + b) \ 3. An icon keeps its
  // transparent parts; a bitmap becomes an opaque grey rectangle. Returns false for a picture
  // that is neither (nothing is drawn).
  virtual bool DrawGreyedPicture(const Picture& picture, int32_t x, int32_t y, int32_t width = -1,
                                 int32_t height = -1) = 0;

  // ---- Text (GDI: no antialiasing of shapes, text drawn in the font's own way)
  // TextWidth and TextHeight of a picture box: the advance width of the text and the font's
  // line height, in whole pixels. "&" counts as a character here.
  virtual SizeI TextExtent(std::u16string_view text, const Font& font) const = 0;
  // TextOut: the text with its cell's top-left corner at (x, y), transparent background.
  virtual void TextOut(int32_t x, int32_t y, std::u16string_view text, const Font& font, ColorRef color) = 0;
  // DrawText on one line. Unless kDtNoPrefix, a single "&" is dropped and underlines the next
  // character and "&&" shows one "&". Clipped to the rectangle unless kDtNoClip. Returns the
  // height of the text drawn.
  virtual int32_t DrawText(std::u16string_view text, const RectI& rect, const Font& font, ColorRef color,
                           int32_t flags = kDtSingleLine) = 0;

  // A GDI+ graphics on this surface, drawing straight into its image. It keeps drawing into the
  // image it was made on: after Resize, make a new one.
  virtual std::unique_ptr<Graphics> CreateGraphics() = 0;
};

}  // namespace tarnwick::platform

#pragma once
#include <memory>

#include "platform/canvas/Surface.h"
#include "platform/win32/canvas/Gdip.h"
#include "platform/win32/canvas/Win32Fonts.h"

namespace tarnwick::win32 {

class Win32Canvas;

// A kept RGB image on a 32-bit top-down DIB section selected into a memory DC. GDI draws on the
// DC after every coordinate has been clipped to the surface as the other platform clips it, so
// that no call hands GDI numbers it would wrap or refuse; pixels are read from the bits.
class Win32Surface final : public platform::Surface {
 public:
  Win32Surface(const Win32Canvas& canvas, int32_t width, int32_t height, platform::ColorRef back_color);
  ~Win32Surface() override;
  Win32Surface(const Win32Surface&) = delete;
  Win32Surface& operator=(const Win32Surface&) = delete;

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  void Resize(int32_t width, int32_t height) override;
  platform::ColorRef BackColor() const override { return back_color_; }
  void SetBackColor(platform::ColorRef color) override { back_color_ = color; }
  void Cls() override;

  platform::ColorRef GetPixel(int32_t x, int32_t y) const override;
  void SetPixel(int32_t x, int32_t y, platform::ColorRef color) override;
  platform::Image GetImage() const override;
  platform::Image GetPixels(const platform::RectI& rect) const override;
  void PutPixels(int32_t x, int32_t y, const platform::Image& image) override;
  void BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const platform::Surface& source,
              int32_t sx, int32_t sy) override;
  void StretchBlt(const platform::RectI& dest, const platform::Surface& source,
                  const platform::RectI& src) override;

  void FillRect(const platform::RectI& rect, platform::ColorRef color) override;
  void FrameRect(const platform::RectI& rect, platform::ColorRef color) override;
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, platform::ColorRef color,
            platform::PenStyle style = platform::PenStyle::kSolid) override;
  void GradientFillV(const platform::RectI& rect, platform::ColorRef top_color,
                     platform::ColorRef bottom_color) override;
  void DrawEdge(const platform::RectI& rect, int32_t edge, int32_t flags) override;

  void DrawPicture(const platform::Picture& picture, int32_t x, int32_t y, int32_t width = -1,
                   int32_t height = -1) override;
  void DrawBitmapKeyed(const platform::Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t sx, int32_t sy, platform::ColorRef key_color) override;
  bool DrawGreyedPicture(const platform::Picture& picture, int32_t x, int32_t y, int32_t width = -1,
                         int32_t height = -1) override;

  platform::SizeI TextExtent(std::u16string_view text, const platform::Font& font) const override;
  void TextOut(int32_t x, int32_t y, std::u16string_view text, const platform::Font& font,
               platform::ColorRef color) override;
  int32_t DrawText(std::u16string_view text, const platform::RectI& rect, const platform::Font& font,
                   platform::ColorRef color, int32_t flags = platform::kDtSingleLine) override;

  std::unique_ptr<platform::Graphics> CreateGraphics() override;

  // The memory DC with the DIB selected, for blitting to a window; call Flush before reading bits.
  HDC dc() const { return dc_; }
  // The DIB section and its pixels. A graphics keeps the one it was made on alive, so that one
  // used after a Resize draws into the image it was made on, as the other platform's does.
  struct Dib {
    HBITMAP bitmap = nullptr;
    uint32_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    Dib() = default;
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;
    ~Dib();
  };
  const std::shared_ptr<Dib>& dib() const { return dib_; }
  uint32_t* bits() const { return dib_->bits; }
  const Win32Canvas& canvas() const { return canvas_; }
  // One line of text laid out as the canvas lays text out, its cell's corner at (x, y), within
  // clip when given, the unit at underline (or none for -1) underlined; antialiased as the
  // font's own way unless asked not to be.
  void ShowLine(int64_t x, int64_t y, std::u16string_view text, const platform::Font& font,
                platform::ColorRef color, const platform::RectI* clip, int32_t underline,
                bool antialias = true);
  // Glyphs painted from their outlines blended into the pixels in the colour, the line's cell at
  // (x, y), within clip when given.
  void PaintGlyphs(const Win32Fonts::PaintedLine& line, double x, double y, const platform::RectI* clip,
                   platform::Argb color);

 private:
  // A DIB section of the size filled with the background colour; throws when GDI cannot make one.
  std::shared_ptr<Dib> Make(int32_t width, int32_t height) const;
  uint32_t* Row(int32_t y) const { return dib_->bits + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  // Draws an image (straight alpha) stretched into the rectangle, nearest pixel, blended.
  void DrawImage(const platform::Image& image, int32_t x, int32_t y, int32_t width, int32_t height);

  const Win32Canvas& canvas_;
  HDC dc_ = nullptr;
  std::shared_ptr<Dib> dib_;
  HGDIOBJ old_bitmap_ = nullptr;
  int32_t width_ = 1;
  int32_t height_ = 1;
  platform::ColorRef back_color_;
};

// The colour laid over a DIB pixel with a coverage of a (0 to 255).
uint32_t Blend(uint32_t pixel, platform::Argb color, uint32_t a);

// A temporary DIB section with an image's pixels (premultiplied when asked) in a memory DC, as
// the source of a blit.
class DibOfImage {
 public:
  DibOfImage(const platform::Image& image, bool premultiply);
  ~DibOfImage();
  DibOfImage(const DibOfImage&) = delete;
  DibOfImage& operator=(const DibOfImage&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace tarnwick::win32

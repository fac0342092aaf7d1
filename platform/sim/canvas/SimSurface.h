#pragma once
#include <cairo.h>

#include "platform/canvas/Surface.h"

namespace tarnwick::sim {

class SimCanvas;

// A Cairo image surface of that size, or PlatformError(7, out of memory) when Cairo cannot make it
// (no memory, or beyond the sizes it makes), as a system refusing a bitmap fails on Windows.
cairo_surface_t* NewImageSurface(cairo_format_t format, int32_t width, int32_t height);

// A kept RGB image on a Cairo image surface. GDI operations write its pixels directly, so their
// pixel rules are exact; text and the GDI+ graphics go through Cairo.
class SimSurface final : public platform::Surface {
 public:
  SimSurface(const SimCanvas& canvas, int32_t width, int32_t height, platform::ColorRef back_color);
  ~SimSurface() override;
  SimSurface(const SimSurface&) = delete;
  SimSurface& operator=(const SimSurface&) = delete;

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

  cairo_surface_t* cairo() const { return surface_; }
  const SimCanvas& canvas() const { return canvas_; }

 private:
  uint32_t* Row(int32_t y) const;
  void Begin() const;  // before direct pixel access
  void End();          // after direct pixel writes
  void Put(int32_t x, int32_t y, uint32_t rgb);
  // Blends a straight-alpha pixel over the pixel at (x, y).
  void Blend(int32_t x, int32_t y, platform::Argb argb);
  // A stretched picture image: nearest pixel; with alpha, transparent pixels leave the surface.
  void DrawImageNearest(const platform::Image& image, int32_t x, int32_t y, int32_t width, int32_t height,
                        bool use_alpha);

  const SimCanvas& canvas_;
  cairo_surface_t* surface_ = nullptr;
  int32_t width_ = 1;
  int32_t height_ = 1;
  platform::ColorRef back_color_;
};

}  // namespace tarnwick::sim

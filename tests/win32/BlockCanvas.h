/*
 * A test canvas whose surfaces keep a plain ARGB image and draw only rectangles: fills, frames,
 * block copies and single pixels land exactly, while lines, edges, stretched copies, pictures and
 * text draw nothing. BlockCanvas makes each BlockSurface and resolves a system-colour back colour
 * first, so the surface only ever stores an RGB colour. Every ColorRef goes in through ArgbOf and
 * comes back out through ColorRefOf. Text is measured at a fixed 8 by 16 pixels a character.
 * Loading a picture or asking for a graphics throws a PlatformError.
 */
#pragma once
// A canvas of plain pixel blocks for the window tests: surfaces fill, frame and copy rectangles
// exactly and leave text and pictures out, so a test of painting checks where each window's block
// lands without depending on fonts or on the system's drawing.
#include <algorithm>
#include <memory>
#include <string>

#include "base/error.h"
#include "platform/canvas/Canvas.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

// Alpha is always 255; the low, middle and high bytes of the ColorRef are passed in that order as
// the colour parts.
inline platform::Argb ArgbOf(platform::ColorRef c) {
  return platform::MakeArgb(255, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
// Moves bits 16–23 to the low byte, keeps the middle byte, moves the low byte up to bits 16–23 and
// drops the alpha.
inline platform::ColorRef ColorRefOf(platform::Argb a) {
  return ((a >> 16) & 0xFF) | (a & 0xFF00) | ((a & 0xFF) << 16);
}

class BlockSurface final : public platform::Surface {
 public:
  BlockSurface(int32_t w, int32_t h, platform::ColorRef back) : image_(w, h, ArgbOf(back)), back_(back) {}
  int32_t Width() const override { return image_.width; }
  int32_t Height() const override { return image_.height; }
  // The new image is at least 1 by 1 and starts in the back colour; only the overlap is copied. A
  // 10 by 10 surface resized to 20 by 5 keeps its top five rows, and the new columns take the back
  // colour.
  void Resize(int32_t w, int32_t h) override {
    platform::Image next(std::max(1, w), std::max(1, h), ArgbOf(back_));
    for (int32_t y = 0; y < std::min(h, image_.height); ++y)
      for (int32_t x = 0; x < std::min(w, image_.width); ++x) next.At(x, y) = image_.At(x, y);
    image_ = std::move(next);
  }
  platform::ColorRef BackColor() const override { return back_; }
  void SetBackColor(platform::ColorRef c) override { back_ = c; }
  // Clears to the current back colour, which SetBackColor may have changed without any
  // translation.
  void Cls() override { FillRect({0, 0, image_.width, image_.height}, back_); }
  platform::ColorRef GetPixel(int32_t x, int32_t y) const override {
    return In(x, y) ? ColorRefOf(image_.At(x, y)) : platform::kInvalidColor;
  }
  void SetPixel(int32_t x, int32_t y, platform::ColorRef c) override {
    if (In(x, y)) image_.At(x, y) = ArgbOf(c);
  }
  platform::Image GetImage() const override { return image_; }
  platform::Image GetPixels(const platform::RectI& r) const override {
    // Pixels of the rectangle that fall outside the image stay as the new Image made them.
    platform::Image out(r.Width(), r.Height());
    for (int32_t y = 0; y < out.height; ++y)
      for (int32_t x = 0; x < out.width; ++x)
        if (In(r.left + x, r.top + y)) out.At(x, y) = image_.At(r.left + x, r.top + y);
    return out;
  }
  void PutPixels(int32_t x, int32_t y, const platform::Image& image) override {
    for (int32_t j = 0; j < image.height; ++j)
      for (int32_t i = 0; i < image.width; ++i)
        if (In(x + i, y + j)) image_.At(x + i, y + j) = image.At(i, j) | 0xFF000000;
  }
  void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const platform::Surface& source, int32_t sx,
              int32_t sy) override {
    // Reads the source through GetPixels, so any part of the rectangle outside the source comes in
    // as the default pixels, made opaque.
    PutPixels(x, y, source.GetPixels({sx, sy, sx + w, sy + h}));
  }
  void StretchBlt(const platform::RectI&, const platform::Surface&, const platform::RectI&) override {}
  void FillRect(const platform::RectI& r, platform::ColorRef c) override {
    // Clipped to the image, with right and bottom exclusive; an empty or inverted rectangle fills
    // nothing.
    for (int32_t y = std::max(0, r.top); y < std::min(r.bottom, image_.height); ++y)
      for (int32_t x = std::max(0, r.left); x < std::min(r.right, image_.width); ++x)
        image_.At(x, y) = ArgbOf(c);
  }
  void FrameRect(const platform::RectI& r, platform::ColorRef c) override {
    // Four one-pixel strips inside the rectangle's edges, with each corner filled twice. For
    // {0,0,4,3} this fills rows 0 and 2 and columns 0 and 3.
    FillRect({r.left, r.top, r.right, r.top + 1}, c);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, c);
    FillRect({r.left, r.top, r.left + 1, r.bottom}, c);
    FillRect({r.right - 1, r.top, r.right, r.bottom}, c);
  }
  void Line(int32_t, int32_t, int32_t, int32_t, platform::ColorRef, platform::PenStyle) override {}
  void GradientFillV(const platform::RectI& r, platform::ColorRef top, platform::ColorRef) override {
    // Filled flat in the top colour; the bottom colour is ignored.
    FillRect(r, top);
  }
  void DrawEdge(const platform::RectI&, int32_t, int32_t) override {}
  void DrawPicture(const platform::Picture&, int32_t, int32_t, int32_t, int32_t) override {}
  void DrawBitmapKeyed(const platform::Picture&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                       platform::ColorRef) override {}
  bool DrawGreyedPicture(const platform::Picture&, int32_t, int32_t, int32_t, int32_t) override {
    return false;
  }
  platform::SizeI TextExtent(std::u16string_view text, const platform::Font&) const override {
    // The font is ignored; "abc" measures 24 by 16.
    return {static_cast<int32_t>(text.size()) * 8, 16};
  }
  void TextOut(int32_t, int32_t, std::u16string_view, const platform::Font&, platform::ColorRef) override {}
  int32_t DrawText(std::u16string_view, const platform::RectI&, const platform::Font&, platform::ColorRef,
                   int32_t) override {
    // Draws nothing but reports a height of 16, one line.
    return 16;
  }
  std::unique_ptr<platform::Graphics> CreateGraphics() override {
    throw PlatformError(kErrObjectNotSet, "no graphics on a block surface");
  }

 private:
  bool In(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < image_.width && y < image_.height; }
  platform::Image image_;
  platform::ColorRef back_;
};

class BlockCanvas final : public platform::Canvas {
 public:
  std::unique_ptr<platform::Surface> CreateSurface(int32_t w, int32_t h, platform::ColorRef back) override {
    // The back colour is translated before the surface stores it.
    return std::make_unique<BlockSurface>(w, h, TranslateColor(back));
  }
  int32_t ScreenDpi() const override { return 96; }
  platform::ColorRef TranslateColor(platform::ColorRef c, int32_t = 0) const override {
    // With the high bit set, the low byte is taken as a system colour index: 0x80000005 becomes
    // GetSysColor(5).
    return (c & 0x80000000u) ? SysColor(static_cast<int32_t>(c & 0xFF)) : c;
  }
  platform::ColorRef SysColor(int32_t index) const override { return ::GetSysColor(index); }
  platform::Picture LoadPicture(std::string_view) const override {
    throw PlatformError(platform::kErrInvalidPicture, "no pictures on a block canvas");
  }
  std::string EncodePng(const platform::Image&) const override { return {}; }
  std::string EncodeJpeg(const platform::Image&, int32_t) const override { return {}; }
  platform::SizeI TextExtent(std::u16string_view text, const platform::Font&) const override {
    return {static_cast<int32_t>(text.size()) * 8, 16};
  }
};

}  // namespace tarnwick::win32

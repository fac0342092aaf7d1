#pragma once
// The drawing facility of the platform: makes surfaces, translates colours, reads and writes
// picture files. One instance per simulated machine; it holds the
// system colours and the screen resolution.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas/Color.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Picture.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::platform {

// Runtime error number for bytes that hold no picture that can be read.
constexpr int32_t kErrInvalidPicture = 481;

class Canvas {
 public:
  virtual ~Canvas() = default;

  // A surface of that size filled with the background colour (white unless given).
  virtual std::unique_ptr<Surface> CreateSurface(int32_t width, int32_t height,
                                                 ColorRef back_color = 0xFFFFFF) = 0;

  // Pixels per inch of the screen (96 unless set otherwise).
  virtual int32_t ScreenDpi() const = 0;
  // OleTranslateColor: an RGB value unchanged, a system colour (0x80000000 | index) its
  // current value; kInvalidColor for anything else. Palettes are not supported; pass 0.
  virtual ColorRef TranslateColor(ColorRef color, int32_t palette = 0) const = 0;
  // GetSysColor; kInvalidColor for an unknown index.
  virtual ColorRef SysColor(int32_t index) const = 0;

  // JPEG, PNG, BMP, ICO or this platform's metafile file, recognised by content. Throws
  // PlatformError(kErrInvalidPicture) for anything else or a damaged file.
  virtual Picture LoadPicture(std::string_view bytes) const = 0;
  virtual std::string EncodePng(const Image& image) const = 0;
  // Speed before size, for a picture that is made to be used at once (a bitmap on the clipboard).
  virtual std::string EncodePngFast(const Image& image) const { return EncodePng(image); }
  // Quality 0 to 100 (clamped); the gallery writes 80.
  virtual std::string EncodeJpeg(const Image& image, int32_t quality) const = 0;

  // The picture export starts the imaging library for each picture it saves and stops it after
  // (GDI+ counts its starts, so the canvas's own use goes on). StartImaging throws a
  // PlatformError when the library does not start; StopImaging follows only a start that did.
  virtual void StartImaging() {}
  virtual void StopImaging() {}

  // Width of the text in whole pixels and the font's line height, as a surface measures them.
  virtual SizeI TextExtent(std::u16string_view text, const Font& font) const = 0;
  // Bounds in whole pixels of the ink of the text laid out from (0, 0), as Graphics measures
  // them on any surface; what drawing labels measure with, so they need no surface of their own.
  virtual RectI MeasureInkBounds(std::u16string_view text, const Font& font) {
    auto scratch = CreateSurface(1, 1);
    return scratch->CreateGraphics()->MeasureInkBounds(text, font, {0, 0});
  }
};

}  // namespace tarnwick::platform

#pragma once
// A picture object as the forms runtime holds one: a kind, a size in HIMETRIC (hundredths of a
// millimetre) and its content. Bitmaps and icons hold pixels (an icon's mask is its alpha: 0 is
// transparent). A metafile (kind kEnhMetafile) holds vector drawing that renders at any size: in
// memory it is the recorded drawing commands; a metafile file of this platform holds the drawing
// as a high-resolution image beside its logical size.
#include <cstdint>
#include <memory>

#include "platform/canvas/Geometry.h"
#include "platform/canvas/Image.h"

namespace tarnwick::platform {

class Graphics;

// Picture type numbers of the runtime.
enum class PictureKind : int32_t { kNone = 0, kBitmap = 1, kMetafile = 2, kIcon = 3, kEnhMetafile = 4 };

// Vector content of a metafile picture, drawn into a destination rectangle of a graphics.
class MetafileContent {
 public:
  virtual ~MetafileContent() = default;
  // Logical size in pixels at which the drawing was recorded.
  virtual SizeI Size() const = 0;
  virtual void Play(Graphics& graphics, const RectF& dest) const = 0;
};

class Picture {
 public:
  // No picture (kind kNone, size 0).
  Picture() = default;
  static Picture FromBitmap(Image pixels, int32_t dpi = 96);
  static Picture FromIcon(Image pixels, int32_t dpi = 96);
  static Picture FromMetafile(std::shared_ptr<const MetafileContent> content, int32_t dpi = 96);

  PictureKind kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == PictureKind::kNone; }
  // Size in HIMETRIC, as the runtime's Width and Height of a picture report it.
  int32_t HimetricWidth() const { return himetric_w_; }
  int32_t HimetricHeight() const { return himetric_h_; }
  // Size in pixels at the given resolution: HIMETRIC * dpi / 2540, halves to even.
  SizeI PixelSize(int32_t dpi = 96) const;

  // Bitmaps and icons: their pixels. A metafile has none (render it instead).
  const Image& pixels() const { return pixels_; }
  const std::shared_ptr<const MetafileContent>& metafile() const { return metafile_; }

  // HIMETRIC of a pixel count: pixels * 2540 / dpi, halves to even.
  static int32_t PixelsToHimetric(int32_t pixels, int32_t dpi = 96);
  static int32_t HimetricToPixels(int32_t himetric, int32_t dpi = 96);

 private:
  PictureKind kind_ = PictureKind::kNone;
  int32_t himetric_w_ = 0;
  int32_t himetric_h_ = 0;
  Image pixels_;
  std::shared_ptr<const MetafileContent> metafile_;
};

}  // namespace tarnwick::platform

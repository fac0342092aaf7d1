/*
 * Builds pictures from pixels or metafile content and stores their size in HIMETRIC, converted
 * from pixels at the given dpi; PixelSize converts back, so a size survives the round trip only up
 * to rounding.
 */
#include "platform/canvas/Picture.h"

#include <utility>

#include "base/vbnum.h"

namespace tarnwick::platform {

int32_t Picture::PixelsToHimetric(int32_t pixels, int32_t dpi) {
  // For example, 10 pixels at 96 dpi give 10 * 2540 / 96 = 264.58, rounded to 265.
  return ToInt32(static_cast<double>(pixels) * 2540.0 / dpi);
}

int32_t Picture::HimetricToPixels(int32_t himetric, int32_t dpi) {
  return ToInt32(static_cast<double>(himetric) * dpi / 2540.0);
}

Picture Picture::FromBitmap(Image pixels, int32_t dpi) {
  Picture p;
  p.kind_ = PictureKind::kBitmap;
  p.himetric_w_ = PixelsToHimetric(pixels.width, dpi);
  p.himetric_h_ = PixelsToHimetric(pixels.height, dpi);
  p.pixels_ = std::move(pixels);
  return p;
}

Picture Picture::FromIcon(Image pixels, int32_t dpi) {
  // An icon is sized exactly as a bitmap; only the kind differs.
  Picture p = FromBitmap(std::move(pixels), dpi);
  p.kind_ = PictureKind::kIcon;
  return p;
}

Picture Picture::FromMetafile(std::shared_ptr<const MetafileContent> content, int32_t dpi) {
  Picture p;
  // Null content leaves the default picture: kind kNone and size 0.
  if (!content) return p;
  p.kind_ = PictureKind::kEnhMetafile;
  const SizeI size = content->Size();
  p.himetric_w_ = PixelsToHimetric(size.cx, dpi);
  p.himetric_h_ = PixelsToHimetric(size.cy, dpi);
  p.metafile_ = std::move(content);
  return p;
}

SizeI Picture::PixelSize(int32_t dpi) const {
  return {HimetricToPixels(himetric_w_, dpi), HimetricToPixels(himetric_h_, dpi)};
}

}  // namespace tarnwick::platform

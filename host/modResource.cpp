/*
 * Turns the library's built-in bitmaps into button pictures: LoadResBitmap decodes the bytes,
 * BitmapToPicture stores an image as PNG with its size, and CreateMaskPicture builds a
 * black-and-white image from a picture's mask colour and passes it through BitmapToPicture.
 */
#include "host/modResource.h"

#include <algorithm>
#include <string>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/canvas/Canvas.h"

namespace tarnwick {

platform::Picture LoadResBitmap(const AddinContext& ctx, int32_t id) {
  const std::string_view bytes = BuiltInBitmap(id);
  if (bytes.empty()) throw PlatformError(kErrResourceNotFound, "resource not found: " + std::to_string(id));
  try {
    platform::Picture picture = ctx.canvas().LoadPicture(bytes);
    if (picture.kind() != platform::PictureKind::kBitmap)
      throw PlatformError(kErrResourceNotFound, "not a bitmap");
    return picture;
  } catch (const PlatformError&) {
    throw PlatformError(kErrResourceNotFound, "resource unreadable: " + std::to_string(id));
  }
}

platform::word::ButtonPicturePtr BitmapToPicture(const AddinContext& ctx, const platform::Image& pixels) {
  auto out = std::make_shared<platform::word::ButtonPicture>();
  out->png = ctx.canvas().EncodePng(pixels);
  out->width = pixels.width;
  out->height = pixels.height;
  return out;
}

platform::word::ButtonPicturePtr CreateMaskPicture(const AddinContext& ctx, const platform::Picture& picture,
                                                   int32_t maskColor) {
  // The size comes from the picture's HIMETRIC size through the screen's twips per pixel, as the
  // mask bitmap is made compatible with the screen.
  const auto pixelsOf = [](int32_t himetric, float twipsPerPixel) {
    if (twipsPerPixel <= 0) return 0;
    // Example: 423 HIMETRIC is 239.8 twips; at 15 twips per pixel that rounds to 16 pixels.
    return static_cast<int32_t>(RoundHalfEven(himetric * 1440.0 / 2540.0 / twipsPerPixel));
  };
  const int32_t w = std::max(0, pixelsOf(picture.HimetricWidth(), ctx.twipsPerPixelX));
  const int32_t h = std::max(0, pixelsOf(picture.HimetricHeight(), ctx.twipsPerPixelY));
  // A fresh bitmap starts black; only the part the picture covers is copied.
  platform::Image mask(w, h, 0xFF000000);
  const platform::Image& src = picture.pixels();
  // Swaps the red and blue bytes into the pixel's order, so 0x0000FF becomes 0xFF0000.
  const uint32_t key = (static_cast<uint32_t>(maskColor) & 0xFF) << 16 |
                       (static_cast<uint32_t>(maskColor) & 0xFF00) |
                       (static_cast<uint32_t>(maskColor) >> 16 & 0xFF);
  // The loops stop at the smaller of each size, so a mask bigger than the source stays black
  // beyond it; alpha is ignored in the comparison.
  for (int32_t y = 0; y < std::min(h, src.height); ++y) {
    for (int32_t x = 0; x < std::min(w, src.width); ++x) {
      if ((src.At(x, y) & 0xFFFFFF) == key) mask.At(x, y) = 0xFFFFFFFF;
    }
  }
  return BitmapToPicture(ctx, mask);
}

}  // namespace tarnwick

/*
 * Converts pixels between the canvas's Image and GDI bitmaps. One way builds a top-down 32-bit DIB
 * section with premultiplied colours; the other reads any bitmap back through GetDIBits.
 */
#include "platform/win32/GdiBitmap.h"

#include "base/error.h"

namespace tarnwick::win32 {

HBITMAP PremultipliedBitmapOf(const platform::Image& image) {
  // The negative height makes the DIB top-down, so out[i] lines up with image.pixels[i] row by
  // row.
  BITMAPINFOHEADER header{sizeof header, image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap =
      CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) throw PlatformError(kErrPermissionDenied, "out of GDI objects for a bitmap");
  auto* out = static_cast<uint32_t*>(bits);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint32_t p = image.pixels[i], a = p >> 24;
    // Rounds to the nearest value: with c = 200 and a = 128, (25600 + 127) / 255 gives 100.
    const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    // Alpha stays in the top byte unscaled; only the three colour bytes are multiplied by it.
    out[i] = a << 24 | scale(p >> 16 & 0xFF) << 16 | scale(p >> 8 & 0xFF) << 8 | scale(p & 0xFF);
  }
  GdiFlush();
  return bitmap;
}

std::optional<platform::Image> ReadBitmap(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !::GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
    return std::nullopt;
  platform::Image image(info.bmWidth, info.bmHeight);
  BITMAPINFOHEADER header{sizeof header, info.bmWidth, -info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), image.pixels.data(),
                             reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // A partial read counts as a failure, not a short image.
  if (rows != info.bmHeight) return std::nullopt;
  return image;
}

}  // namespace tarnwick::win32

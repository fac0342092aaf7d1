#pragma once
// Pixels in and out of GDI bitmaps.
#include <optional>

#include "platform/canvas/Image.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

// A top-down 32-bit DIB section of the pixels, premultiplied by their alpha as GDI blends them.
// PlatformError when GDI has no room for it.
HBITMAP PremultipliedBitmapOf(const platform::Image& image);

// The pixels of any bitmap, top row first, as GDI converts them to 32 bits (the fourth byte as the
// bitmap holds it); nullopt for no bitmap or one that cannot be read.
std::optional<platform::Image> ReadBitmap(HBITMAP bitmap);

}  // namespace tarnwick::win32

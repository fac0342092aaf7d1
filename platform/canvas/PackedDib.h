#pragma once
// Device-independent bitmaps in their packed form (an info header, bit fields or a colour table,
// then the rows), as the clipboard's CF_DIB holds them and a BMP file holds them after its
// file header.
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas/Image.h"

namespace tarnwick::platform {

// The pixels at 32 bits, bottom row first, the fourth byte zero as the format asks.
std::string ImageToDib(const Image& image);
// The pixels of a packed DIB of 1, 4, 8, 16, 24 or 32 bits a pixel, uncompressed or with bit
// fields, rows in either order, all opaque; nullopt for anything else, for bytes that are too
// short, or for a bitmap of more than 2^26 pixels.
std::optional<Image> DibToImage(std::string_view dib);

}  // namespace tarnwick::platform

#pragma once
// The library's bitmap resources and the pictures Office buttons take.
#include <cstdint>
#include <string_view>

#include "core/AddinContext.h"
#include "platform/canvas/Picture.h"
#include "platform/word/Word.h"

namespace tarnwick {

// Runtime error of LoadResPicture for a resource the library does not have.
inline constexpr int32_t kErrResourceNotFound = 326;

// Bitmap resource `id`, built into the library (resources/bitmaps/<id>.png), so no file of the
// add-in folder can take a button's picture away. PlatformError (kErrResourceNotFound) when there
// is none or it cannot be read.
platform::Picture LoadResBitmap(const AddinContext& ctx, int32_t id);

// The PNG bytes of bitmap resource `id`; empty when the library has none.
std::string_view BuiltInBitmap(int32_t id);

// A picture as an Office button shows it.
platform::word::ButtonPicturePtr BitmapToPicture(const AddinContext& ctx, const platform::Image& pixels);

// A one-bit mask of the picture's pixel size: white exactly where the picture has the mask colour
// (red in the low byte), black elsewhere. Office shows the white parts as transparent.
platform::word::ButtonPicturePtr CreateMaskPicture(const AddinContext& ctx, const platform::Picture& picture,
                                                   int32_t maskColor);

}  // namespace tarnwick

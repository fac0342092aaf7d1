#include "platform/win32/com/OlePicture.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "platform/canvas/Canvas.h"
#include "platform/win32/GdiBitmap.h"

namespace tarnwick::win32 {

namespace {

[[noreturn]] void Invalid(const char* what) { throw PlatformError(platform::kErrInvalidPicture, what); }

// The pixels of a picture's bitmap.
platform::Image Read(HBITMAP bitmap) {
  auto image = ReadBitmap(bitmap);
  if (!image) Invalid("the picture's pixels cannot be read");
  return std::move(*image);
}

ComRef<IPictureDisp> Create(PICTDESC& desc) {
  ComRef<IPictureDisp> out;
  // The picture object owns the handle from here on and deletes it with itself.
  if (FAILED(OleCreatePictureIndirect(&desc, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(out.out()))))
    return {};
  return out;
}

}  // namespace

ComRef<IPictureDisp> PictureDispOf(const platform::Picture& picture) {
  const platform::Image& pixels = picture.pixels();
  if (picture.IsEmpty()) return {};
  if (picture.kind() != platform::PictureKind::kBitmap && picture.kind() != platform::PictureKind::kIcon)
    Invalid("only bitmaps and icons become button pictures");
  if (pixels.IsEmpty()) Invalid("a picture without pixels");
  PICTDESC desc{};
  desc.cbSizeofstruct = sizeof desc;
  if (picture.kind() == platform::PictureKind::kBitmap) {
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = PremultipliedBitmapOf(pixels);
    auto out = Create(desc);
    if (!out) DeleteObject(desc.bmp.hbitmap);
    if (!out) throw PlatformError(kErrPermissionDenied, "cannot make a picture object");
    return out;
  }
  // An icon: the colours with their alpha, and an AND mask that is all zeros (the alpha decides).
  HBITMAP colour = PremultipliedBitmapOf(pixels);
  std::vector<uint8_t> zeros(static_cast<size_t>((pixels.width + 15) / 16 * 2) * pixels.height, 0);
  HBITMAP mask = CreateBitmap(pixels.width, pixels.height, 1, 1, zeros.data());
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
  DeleteObject(colour);
  if (mask) DeleteObject(mask);
  if (!icon) throw PlatformError(kErrPermissionDenied, "out of GDI objects for an icon");
  desc.picType = PICTYPE_ICON;
  desc.icon.hicon = icon;
  auto out = Create(desc);
  if (!out) DestroyIcon(icon);
  if (!out) throw PlatformError(kErrPermissionDenied, "cannot make a picture object");
  return out;
}

platform::Image PixelsOf(IDispatch* dispatch) {
  ComRef<IPicture> picture;
  if (!dispatch || FAILED(dispatch->QueryInterface(IID_IPicture, reinterpret_cast<void**>(picture.out()))))
    Invalid("not a picture object");
  SHORT type = PICTYPE_NONE;
  OLE_HANDLE handle = 0;
  if (FAILED(picture->get_Type(&type)) || FAILED(picture->get_Handle(&handle)))
    Invalid("not a picture object");
  // OLE_HANDLE is 32 bits wide; GDI handles fit in it on both architectures.
  const auto h = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(handle));
  if (type == PICTYPE_BITMAP) {
    platform::Image image = Read(static_cast<HBITMAP>(h));
    for (auto& p : image.pixels) p |= 0xFF000000u;
    return image;
  }
  if (type == PICTYPE_ICON) {
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(h), &info)) Invalid("an icon without bitmaps");
    platform::Image image;
    try {
      image = Read(info.hbmColor);
    } catch (const PlatformError&) {
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
      throw;
    }
    DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    // Back from premultiplied.
    for (auto& p : image.pixels) {
      const uint32_t a = p >> 24;
      const auto unscale = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
      p = a << 24 | unscale(p >> 16 & 0xFF) << 16 | unscale(p >> 8 & 0xFF) << 8 | unscale(p & 0xFF);
    }
    return image;
  }
  Invalid("only bitmap and icon pictures have pixels");
}

}  // namespace tarnwick::win32

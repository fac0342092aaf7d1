#pragma once
// GDI and GDI+'s flat API for the canvas, with owners that release what they hold. GDI+ objects
// are made and freed through the flat functions only, so no C++ wrapper class of the system's
// headers is used.
#include "platform/win32/WinApi.h"
// After windows.h; the C++ classes of gdiplus.h are not used.
#include <gdiplus.h>

#include <memory>

namespace tarnwick::win32::gdip {

using namespace Gdiplus::DllExports;
using Gdiplus::GpStatus;
using Gdiplus::Ok;

template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* p) const {
    if (p) Free(p);
  }
};
template <typename T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

using Bitmap = Owned<Gdiplus::GpBitmap, GdipDisposeImage>;
using Image = Owned<Gdiplus::GpImage, GdipDisposeImage>;
using Graphics = Owned<Gdiplus::GpGraphics, GdipDeleteGraphics>;
using Pen = Owned<Gdiplus::GpPen, GdipDeletePen>;
using Brush = Owned<Gdiplus::GpBrush, GdipDeleteBrush>;
using Path = Owned<Gdiplus::GpPath, GdipDeletePath>;
using Font = Owned<Gdiplus::GpFont, GdipDeleteFont>;
using FontFamily = Owned<Gdiplus::GpFontFamily, GdipDeleteFontFamily>;
using StringFormat = Owned<Gdiplus::GpStringFormat, GdipDeleteStringFormat>;
using Attributes = Owned<Gdiplus::GpImageAttributes, GdipDisposeImageAttributes>;

}  // namespace tarnwick::win32::gdip

namespace tarnwick::win32 {

// Runtime error number for a GDI object the system could not make (out of handles or memory).
constexpr int32_t kErrOutOfMemory = 7;

}  // namespace tarnwick::win32

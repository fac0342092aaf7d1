#pragma once
// OLE picture objects (IPictureDisp), the form in which Office takes a button's or a ribbon
// control's image and gives a button's picture back.
#include "platform/canvas/Picture.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/com/Dispatch.h"

// After windows.h, which it needs.
#include <olectl.h>

namespace tarnwick::win32 {

// A picture object that owns a bitmap (or, for an icon, an icon) of the picture's pixels. Null
// for an empty picture; PlatformError(kErrInvalidPicture) for a metafile, which Office does not
// show on a button.
ComRef<IPictureDisp> PictureDispOf(const platform::Picture& picture);

// The pixels of a bitmap or icon picture object, opaque (a button's picture has its mask apart);
// icons keep their transparency in the alpha. PlatformError(kErrInvalidPicture) for any other
// kind or a picture whose pixels cannot be read.
platform::Image PixelsOf(IDispatch* picture);

}  // namespace tarnwick::win32

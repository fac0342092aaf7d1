#include "platform/win32/Win32Clipboard.h"

#include <algorithm>
#include <cstring>

#include "base/error.h"
#include "platform/canvas/PackedDib.h"
#include "platform/win32/GdiBitmap.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

namespace {

// Another program may hold the clipboard for a moment (a clipboard viewer reading what changed,
// the system's own clipboard handling): it is asked again for a fifth of a second.
bool OpenWithRetry(HWND owner) {
  for (int i = 0; i < 20; ++i) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

class Opened {
 public:
  explicit Opened(HWND owner) {
    if (!OpenWithRetry(owner)) throw PlatformError(kErrPermissionDenied, "the clipboard is in use");
  }
  ~Opened() { CloseClipboard(); }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
};

void Empty() {
  if (!EmptyClipboard()) throw PlatformError(kErrPermissionDenied, "the clipboard could not be emptied");
}

}  // namespace

Win32Clipboard::Win32Clipboard(const platform::Canvas* canvas)
    : canvas_(canvas),
      owner_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)),
      rtfFormat_(RegisterClipboardFormatW(L"Rich Text Format")) {}

Win32Clipboard::~Win32Clipboard() {
  if (owner_) DestroyWindow(static_cast<HWND>(owner_));
}

void Win32Clipboard::Clear() {
  Opened open(static_cast<HWND>(owner_));
  Empty();
}

bool Win32Clipboard::Has(platform::ClipFormat format) const {
  switch (format) {
    case platform::ClipFormat::kText:
      return IsClipboardFormatAvailable(CF_UNICODETEXT);
    case platform::ClipFormat::kRtf:
      return rtfFormat_ && IsClipboardFormatAvailable(rtfFormat_);
    case platform::ClipFormat::kBitmap:
      return IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB);
    case platform::ClipFormat::kPicture:
      return IsClipboardFormatAvailable(CF_ENHMETAFILE);
  }
  return false;
}

// Writers clear first and then add each format, so Put adds to what is there.
void Win32Clipboard::Put(unsigned format, const void* data, size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  void* bytes = memory ? GlobalLock(memory) : nullptr;
  if (!bytes) {
    if (memory) GlobalFree(memory);
    throw PlatformError(kErrPermissionDenied, "out of memory for the clipboard");
  }
  std::memcpy(bytes, data, size);
  GlobalUnlock(memory);
  try {
    PutHandle(format, memory);
  } catch (const PlatformError&) {
    GlobalFree(memory);
    throw;
  }
}

void Win32Clipboard::PutHandle(unsigned format, void* handle) {
  Opened open(static_cast<HWND>(owner_));
  // Data is kept only for the clipboard's owner. After Clear this object owns it and each format
  // adds to the others; otherwise it takes the clipboard over first.
  if (GetClipboardOwner() != static_cast<HWND>(owner_)) Empty();
  if (!SetClipboardData(format, handle))
    throw PlatformError(kErrPermissionDenied, "the clipboard refused the data");
}

// Each read opens the clipboard first and then looks: what was there a moment before may have gone
// since, and a clipboard held by another program is an error, not an empty one.
std::optional<std::string> Win32Clipboard::Take(unsigned format) const {
  Opened open(static_cast<HWND>(owner_));
  if (!format || !IsClipboardFormatAvailable(format)) return std::nullopt;
  HANDLE memory = GetClipboardData(format);
  if (!memory) return std::nullopt;
  const void* data = GlobalLock(memory);
  if (!data) return std::nullopt;
  std::string bytes(static_cast<const char*>(data), GlobalSize(memory));
  GlobalUnlock(memory);
  return bytes;
}

void Win32Clipboard::SetText(std::u16string_view text) {
  std::u16string z(text);
  Put(CF_UNICODETEXT, z.c_str(), (z.size() + 1) * sizeof(char16_t));
}

std::optional<std::u16string> Win32Clipboard::GetText() const {
  const auto bytes = Take(CF_UNICODETEXT);
  if (!bytes) return std::nullopt;
  std::u16string text(bytes->size() / 2, u'\0');
  std::memcpy(text.data(), bytes->data(), text.size() * 2);
  text.resize(std::char_traits<char16_t>::length(text.c_str()));  // up to the terminating NUL
  return text;
}

void Win32Clipboard::SetRtf(std::string_view rtf) {
  std::string z(rtf);
  Put(rtfFormat_, z.c_str(), z.size() + 1);
}

std::optional<std::string> Win32Clipboard::GetRtf() const {
  auto bytes = Take(rtfFormat_);
  if (bytes) bytes->resize(std::strlen(bytes->c_str()));
  return bytes;
}

const platform::Canvas& Win32Clipboard::Codec() const {
  if (!canvas_) throw PlatformError(kErrObjectNotSet, "no canvas to convert bitmaps on the clipboard");
  return *canvas_;
}

namespace {

platform::Image BitmapPixels(const platform::Canvas& canvas, std::string_view bytes) {
  platform::Picture picture = canvas.LoadPicture(bytes);
  if (picture.pixels().IsEmpty())
    throw PlatformError(platform::kErrInvalidPicture, "the clipboard takes a bitmap with pixels");
  return picture.pixels();
}

// An enhanced metafile that shows the pixels, for a picture given as a bitmap file.
HENHMETAFILE MetafileOf(const platform::Image& image) {
  const std::string dib = platform::ImageToDib(image);
  // The frame in hundredths of a millimetre of the screen the drawing is recorded for, so that
  // it holds exactly the pixels.
  HDC screen = GetDC(nullptr);
  const int mm = GetDeviceCaps(screen, HORZSIZE), px = GetDeviceCaps(screen, HORZRES);
  const int mmV = GetDeviceCaps(screen, VERTSIZE), pxV = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  if (mm <= 0 || px <= 0 || mmV <= 0 || pxV <= 0)
    throw PlatformError(kErrPermissionDenied, "no screen to record for");
  const RECT frame{0, 0, MulDiv(image.width, mm * 100, px), MulDiv(image.height, mmV * 100, pxV)};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  if (!dc) throw PlatformError(kErrPermissionDenied, "cannot record a metafile");
  StretchDIBits(dc, 0, 0, image.width, image.height, 0, 0, image.width, image.height,
                dib.data() + sizeof(BITMAPINFOHEADER), reinterpret_cast<const BITMAPINFO*>(dib.data()),
                DIB_RGB_COLORS, SRCCOPY);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  if (!metafile) throw PlatformError(kErrPermissionDenied, "cannot record a metafile");
  return metafile;
}

}  // namespace

void Win32Clipboard::SetImage(platform::ClipFormat format, platform::ClipImage image) {
  if (format == platform::ClipFormat::kBitmap) {
    const std::string dib = platform::ImageToDib(BitmapPixels(Codec(), image.png));
    Put(CF_DIB, dib.data(), dib.size());
    return;
  }
  if (format != platform::ClipFormat::kPicture)
    throw PlatformError(kErrInvalidArgument, "a picture goes on the clipboard as a bitmap or a metafile");
  HENHMETAFILE metafile = nullptr;
  if (IsEnhMetafile(image.png)) {
    metafile = SetEnhMetaFileBits(static_cast<UINT>(image.png.size()),
                                  reinterpret_cast<const BYTE*>(image.png.data()));
    if (!metafile) throw PlatformError(platform::kErrInvalidPicture, "a damaged metafile");
  } else {
    metafile = MetafileOf(BitmapPixels(Codec(), image.png));
  }
  try {
    PutHandle(CF_ENHMETAFILE, metafile);
  } catch (const PlatformError&) {
    DeleteEnhMetaFile(metafile);
    throw;
  }
}

std::optional<platform::ClipImage> Win32Clipboard::GetImage(platform::ClipFormat format) const {
  if (format == platform::ClipFormat::kBitmap) return GetBitmap();
  if (format == platform::ClipFormat::kPicture) return GetMetafile();
  return std::nullopt;
}

std::optional<platform::ClipImage> Win32Clipboard::GetBitmap() const {
  std::optional<platform::Image> image;
  if (const auto dib = Take(CF_DIB)) {
    image = platform::DibToImage(*dib);
  } else {
    // A program that offers only a device-dependent bitmap.
    Opened open(static_cast<HWND>(owner_));
    const auto bitmap =
        static_cast<HBITMAP>(IsClipboardFormatAvailable(CF_BITMAP) ? GetClipboardData(CF_BITMAP) : nullptr);
    if (bitmap) image = ReadBitmap(bitmap);
    if (image)
      for (auto& p : image->pixels) p |= 0xFF000000u;
  }
  if (!image) return std::nullopt;
  return platform::ClipImage{Codec().EncodePng(*image), image->width, image->height};
}

std::optional<platform::ClipImage> Win32Clipboard::GetMetafile() const {
  Opened open(static_cast<HWND>(owner_));
  if (!IsClipboardFormatAvailable(CF_ENHMETAFILE)) return std::nullopt;
  HENHMETAFILE metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  if (!metafile) return std::nullopt;
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  ENHMETAHEADER header{};
  if (size == 0 || GetEnhMetaFileHeader(metafile, sizeof header, &header) == 0) return std::nullopt;
  std::string bytes(size, '\0');
  if (GetEnhMetaFileBits(metafile, size, reinterpret_cast<BYTE*>(bytes.data())) != size) return std::nullopt;
  // The frame is in hundredths of a millimetre, the picture's own size.
  return platform::ClipImage{
      std::move(bytes), platform::Picture::HimetricToPixels(header.rclFrame.right - header.rclFrame.left),
      platform::Picture::HimetricToPixels(header.rclFrame.bottom - header.rclFrame.top)};
}

namespace {

uint32_t U32(std::string_view b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

}  // namespace

bool IsEnhMetafile(std::string_view bytes) {
  return bytes.size() >= 88 && U32(bytes, 0) == EMR_HEADER && U32(bytes, 40) == ENHMETA_SIGNATURE;
}

}  // namespace tarnwick::win32

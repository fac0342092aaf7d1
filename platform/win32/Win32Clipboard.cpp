#include "platform/win32/Win32Clipboard.h"

#include <cstring>

#include "base/error.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

namespace {

// Another program may hold the clipboard for a moment.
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

}  // namespace

Win32Clipboard::Win32Clipboard()
    : owner_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)),
      rtfFormat_(RegisterClipboardFormatW(L"Rich Text Format")) {}

Win32Clipboard::~Win32Clipboard() {
  if (owner_) DestroyWindow(static_cast<HWND>(owner_));
}

void Win32Clipboard::Clear() {
  Opened open(static_cast<HWND>(owner_));
  EmptyClipboard();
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
  if (!memory) throw PlatformError(kErrPermissionDenied, "out of memory for the clipboard");
  std::memcpy(GlobalLock(memory), data, size);
  GlobalUnlock(memory);
  Opened open(static_cast<HWND>(owner_));
  // Data is kept only for the clipboard's owner. After Clear this object owns it and each format
  // adds to the others; otherwise it takes the clipboard over first.
  if (GetClipboardOwner() != static_cast<HWND>(owner_)) EmptyClipboard();
  if (!SetClipboardData(format, memory)) {
    GlobalFree(memory);
    throw PlatformError(kErrPermissionDenied, "the clipboard refused the data");
  }
}

std::optional<std::string> Win32Clipboard::Take(unsigned format) const {
  if (!IsClipboardFormatAvailable(format)) return std::nullopt;
  Opened open(static_cast<HWND>(owner_));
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

void Win32Clipboard::SetImage(platform::ClipFormat, platform::ClipImage) {
  throw PlatformError(kErrInvalidArgument, "pictures on the clipboard need the Windows canvas");
}

std::optional<platform::ClipImage> Win32Clipboard::GetImage(platform::ClipFormat) const {
  return std::nullopt;
}

}  // namespace tarnwick::win32

/*
 * Reads and writes raster pictures through GDI+. SniffPicture picks a format from the leading
 * bytes. DecodePicture checks the size that PNG and BMP headers declare, then lets GDI+ decode a
 * stream over a copy of the bytes into 32-bit ARGB rows. EncodePicture writes an Image through the
 * GDI+ encoder for a MIME type into a memory stream and returns its bytes. Invalid is the shared
 * way to throw kErrInvalidPicture.
 */
#include "platform/win32/canvas/Win32Pictures.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/error.h"
#include "platform/canvas/Canvas.h"
#include "platform/win32/canvas/Gdip.h"

namespace tarnwick::win32 {

using platform::Image;

void Invalid(const std::string& why) {
  throw PlatformError(platform::kErrInvalidPicture, "invalid picture: " + why);
}

namespace {

// Reading past the end gives 0, so Le32 and Be32 on short input read zeros instead of going out of
// range.
uint32_t Byte(std::string_view b, size_t at) { return at < b.size() ? static_cast<uint8_t>(b[at]) : 0; }
uint32_t Le32(std::string_view b, size_t at) {
  return Byte(b, at) | Byte(b, at + 1) << 8 | Byte(b, at + 2) << 16 | Byte(b, at + 3) << 24;
}
uint32_t Be32(std::string_view b, size_t at) {
  return Byte(b, at) << 24 | Byte(b, at + 1) << 16 | Byte(b, at + 2) << 8 | Byte(b, at + 3);
}

// The sizes a PNG or BMP header declares, checked before decoding.
void CheckDeclaredSize(std::string_view b, PictureFormat format) {
  // Defaults of 1 let JPEG and ICO through here; their real size is checked after decoding.
  int64_t w = 1, h = 1;
  if (format == PictureFormat::kPng) {
    // 33 bytes hold the signature and the whole IHDR chunk; width and height are big-endian at 16
    // and 20, and as unsigned values they cannot go negative in int64.
    if (b.size() < 33) Invalid("PNG header");
    w = Be32(b, 16), h = Be32(b, 20);
  } else if (format == PictureFormat::kBmp) {
    // 54 bytes hold the 14-byte file header and a 40-byte info header. A negative height means
    // top-down rows, so only its magnitude counts.
    if (b.size() < 54) Invalid("BMP header");
    w = static_cast<int32_t>(Le32(b, 18));
    h = static_cast<int32_t>(Le32(b, 22));
    h = h < 0 ? -h : h;
    const uint32_t bpp = Byte(b, 28) | Byte(b, 29) << 8;
    const uint32_t offset = Le32(b, 10), compression = Le32(b, 30);
    if (w > 0 && h > 0 && w * h <= kMaxPixels && compression == 0) {
      // Uncompressed rows must all be there.
      const int64_t stride = (w * bpp + 31) / 32 * 4;
      // The offset is tested first so that b.size() - offset cannot wrap.
      if (offset > b.size() || stride * h > static_cast<int64_t>(b.size() - offset))
        Invalid("BMP pixel data");
    }
  }
  if (w <= 0 || h <= 0 || w * h > kMaxPixels) Invalid("size out of range");
}

// A stream over a copy of the bytes, for GDI+.
IStream* StreamOf(std::string_view bytes) {
  // At least one byte, so even empty input gets a block that can be locked.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(1, bytes.size()));
  if (!memory) throw PlatformError(kErrOutOfMemory, "no memory for a picture");
  if (void* p = GlobalLock(memory)) {
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(memory);
  }
  IStream* stream = nullptr;
  // With TRUE the stream frees memory when released; if no stream is made, it is freed here.
  if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
    GlobalFree(memory);
    throw PlatformError(kErrOutOfMemory, "no memory for a picture");
  }
  return stream;
}

// Deleter that lets unique_ptr hold COM interfaces.
struct Released {
  void operator()(IUnknown* p) const {
    if (p) p->Release();
  }
};

bool EncoderOf(const wchar_t* mime, CLSID& clsid) {
  UINT count = 0, size = 0;
  // size is the byte size of the codec array together with the strings it points into, so the
  // buffer is sized in bytes, not by count.
  if (gdip::GdipGetImageEncodersSize(&count, &size) != gdip::Ok || size == 0) return false;
  std::vector<unsigned char> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (gdip::GdipGetImageEncoders(count, size, codecs) != gdip::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].MimeType && std::wcscmp(codecs[i].MimeType, mime) == 0) {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

PictureFormat SniffPicture(std::string_view b) {
  struct Magic {
    std::string_view prefix;
    PictureFormat format;
  };
  static constexpr Magic kMagic[] = {{std::string_view("\x89PNG\r\n\x1a\n", 8), PictureFormat::kPng},
                                     {std::string_view("\xFF\xD8\xFF", 3), PictureFormat::kJpeg},
                                     {std::string_view("BM", 2), PictureFormat::kBmp}};
  // For input shorter than a prefix, substr returns fewer bytes and the compare fails.
  for (const Magic& m : kMagic)
    if (b.substr(0, m.prefix.size()) == m.prefix) return m.format;
  // An icon directory: reserved 0, type 1, at least one entry.
  if (b.size() >= 6 && Le32(b, 0) == 0x00010000 && (Byte(b, 4) | Byte(b, 5) << 8) > 0)
    return PictureFormat::kIco;
  return PictureFormat::kUnknown;
}

Image DecodePicture(std::string_view bytes, PictureFormat format) {
  if (format == PictureFormat::kUnknown) Invalid("unknown format");
  // A header declaring a huge size is refused before GDI+ allocates for it.
  CheckDeclaredSize(bytes, format);
  std::unique_ptr<IStream, Released> stream(StreamOf(bytes));
  Gdiplus::GpBitmap* made = nullptr;
  if (gdip::GdipCreateBitmapFromStream(stream.get(), &made) != gdip::Ok || !made)
    Invalid("GDI+ could not read it");
  gdip::Bitmap bitmap(made);
  UINT w = 0, h = 0;
  gdip::GdipGetImageWidth(made, &w);
  gdip::GdipGetImageHeight(made, &h);
  // Rechecked because JPEG and ICO were not checked before decoding.
  if (w == 0 || h == 0 || int64_t{w} * h > kMaxPixels) Invalid("size out of range");
  const Gdiplus::GpRect all(0, 0, static_cast<INT>(w), static_cast<INT>(h));
  Gdiplus::BitmapData data{};
  if (gdip::GdipBitmapLockBits(made, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
      gdip::Ok)
    Invalid("GDI+ could not decode it");
  Image image(static_cast<int32_t>(w), static_cast<int32_t>(h));
  // Copied row by row because Stride may include padding or be negative.
  for (UINT y = 0; y < h; ++y) {
    std::memcpy(&image.pixels[static_cast<size_t>(y) * w],
                static_cast<const unsigned char*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride,
                4ull * w);
  }
  gdip::GdipBitmapUnlockBits(made, &data);
  // Only pictures that can carry a mask keep their alpha.
  if (format == PictureFormat::kJpeg || format == PictureFormat::kBmp)
    for (platform::Argb& px : image.pixels) px |= 0xFF000000u;
  return image;
}

std::string EncodePicture(const Image& image, const wchar_t* mime, int32_t quality) {
  if (image.IsEmpty()) Invalid("empty image");
  CLSID encoder{};
  if (!EncoderOf(mime, encoder))
    throw PlatformError(kErrInvalidArgument, "no picture encoder on this machine");
  Gdiplus::GpBitmap* made = nullptr;
  // A negative quality keeps alpha and passes no encoder parameters; otherwise the alpha byte is
  // ignored and quality is clamped to 1..100, so 0 becomes 1 and 150 becomes 100.
  const bool alpha = quality < 0;
  // The bitmap reads straight from image's pixels, which stay alive for the whole call.
  if (gdip::GdipCreateBitmapFromScan0(
          image.width, image.height, image.width * 4, alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB,
          reinterpret_cast<BYTE*>(const_cast<platform::Argb*>(image.pixels.data())), &made) != gdip::Ok)
    throw PlatformError(kErrOutOfMemory, "GDI+ could not hold the picture");
  gdip::Bitmap bitmap(made);
  std::unique_ptr<IStream, Released> stream(StreamOf({}));
  Gdiplus::EncoderParameters params{};
  ULONG level = static_cast<ULONG>(std::clamp(quality, 1, 100));
  params.Count = 1;
  // EncoderQuality.
  params.Parameter[0].Guid = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
  params.Parameter[0].NumberOfValues = 1;
  params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
  params.Parameter[0].Value = &level;
  if (gdip::GdipSaveImageToStream(made, stream.get(), &encoder, alpha ? nullptr : &params) != gdip::Ok)
    throw PlatformError(kErrOutOfMemory, "GDI+ could not write the picture");
  LARGE_INTEGER zero{};
  ULARGE_INTEGER end{};
  // After saving, the stream position is at its end, so a zero seek from the current position
  // returns the length; the stream is then rewound to read it.
  stream->Seek(zero, STREAM_SEEK_CUR, &end);
  std::string out(static_cast<size_t>(end.QuadPart), '\0');
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  if (!out.empty()) stream->Read(out.data(), static_cast<ULONG>(out.size()), &read);
  // Trimmed to what was actually read.
  out.resize(read);
  return out;
}

}  // namespace tarnwick::win32

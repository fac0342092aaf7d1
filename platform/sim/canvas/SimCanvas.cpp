/*
 * Implements the simulated machine's canvas. The constructor builds the font set and the system
 * colour table, `CreateSurface` hands out surfaces that point back to this canvas, and picture
 * loading and encoding go to `PictureCodec`. `LoadPicture` first looks for this platform's
 * metafile header: the magic, then logical width, height and scale as little-endian 32-bit words,
 * then a PNG. Any other bytes are sniffed and sent to the PNG, JPEG, BMP or icon decoder.
 * `EncodeMetafile` writes that same layout from an image made by `Render`, which draws the picture
 * with `SimGraphics` on a white `SimSurface`.
 */
#include "platform/sim/canvas/SimCanvas.h"

#include <climits>
#include <cstring>

#include "base/error.h"
#include "platform/canvas/SurfaceRules.h"
#include "platform/sim/canvas/PictureCodec.h"
#include "platform/sim/canvas/SimGraphics.h"
#include "platform/sim/canvas/SimMetafile.h"
#include "platform/sim/canvas/SimSurface.h"

namespace tarnwick::sim {

using platform::ColorRef;
using platform::Rgb;

namespace {

// A metafile file of this platform: magic, logical width and height, the scale of the image
// that follows, then that image as PNG.
constexpr char kMetafileMagic[4] = {'T', 'W', 'M', 'F'};
// The supersampling factor for written metafiles: the picture is rendered at this many pixels per
// logical pixel in each direction. `EncodeMetafile` lowers it when the rendered area would pass
// `kMaxPixels`.
constexpr int32_t kMetafileScale = 4;

// Appends `v` as four bytes, least significant first; `GetU32` reads them back in the same order.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Reads four bytes at `at` as a little-endian value; the caller must make sure that `at + 4` lies
// within `b`.
uint32_t GetU32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}

}  // namespace

SimCanvas::SimCanvas() : SimCanvas(Options{}) {}

// A dpi of zero or less falls back to 96, and an empty `fonts_conf` falls back to the build's
// `TARNWICK_FONTS_CONF`. `fonts_` is built from `dpi_`, which is initialised first because it is
// declared first. `SimFonts` throws on an unusable configuration, so construction fails with it.
SimCanvas::SimCanvas(const Options& options)
    : dpi_(options.dpi > 0 ? options.dpi : 96),
      fonts_(std::make_unique<SimFonts>(
          options.fonts_conf.empty() ? std::string(TARNWICK_FONTS_CONF) : options.fonts_conf, dpi_)),
      sys_colors_(platform::kStandardSysColors) {}

std::unique_ptr<platform::Surface> SimCanvas::CreateSurface(int32_t width, int32_t height,
                                                            ColorRef back_color) {
  return std::make_unique<SimSurface>(*this, width, height, back_color);
}

// The palette argument is ignored; `TranslateOleColor` resolves system-colour references through
// this canvas's own table via `SysColor`.
ColorRef SimCanvas::TranslateColor(ColorRef color, int32_t /*palette*/) const {
  return platform::TranslateOleColor(color, [this](int32_t index) { return SysColor(index); });
}

ColorRef SimCanvas::SysColor(int32_t index) const {
  // An out-of-range index gives `kInvalidColor` instead of throwing, unlike `SetSysColor`.
  if (index < 0 || index >= platform::kSysColorCount) return platform::kInvalidColor;
  return sys_colors_[static_cast<size_t>(index)];
}

void SimCanvas::SetSysColor(int32_t index, ColorRef color) {
  if (index < 0 || index >= platform::kSysColorCount)
    throw PlatformError(kErrInvalidArgument, "system colour index");
  // Only the low 24 bits are stored, so anything in the top byte of `color` is dropped.
  sys_colors_[static_cast<size_t>(index)] = color & 0xFFFFFF;
}

platform::Picture SimCanvas::LoadPicture(std::string_view bytes) const {
  // Bytes that hold at least the 16-byte header and start with the magic are read as this
  // platform's metafile; everything else goes to format sniffing.
  if (bytes.size() >= 16 && std::memcmp(bytes.data(), kMetafileMagic, 4) == 0) {
    const uint32_t w = GetU32(bytes, 4), h = GetU32(bytes, 8), scale = GetU32(bytes, 12);
    // Rejects zero sizes, sizes that do not fit `int32_t`, scales outside 1..16 and logical areas
    // over `kMaxPixels`. The area is multiplied in 64 bits, so 65536 × 65536 cannot wrap.
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX || scale == 0 || scale > 16 ||
        int64_t{w} * h > PictureCodec::kMaxPixels)
      throw PlatformError(platform::kErrInvalidPicture, "invalid picture: metafile header");
    platform::Image image = PictureCodec::DecodePng(bytes.substr(16));
    return platform::Picture::FromMetafile(
        std::make_shared<SimMetafile>(std::move(image),
                                      platform::SizeI{static_cast<int32_t>(w), static_cast<int32_t>(h)}),
        dpi_);
  }
  // The format is chosen by content alone; unrecognised bytes fall through to the error below the
  // switch.
  switch (PictureCodec::Sniff(bytes)) {
    case PictureCodec::Format::kPng:
      return platform::Picture::FromBitmap(PictureCodec::DecodePng(bytes), dpi_);
    case PictureCodec::Format::kJpeg:
      return platform::Picture::FromBitmap(PictureCodec::DecodeJpeg(bytes), dpi_);
    case PictureCodec::Format::kBmp:
      return platform::Picture::FromBitmap(PictureCodec::DecodeBmp(bytes), dpi_);
    case PictureCodec::Format::kIco:
      return platform::Picture::FromIcon(PictureCodec::DecodeIco(bytes), dpi_);
    case PictureCodec::Format::kUnknown:
      break;
  }
  throw PlatformError(platform::kErrInvalidPicture, "invalid picture: unknown format");
}

std::string SimCanvas::EncodePng(const platform::Image& image) const {
  return PictureCodec::EncodePng(image);
}

std::string SimCanvas::EncodePngFast(const platform::Image& image) const {
  return PictureCodec::EncodePngFast(image);
}

std::string SimCanvas::EncodeJpeg(const platform::Image& image, int32_t quality) const {
  return PictureCodec::EncodeJpeg(image, quality);
}

// An empty picture is refused before any size is worked out.
std::string SimCanvas::EncodeMetafile(const platform::Picture& picture) const {
  if (picture.IsEmpty()) throw PlatformError(kErrInvalidArgument, "no picture to write");
  // Bitmaps and icons keep their pixel size; metafiles use their size at this canvas's dpi.
  const platform::SizeI size =
      picture.kind() == platform::PictureKind::kBitmap || picture.kind() == platform::PictureKind::kIcon
          ? platform::SizeI{picture.pixels().width, picture.pixels().height}
          : picture.PixelSize(dpi_);
  // The scale drops from 4 until the rendered area fits. A 4000 × 3000 picture is 12 Mpx: × 16
  // gives 192 Mpx and × 9 gives 108 Mpx, both over the 64 Mpx limit, while × 4 gives 48 Mpx, so
  // the scale is 2. At scale 1 the loop stops whatever the area.
  int32_t scale = kMetafileScale;
  while (scale > 1 && int64_t{size.cx} * size.cy * scale * scale > PictureCodec::kMaxPixels) --scale;
  std::string out(kMetafileMagic, 4);
  PutU32(out, static_cast<uint32_t>(size.cx));
  PutU32(out, static_cast<uint32_t>(size.cy));
  PutU32(out, static_cast<uint32_t>(scale));
  // The image is drawn at scale times the logical size, while the header records the logical size
  // that `LoadPicture` gives the metafile.
  out += EncodePng(Render(picture, size.cx * scale, size.cy * scale));
  return out;
}

// Draws the picture stretched over the whole surface, with antialiasing, on a fresh white surface
// of the given size.
platform::Image SimCanvas::Render(const platform::Picture& picture, int32_t width, int32_t height) const {
  SimSurface surface(*this, width, height, 0xFFFFFF);
  {
    // The graphics lives in its own block so that its destructor flushes the drawing to the
    // surface before `GetImage` reads it.
    SimGraphics graphics(surface);
    graphics.SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    graphics.DrawImage(picture,
                       {0, 0, static_cast<float>(surface.Width()), static_cast<float>(surface.Height())});
  }
  return surface.GetImage();
}

std::unique_ptr<SimMetafileRecorder> SimCanvas::RecordMetafile(int32_t width, int32_t height) {
  return std::make_unique<SimMetafileRecorder>(*fonts_, dpi_, width, height);
}

void SimCanvas::StartImaging() {
  // Does nothing unless a test has called `SetImagingFails(true)`.
  if (imagingFails_) throw PlatformError(kErrObjectNotSet, "the imaging library did not start");
}

platform::SizeI SimCanvas::TextExtent(std::u16string_view text, const platform::Font& font) const {
  return fonts_->Extent(text, font);
}

platform::RectI SimCanvas::MeasureInkBounds(std::u16string_view text, const platform::Font& font) {
  // Measures from origin (0, 0); `SimGraphics::MeasureInkBounds` passes its own origin instead.
  return fonts_->InkBounds(text, font, {0, 0});
}

}  // namespace tarnwick::sim

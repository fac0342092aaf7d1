/*
 * Implements the platform canvas on Windows. The constructor starts GDI+ and builds the font cache
 * at a fixed DPI, and the destructor releases them in the reverse order. Surfaces, rendering and
 * metafile recording are delegated to classes that take the canvas itself. System colours come
 * from this canvas's override table before the machine's, and StartImaging/StopImaging keep a
 * stack of extra GDI+ starts.
 */
#include "platform/win32/canvas/Win32Canvas.h"

#include "base/error.h"
#include "platform/canvas/SurfaceRules.h"
#include "platform/win32/canvas/Win32Graphics.h"
#include "platform/win32/canvas/Win32Metafile.h"
#include "platform/win32/canvas/Win32Pictures.h"
#include "platform/win32/canvas/Win32Surface.h"

namespace tarnwick::win32 {

using platform::ColorRef;

namespace {

// Reads the screen DC's vertical DPI; with no DC or a non-positive answer it falls back to 96.
int32_t ScreenDpiOfMachine() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

// A dpi of 0 or less takes the screen's; the fonts are made only after GDI+ has started, because
// they hold GDI+ objects.
Win32Canvas::Win32Canvas(int32_t dpi) : dpi_(dpi > 0 ? dpi : ScreenDpiOfMachine()) {
  Gdiplus::GdiplusStartupInput input{};
  input.GdiplusVersion = 1;
  if (Gdiplus::GdiplusStartup(&gdiplus_token_, &input, nullptr) != gdip::Ok)
    throw PlatformError(kErrOutOfMemory, "GDI+ did not start");
  fonts_ = std::make_unique<Win32Fonts>(dpi_);
}

Win32Canvas::~Win32Canvas() {
  // GDI+ objects the fonts hold go before GDI+ itself.
  fonts_.reset();
  // Imaging starts that are still open are shut down before the constructor's own start.
  for (ULONG_PTR token : imaging_tokens_) Gdiplus::GdiplusShutdown(token);
  Gdiplus::GdiplusShutdown(gdiplus_token_);
}

// Each call pushes one more GDI+ start token, and StopImaging ends the latest, so the calls pair
// up like a stack.
void Win32Canvas::StartImaging() {
  Gdiplus::GdiplusStartupInput input{};
  input.GdiplusVersion = 1;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != gdip::Ok)
    throw PlatformError(kErrOutOfMemory, "GDI+ did not start");
  imaging_tokens_.push_back(token);
}

void Win32Canvas::StopImaging() {
  // A stop without a matching start does nothing.
  if (imaging_tokens_.empty()) return;
  Gdiplus::GdiplusShutdown(imaging_tokens_.back());
  imaging_tokens_.pop_back();
}

std::unique_ptr<platform::Surface> Win32Canvas::CreateSurface(int32_t width, int32_t height,
                                                              ColorRef back_color) {
  return std::make_unique<Win32Surface>(*this, width, height, back_color);
}

ColorRef Win32Canvas::TranslateColor(ColorRef color, int32_t /*palette*/) const {
  // The palette argument is ignored; system colour entries resolve through SysColor, so any
  // overrides apply.
  return platform::TranslateOleColor(color, [this](int32_t index) { return SysColor(index); });
}

ColorRef Win32Canvas::SysColor(int32_t index) const {
  // An index out of range gives kInvalidColor instead of throwing; an override wins, and otherwise
  // GetSysColor's value is used with its high byte masked off.
  if (index < 0 || index >= platform::kSysColorCount) return platform::kInvalidColor;
  if (const auto& fixed = sys_colors_[static_cast<size_t>(index)]) return *fixed;
  return static_cast<ColorRef>(GetSysColor(index) & 0xFFFFFF);
}

void Win32Canvas::SetSysColor(int32_t index, ColorRef color) {
  if (index < 0 || index >= platform::kSysColorCount)
    throw PlatformError(kErrInvalidArgument, "system colour index");
  // Only the low 24 bits are kept, so 0x80FF0000 is stored as 0xFF0000.
  sys_colors_[static_cast<size_t>(index)] = color & 0xFFFFFF;
}

platform::Picture Win32Canvas::LoadPicture(std::string_view bytes) const {
  // EMF is checked first; any other bytes are decoded as a raster, and an ICO becomes an icon
  // picture while every other format becomes a bitmap.
  if (EmfMetafile::Sniff(bytes))
    return platform::Picture::FromMetafile(std::make_shared<EmfMetafile>(bytes, dpi_), dpi_);
  const PictureFormat format = SniffPicture(bytes);
  platform::Image image = DecodePicture(bytes, format);
  return format == PictureFormat::kIco ? platform::Picture::FromIcon(std::move(image), dpi_)
                                       : platform::Picture::FromBitmap(std::move(image), dpi_);
}

std::string Win32Canvas::EncodePng(const platform::Image& image) const {
  return EncodePicture(image, L"image/png", -1);
}

std::string Win32Canvas::EncodeJpeg(const platform::Image& image, int32_t quality) const {
  return EncodePicture(image, L"image/jpeg", quality);
}

std::string Win32Canvas::EncodeMetafile(const platform::Picture& picture) const {
  return EncodeEmf(*this, picture);
}

platform::Image Win32Canvas::Render(const platform::Picture& picture, int32_t width, int32_t height) const {
  // Draws onto a white surface of the requested size, with the picture stretched to fill all of
  // it.
  Win32Surface surface(*this, width, height, 0xFFFFFF);
  {
    Win32Graphics graphics(surface);
    graphics.SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    graphics.DrawImage(picture,
                       {0, 0, static_cast<float>(surface.Width()), static_cast<float>(surface.Height())});
  }
  return surface.GetImage();
}

std::unique_ptr<Win32MetafileRecorder> Win32Canvas::RecordMetafile(int32_t width, int32_t height) {
  return std::make_unique<Win32MetafileRecorder>(*this, width, height);
}

platform::SizeI Win32Canvas::TextExtent(std::u16string_view text, const platform::Font& font) const {
  return fonts_->Extent(text, font);
}

platform::RectI Win32Canvas::MeasureInkBounds(std::u16string_view text, const platform::Font& font) {
  // The outlines alone: no surface is made for it.
  return fonts_->InkBounds(text, font, {0, 0});
}

}  // namespace tarnwick::win32

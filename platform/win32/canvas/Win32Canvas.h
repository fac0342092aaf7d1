#pragma once
// The canvas on Windows: surfaces on 32-bit top-down DIB sections with a memory DC, GDI for the
// GDI-style operations and GDI+ (flat API) for the graphics, picture files through GDI+'s codecs
// and metafiles written as EMF with GDI records. System colours are the machine's unless set
// (tests fix them). Surfaces keep a pointer to their canvas: the canvas must outlive them.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/win32/canvas/Win32Fonts.h"
#include "platform/win32/canvas/Win32Metafile.h"

namespace tarnwick::win32 {

class Win32Canvas : public platform::Canvas {
 public:
  // dpi 0: the screen's.
  explicit Win32Canvas(int32_t dpi = 0);
  ~Win32Canvas() override;
  Win32Canvas(const Win32Canvas&) = delete;
  Win32Canvas& operator=(const Win32Canvas&) = delete;

  std::unique_ptr<platform::Surface> CreateSurface(int32_t width, int32_t height,
                                                   platform::ColorRef back_color = 0xFFFFFF) override;
  int32_t ScreenDpi() const override { return dpi_; }
  platform::ColorRef TranslateColor(platform::ColorRef color, int32_t palette = 0) const override;
  platform::ColorRef SysColor(int32_t index) const override;
  // Fixes a system colour for this canvas (the machine's is used until then).
  void SetSysColor(int32_t index, platform::ColorRef color);

  platform::Picture LoadPicture(std::string_view bytes) const override;
  std::string EncodePng(const platform::Image& image) const override;
  std::string EncodeJpeg(const platform::Image& image, int32_t quality) const override;
  // Metafiles, which the add-in only ever reads from files: tests make them here.
  std::string EncodeMetafile(const platform::Picture& picture) const;
  platform::Image Render(const platform::Picture& picture, int32_t width, int32_t height) const;
  std::unique_ptr<Win32MetafileRecorder> RecordMetafile(int32_t width, int32_t height);
  void StartImaging() override;
  void StopImaging() override;
  platform::SizeI TextExtent(std::u16string_view text, const platform::Font& font) const override;
  platform::RectI MeasureInkBounds(std::u16string_view text, const platform::Font& font) override;

  const Win32Fonts& fonts() const { return *fonts_; }

 private:
  ULONG_PTR gdiplus_token_ = 0;
  std::vector<ULONG_PTR> imaging_tokens_;  // the export's own starts, latest last
  int32_t dpi_;
  std::unique_ptr<Win32Fonts> fonts_;
  std::array<std::optional<platform::ColorRef>, platform::kSysColorCount> sys_colors_{};
};

}  // namespace tarnwick::win32

#pragma once
// The canvas of one simulated machine: surfaces on Cairo, text through Pango over the fonts that
// resources/fonts/fonts.conf maps, a system colour table (Windows XP's standard scheme until a
// test sets another) and picture files. Surfaces keep a pointer to their canvas: the canvas must
// outlive them.
#include <array>
#include <memory>
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/sim/canvas/SimFonts.h"
#include "platform/sim/canvas/SimMetafile.h"

namespace tarnwick::sim {

class SimCanvas final : public platform::Canvas {
 public:
  struct Options {
    std::string fonts_conf;  // empty: the repository's resources/fonts/fonts.conf
    int32_t dpi = 96;
  };
  SimCanvas();
  explicit SimCanvas(const Options& options);

  std::unique_ptr<platform::Surface> CreateSurface(int32_t width, int32_t height,
                                                   platform::ColorRef back_color = 0xFFFFFF) override;
  int32_t ScreenDpi() const override { return dpi_; }
  platform::ColorRef TranslateColor(platform::ColorRef color, int32_t palette = 0) const override;
  platform::ColorRef SysColor(int32_t index) const override;
  void SetSysColor(int32_t index, platform::ColorRef color);

  platform::Picture LoadPicture(std::string_view bytes) const override;
  std::string EncodePng(const platform::Image& image) const override;
  std::string EncodePngFast(const platform::Image& image) const override;
  std::string EncodeJpeg(const platform::Image& image, int32_t quality) const override;
  void StartImaging() override;
  // Tests make the imaging library refuse to start, as a broken GDI+ does.
  void SetImagingFails(bool fails) { imagingFails_ = fails; }
  platform::SizeI TextExtent(std::u16string_view text, const platform::Font& font) const override;
  platform::RectI MeasureInkBounds(std::u16string_view text, const platform::Font& font) override;

  // A metafile picture as a file of this platform. The add-in only reads metafiles from files;
  // tests make them with these three to show that such files load and draw.
  std::string EncodeMetafile(const platform::Picture& picture) const;
  // A picture rendered at the given size on white (metafiles replayed, others stretched).
  platform::Image Render(const platform::Picture& picture, int32_t width, int32_t height) const;
  // Drawing on the graphics of the recorder makes a metafile of that logical size in pixels.
  std::unique_ptr<SimMetafileRecorder> RecordMetafile(int32_t width, int32_t height);

  const SimFonts& fonts() const { return *fonts_; }

 private:
  int32_t dpi_;
  std::unique_ptr<SimFonts> fonts_;
  std::array<platform::ColorRef, platform::kSysColorCount> sys_colors_{};
  bool imagingFails_ = false;
};

}  // namespace tarnwick::sim

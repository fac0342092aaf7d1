#pragma once
// Fonts of one simulated machine: a Pango font map over the fontconfig file in resources/fonts,
// so that the families the add-in names resolve to the installed Debian fonts.
#include <cairo.h>
#include <pango/pango.h>

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/canvas/Font.h"
#include "platform/canvas/Geometry.h"

namespace tarnwick::sim {

class SimFonts {
 public:
  SimFonts(const std::string& fonts_conf, int dpi);
  ~SimFonts();
  SimFonts(const SimFonts&) = delete;
  SimFonts& operator=(const SimFonts&) = delete;

  // A one-line layout of the text in the font; the caller unrefs it and must not change it, as
  // layouts are shared: a label is measured and drawn many times, and laying its text out is
  // most of the cost of drawing it. underline is a position in the text to underline, or -1.
  PangoLayout* MakeLayout(std::u16string_view text, const platform::Font& font, int underline = -1,
                          bool antialias = true) const;
  // Advance width and line height in whole pixels.
  platform::SizeI Extent(std::u16string_view text, const platform::Font& font) const;
  // Bounds in whole pixels of the text's ink laid out from origin (see Graphics::MeasureInkBounds).
  platform::RectI InkBounds(std::u16string_view text, const platform::Font& font,
                            platform::PointF origin) const;
  // Size in pixels of a font.
  double PixelSize(const platform::Font& font) const;

  // A line of text in the font as a Windows control spaces it: the Windows font's own ascent and
  // descent above and below the baseline, in whole pixels. The stand-ins fonts.conf maps to have
  // taller cells of their own (a 10.5 pt line of the serif stand-in with a CJK fallback runs to
  // 17 px, where Windows gives 16), so text laid out line under line by them runs too far down.
  // drawn is where the text's baseline falls below the top it is drawn at.
  struct LineMetrics {
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t drawn = 0;
  };
  LineMetrics Line(const platform::Font& font) const;

 private:
  PangoFontMap* map_ = nullptr;
  PangoContext* context_ = nullptr;
  PangoContext* context_mono_ = nullptr;  // no antialiasing, for the single-bit text hint
  int dpi_;

  // The most recently used layouts, by font, text and options; the oldest goes first.
  static constexpr size_t kMaxLayouts = 256;
  struct Cached {
    std::string key;
    PangoLayout* layout;
  };
  mutable std::list<Cached> layouts_;
  mutable std::unordered_map<std::string_view, std::list<Cached>::iterator> layout_index_;
};

}  // namespace tarnwick::sim

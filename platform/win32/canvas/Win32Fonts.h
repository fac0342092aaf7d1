#pragma once
// Fonts of the canvas on Windows. The families the add-in names map to what the machine has, as
// on the other platform: a family that is installed is used as it is, otherwise the first
// installed stand-in of the same list (宋体 and SimSun to AR PL UMing CN, Times New Roman to
// Liberation Serif, and so on). Characters a face lacks come from the Chinese faces of a Chinese
// Windows (SimSun, NSimSun, Microsoft YaHei, SimHei), or the other platform's where those are
// what is installed. GDI fonts are kept by their look, up to a bound, so that drawing a label
// again makes no new font.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/canvas/Font.h"
#include "platform/canvas/Geometry.h"
#include "platform/win32/canvas/Gdip.h"

namespace tarnwick::win32 {

class Win32Fonts {
 public:
  explicit Win32Fonts(int32_t dpi);
  ~Win32Fonts();
  Win32Fonts(const Win32Fonts&) = delete;
  Win32Fonts& operator=(const Win32Fonts&) = delete;

  // The face that stands for the family on this machine.
  const std::wstring& Face(std::u16string_view family) const;
  // Em size in pixels (points at the screen's resolution); 0 for a size that is not one.
  double PixelSize(const platform::Font& font) const;
  // A GDI font of the canvas's own: the caller selects it and must not delete it.
  HFONT Gdi(const platform::Font& font, bool antialias = true) const;
  // A GDI+ font (em size in pixels); null when GDI+ cannot make one.
  gdip::Font Plus(const platform::Font& font) const;
  // The GDI+ family of the font's face, or a generic one; owned here.
  Gdiplus::GpFontFamily* PlusFamily(const platform::Font& font) const;
  static int32_t PlusStyle(const platform::Font& font);

  // A line of text as the canvas lays it out: where each UTF-16 unit starts and how far it
  // advances (for ExtTextOut), in whole pixels from the line's start, the line's height and the
  // ascent GDI draws the font with.
  struct Line {
    std::vector<INT> starts;  // one more than the units: the last is the width
    std::vector<INT> dx;
    int32_t width = 0;
    int32_t height = 0;
    int32_t ascent = 0;
  };
  Line Layout(std::u16string_view text, const platform::Font& font) const;
  // Advance width and line height in whole pixels.
  platform::SizeI Extent(std::u16string_view text, const platform::Font& font) const;
  // The face each character of the text is measured and painted with, in order (a pair of
  // surrogates is one character).
  std::vector<std::wstring> FacesOf(std::u16string_view text, const platform::Font& font) const;
  // Bounds in whole pixels of the text's ink laid out from origin (see Graphics::MeasureInkBounds).
  platform::RectI InkBounds(std::u16string_view text, const platform::Font& font,
                            platform::PointF origin) const;

  // The line's glyphs as the other platform's text engine paints them antialiased: each outline
  // unhinted at the exact size, its coverage (0 to 255) placed at its whole-pixel start along the
  // line. baseline is in pixels below the line's top. Empty for sizes too large to paint so.
  struct GlyphCoverage {
    int32_t x = 0;              // whole pixels from the line's start to the glyph's origin
    int32_t left = 0, top = 0;  // the coverage's corner from the origin, top up
    int32_t width = 0, height = 0;
    std::vector<uint8_t> alpha;
  };
  struct PaintedLine {
    double baseline = 0;
    std::vector<GlyphCoverage> glyphs;
  };
  static constexpr double kMaxPaintedSize = 512;
  PaintedLine Paint(std::u16string_view text, const platform::Font& font) const;

  // GDI fonts alive now (for the handle checks).
  size_t GdiFontCount() const { return gdi_.size() + design_.size(); }

 private:
  // A GDI font of the family at a height in pixels.
  HFONT AtHeight(const platform::Font& font, int32_t height, bool antialias) const;

  // Text is measured as the other platform's text engine measures it, so that labels, and the
  // drawings built around them, get the same numbers on both: each face's unhinted metrics in
  // font units (read from a GDI font one em of which is one unit), scaled to the size asked for
  // in 1/1024 pixels, kerned, and each advance rounded to whole pixels; the line as tall as the
  // faces' ascents and descents; characters a face lacks from the same fallback faces.
  struct Glyph {
    int32_t advance = 0;
    bool inked = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // font units, y up from the baseline
  };
  struct Design;
  struct Measured {
    struct At {
      Design* design;
      char32_t c;
      int64_t pen;  // 1/1024 pixels
    };
    std::vector<At> glyphs;
    std::vector<int64_t> starts;  // 1/1024 pixels, one more than the units
    int64_t top = 0, bottom = 0;  // the line's cell about the baseline
    bool inked = false;
    double ink_left = 0, ink_top = 0, ink_right = 0, ink_bottom = 0;  // pixels from the cell's corner
  };
  Measured Measure(std::u16string_view text, const platform::Font& font) const;
  Design& DesignOf(const std::wstring& face, const platform::Font& font) const;
  const Glyph& GlyphOf(Design& design, char32_t c) const;
  static bool Has(Design& design, HDC dc, char32_t c);

  int32_t dpi_;
  HDC measure_dc_ = nullptr;
  mutable std::map<std::u16string, std::wstring> faces_;
  using Key = std::tuple<std::wstring, int32_t, bool, bool, bool, int32_t, bool>;
  static constexpr size_t kMaxGdiFonts = 64;
  mutable std::map<Key, HFONT> gdi_;
  mutable std::list<Key> gdi_order_;  // oldest first
  mutable std::map<std::wstring, gdip::FontFamily> families_;
  std::vector<std::wstring> fallbacks_;  // the fallback faces installed here, in order, by the name found
  static constexpr size_t kMaxDesigns = 16;
  mutable std::map<std::tuple<std::wstring, bool, bool>, std::unique_ptr<Design>> design_;
  mutable std::list<std::tuple<std::wstring, bool, bool>> design_order_;  // oldest first
};

}  // namespace tarnwick::win32

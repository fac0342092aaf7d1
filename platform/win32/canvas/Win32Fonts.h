#pragma once
// Fonts of the canvas on Windows. The families the add-in names map to what the machine has, as
// on the other platform: a family that is installed is used as it is, otherwise the first
// installed stand-in of the same list (宋体 and SimSun to AR PL UMing CN, Times New Roman to
// Liberation Serif, and so on). GDI fonts are kept by their look, up to a bound, so that drawing
// a label again makes no new font.
#include <cstdint>
#include <list>
#include <map>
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
  // advances (for ExtTextOut), in whole pixels from the line's start, and the font's cell.
  // Advances come from the outlines unrounded and only the starts are rounded, as the other
  // platform lays text out, so that widths and the positions of labels agree on both.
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

  // GDI fonts alive now (for the handle checks).
  size_t GdiFontCount() const { return gdi_.size(); }

 private:
  // A GDI font of the family at a height in pixels.
  HFONT AtHeight(const platform::Font& font, int32_t height, bool antialias) const;
  // A line's height in ems: the face's ascender and descender as its tables give them, which the
  // other platform's text layout reads too, so a line there and here is as high once rounded
  // (GDI's cell rounds each part at a whole-pixel size, a pixel short at some sizes). 0 for a
  // face without those tables.
  double CellEms(const platform::Font& font) const;
  static constexpr int32_t kDesignScale = 16;
  static constexpr int32_t kMaxDesign = 4096;

  int32_t dpi_;
  HDC measure_dc_ = nullptr;
  mutable std::map<std::u16string, std::wstring> faces_;
  using Key = std::tuple<std::wstring, int32_t, bool, bool, bool, int32_t, bool>;
  static constexpr size_t kMaxGdiFonts = 64;
  mutable std::map<Key, HFONT> gdi_;
  mutable std::list<Key> gdi_order_;  // oldest first
  mutable std::map<std::wstring, gdip::FontFamily> families_;
  mutable std::map<std::tuple<std::wstring, bool, bool>, double> cells_;  // CellEms by face and style
};

}  // namespace tarnwick::win32

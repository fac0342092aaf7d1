#include "platform/win32/canvas/Win32Fonts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "platform/win32/WinText.h"
#include "platform/win32/canvas/GdiObjects.h"

namespace tarnwick::win32 {
namespace {

// Each family the add-in names, then what stands for it where it is not installed. The lists
// follow resources/fonts/fonts.conf, which maps the same names on the other platform.
struct FaceList {
  std::u16string_view family;
  std::vector<std::wstring_view> faces;
};
const std::vector<FaceList>& FaceLists() {
  static const std::vector<FaceList> lists = {
      {u"宋体", {L"宋体", L"SimSun", L"AR PL UMing CN"}},
      {u"SimSun", {L"SimSun", L"宋体", L"AR PL UMing CN"}},
      {u"Times New Roman", {L"Times New Roman", L"Liberation Serif"}},
      {u"Arial", {L"Arial", L"Liberation Sans"}},
      {u"Tahoma", {L"Tahoma", L"DejaVu Sans"}},
      {u"Segoe UI", {L"Segoe UI", L"DejaVu Sans"}},
  };
  return lists;
}

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Installed(HDC dc, std::wstring_view face) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.data(), n, lf.lfFaceName);
  bool found = false;
  EnumFontFamiliesExW(dc, &lf, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return LowerChar(x) == LowerChar(y); });
}

// Where a character is missing from the face asked for, these are tried in turn, each by the first
// of its names that is installed. Tahoma, Segoe UI and Times New Roman have no Chinese: a Chinese
// Windows takes it from its own faces, which GDI knows by their English and their Chinese names.
// The other platform's faces (resources/fonts/fonts.conf appends them to every family there) stand
// around them, for a machine that has those instead.
const std::vector<std::vector<std::wstring_view>>& FallbackFaces() {
  static const std::vector<std::vector<std::wstring_view>> faces = {
      {L"DejaVu Sans"},     {L"SimSun", L"宋体"}, {L"NSimSun", L"新宋体"}, {L"Microsoft YaHei", L"微软雅黑"},
      {L"SimHei", L"黑体"}, {L"AR PL UMing CN"},
  };
  return faces;
}

// Pixel measures in 1/1024 pixels, as the other platform's text engine keeps them.
constexpr int64_t kUnit = 1024;
int64_t Units(double pixels) { return static_cast<int64_t>(std::floor(pixels * kUnit + 0.5)); }
// To a whole pixel, halves up.
int64_t RoundUnits(int64_t units) {
  const int64_t up = units + kUnit / 2;
  return (up >= 0 ? up / kUnit : -((-up + kUnit - 1) / kUnit)) * kUnit;
}
// Font units at a size of `scale` units per em, in 16.16 fixed point as the shaper scales them.
int64_t EmScale(int32_t value, int64_t scale, int32_t units_per_em) {
  const int64_t mult = (scale << 16) / units_per_em;
  return (int64_t{value} * mult + 32768) >> 16;
}

DWORD Tag(const char (&name)[5]) {
  return static_cast<DWORD>(static_cast<uint8_t>(name[0])) |
         static_cast<DWORD>(static_cast<uint8_t>(name[1])) << 8 |
         static_cast<DWORD>(static_cast<uint8_t>(name[2])) << 16 |
         static_cast<DWORD>(static_cast<uint8_t>(name[3])) << 24;
}

// A big-endian 16-bit field of one of the selected font's tables; false where the font has none.
bool TableField(HDC dc, const char (&table)[5], DWORD offset, int32_t& value, bool is_signed) {
  uint8_t bytes[2] = {};
  if (GetFontData(dc, Tag(table), offset, bytes, 2) != 2) return false;
  const auto raw = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
  value = is_signed ? static_cast<int16_t>(raw) : raw;
  return true;
}

// One piece of a glyph's outline in font units, y up: a line (p1 unused) or a quadratic curve
// through the control point p1.
struct Curve {
  bool quadratic;
  double x0, y0, x1, y1, x2, y2;
};

double FromFixed(const FIXED& f) { return f.value + f.fract / 65536.0; }

// The glyph's unhinted outline as GDI gives it at one unit per em; empty for a glyph without ink.
std::vector<Curve> ReadOutline(HDC dc, char32_t c) {
  std::vector<Curve> curves;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  const DWORD size = GetGlyphOutlineW(dc, c, GGO_NATIVE | GGO_UNHINTED, &gm, 0, nullptr, &identity);
  if (size == GDI_ERROR || size == 0) return curves;
  std::vector<uint8_t> buffer(size);
  if (GetGlyphOutlineW(dc, c, GGO_NATIVE | GGO_UNHINTED, &gm, size, buffer.data(), &identity) == GDI_ERROR)
    return curves;
  const uint8_t* at = buffer.data();
  const uint8_t* end = at + size;
  while (at + sizeof(TTPOLYGONHEADER) <= end) {
    TTPOLYGONHEADER header;
    std::memcpy(&header, at, sizeof header);
    if (header.cb < sizeof header || header.cb > static_cast<DWORD>(end - at)) break;
    const uint8_t* contour_end = at + header.cb;
    const double sx = FromFixed(header.pfxStart.x), sy = FromFixed(header.pfxStart.y);
    double px = sx, py = sy;
    const uint8_t* part = at + sizeof header;
    while (part + offsetof(TTPOLYCURVE, apfx) <= contour_end) {
      WORD type = 0, count = 0;
      std::memcpy(&type, part + offsetof(TTPOLYCURVE, wType), sizeof type);
      std::memcpy(&count, part + offsetof(TTPOLYCURVE, cpfx), sizeof count);
      const uint8_t* points = part + offsetof(TTPOLYCURVE, apfx);
      if (points + size_t{count} * sizeof(POINTFX) > contour_end) break;
      const auto point = [points](size_t i) {
        POINTFX p;
        std::memcpy(&p, points + i * sizeof p, sizeof p);
        return std::pair<double, double>{FromFixed(p.x), FromFixed(p.y)};
      };
      if (type == TT_PRIM_LINE) {
        for (size_t i = 0; i < count; ++i) {
          const auto [x, y] = point(i);
          curves.push_back({false, px, py, 0, 0, x, y});
          px = x, py = y;
        }
      } else if (type == TT_PRIM_QSPLINE) {
        // Between two control points the curve passes through their midpoint.
        for (size_t i = 0; i + 1 < count; ++i) {
          const auto [bx, by] = point(i);
          auto [cx, cy] = point(i + 1);
          if (i + 2 < count) cx = (bx + cx) / 2, cy = (by + cy) / 2;
          curves.push_back({true, px, py, bx, by, cx, cy});
          px = cx, py = cy;
        }
      } else if (type == TT_PRIM_CSPLINE) {
        // Cubic pieces (outlines of PostScript fonts), each split in two quadratic ones.
        for (size_t i = 0; i + 2 < count; i += 3) {
          const auto [ax, ay] = point(i);
          const auto [bx, by] = point(i + 1);
          const auto [cx, cy] = point(i + 2);
          const double mx = (px + 3 * ax + 3 * bx + cx) / 8, my = (py + 3 * ay + 3 * by + cy) / 8;
          curves.push_back({true, px, py, (px + 3 * ax) / 4, (py + 3 * ay) / 4, mx, my});
          curves.push_back({true, mx, my, (3 * bx + cx) / 4, (3 * by + cy) / 4, cx, cy});
          px = cx, py = cy;
        }
      }
      part = points + size_t{count} * sizeof(POINTFX);
    }
    if (px != sx || py != sy) curves.push_back({false, px, py, 0, 0, sx, sy});
    at = contour_end;
  }
  return curves;
}

// The exact area of each pixel the outline covers (filled by non-zero winding), as the other
// platform's rasterizer computes it: a signed area and cover accumulated along each edge.
class Coverage {
 public:
  Coverage(int32_t width, int32_t height)
      : width_(width),
        height_(height),
        cells_(static_cast<size_t>(width + 2) * static_cast<size_t>(height), 0) {}

  void Line(double x0, double y0, double x1, double y1) {
    if (y0 == y1) return;
    const double dir = y0 < y1 ? 1 : -1;
    if (y0 > y1) std::swap(x0, x1), std::swap(y0, y1);
    const double dxdy = (x1 - x0) / (y1 - y0);
    double x = x0;
    const auto first = static_cast<int32_t>(std::max(0.0, std::floor(y0)));
    if (y0 < 0) x -= y0 * dxdy;
    const auto last = std::min<int32_t>(height_, static_cast<int32_t>(std::ceil(y1)));
    for (int32_t y = first; y < last; ++y) {
      double* row = cells_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_ + 2);
      const double dy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
      const double xnext = x + dxdy * dy;
      const double d = dy * dir;
      const double left = std::clamp(std::min(x, xnext), 0.0, static_cast<double>(width_));
      const double right = std::clamp(std::max(x, xnext), 0.0, static_cast<double>(width_));
      const double lf = std::floor(left);
      const auto li = static_cast<int32_t>(lf);
      const auto ri = static_cast<int32_t>(std::ceil(right));
      if (ri <= li + 1) {
        const double mid = 0.5 * (left + right) - lf;
        row[li] += d - d * mid;
        row[li + 1] += d * mid;
      } else {
        const double inv = 1 / (right - left);
        const double lfrac = left - lf;
        const double a0 = 0.5 * inv * (1 - lfrac) * (1 - lfrac);
        const double rfrac = right - std::ceil(right) + 1;
        const double am = 0.5 * inv * rfrac * rfrac;
        row[li] += d * a0;
        if (ri == li + 2) {
          row[li + 1] += d * (1 - a0 - am);
        } else {
          const double a1 = inv * (1.5 - lfrac);
          row[li + 1] += d * (a1 - a0);
          for (int32_t i = li + 2; i < ri - 1; ++i) row[i] += d * inv;
          const double a2 = a1 + (ri - li - 3) * inv;
          row[ri - 1] += d * (1 - a2 - am);
        }
        row[ri] += d * am;
      }
      x = xnext;
    }
  }

  void Quadratic(double x0, double y0, double x1, double y1, double x2, double y2) {
    // Flattened finely enough that no chord strays a visible fraction of a pixel.
    const double dx = x0 - 2 * x1 + x2, dy = y0 - 2 * y1 + y2;
    const double deviation = dx * dx + dy * dy;
    const int32_t pieces =
        deviation < 1e-4 ? 1 : 1 + static_cast<int32_t>(std::min(64.0, std::sqrt(std::sqrt(16 * deviation))));
    double px = x0, py = y0;
    for (int32_t i = 1; i <= pieces; ++i) {
      const double t = static_cast<double>(i) / pieces, u = 1 - t;
      const double x = u * u * x0 + 2 * u * t * x1 + t * t * x2, y = u * u * y0 + 2 * u * t * y1 + t * t * y2;
      Line(px, py, x, y);
      px = x, py = y;
    }
  }

  // Coverage 0 to 255, rounded down as the other platform's rasterizer rounds it.
  std::vector<uint8_t> Alpha() const {
    std::vector<uint8_t> alpha(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int32_t y = 0; y < height_; ++y) {
      double sum = 0;
      const double* row = cells_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_ + 2);
      for (int32_t x = 0; x < width_; ++x) {
        sum += row[x];
        alpha[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
            static_cast<uint8_t>(std::min(255.0, std::floor(std::min(1.0, std::fabs(sum)) * 256)));
      }
    }
    return alpha;
  }

 private:
  int32_t width_, height_;
  std::vector<double> cells_;
};

}  // namespace

struct Win32Fonts::Design {
  std::wstring face;
  HFONT font = nullptr;  // one em is one font unit
  int32_t units_per_em = 2048;
  int32_t ascent = 0, descent = 0;  // font units
  std::vector<int32_t> strikes;     // sizes in whole pixels per em the face has bitmaps for
  std::unordered_map<char32_t, Glyph> glyphs;
  std::unordered_map<char32_t, bool> has;
  std::map<std::pair<char32_t, char32_t>, int32_t> kerning;
  std::unordered_map<char32_t, std::vector<Curve>> outlines;
};

Win32Fonts::Win32Fonts(int32_t dpi) : dpi_(dpi), measure_dc_(gdi::MemoryDc()) {
  if (!measure_dc_) throw PlatformError(kErrOutOfMemory, "no device context for measuring text");
  for (const std::vector<std::wstring_view>& names : FallbackFaces()) {
    for (const std::wstring_view face : names) {
      if (Installed(measure_dc_, face)) {
        fallbacks_.emplace_back(face);
        break;
      }
    }
  }
}

Win32Fonts::~Win32Fonts() {
  gdi::DeleteDc(measure_dc_);
  for (auto& [key, font] : gdi_) gdi::Delete(font);
  for (auto& [key, design] : design_) gdi::Delete(design->font);
}

const std::wstring& Win32Fonts::Face(std::u16string_view family) const {
  const std::u16string name(family);
  if (const auto hit = faces_.find(name); hit != faces_.end()) return hit->second;
  std::wstring face = Wide(family);
  for (const FaceList& list : FaceLists()) {
    if (!SameName(list.family, family)) continue;
    for (const std::wstring_view candidate : list.faces) {
      if (Installed(measure_dc_, candidate)) {
        face = std::wstring(candidate);
        break;
      }
    }
    break;
  }
  // A family that is not installed and has no stand-in keeps its name: GDI picks its own
  // substitute, as it does for any program.
  return faces_.emplace(name, std::move(face)).first->second;
}

double Win32Fonts::PixelSize(const platform::Font& font) const {
  const double size = font.unit == platform::FontUnit::kPoint ? font.size * dpi_ / 72.0 : font.size;
  return std::isfinite(size) && size > 0 ? std::min(size, 4096.0) : 0.0;
}

HFONT Win32Fonts::Gdi(const platform::Font& font, bool antialias) const {
  // GDI sizes fonts in whole pixels.
  return AtHeight(font, static_cast<int32_t>(RoundHalfEven(PixelSize(font))), antialias);
}

HFONT Win32Fonts::AtHeight(const platform::Font& font, int32_t height, bool antialias) const {
  const std::wstring& face = Face(font.family);
  Key key{face, height, font.bold, font.italic, font.underline, font.charset, antialias};
  if (const auto hit = gdi_.find(key); hit != gdi_.end()) return hit->second;

  LOGFONTW lf{};
  lf.lfHeight = -std::max(1, height);  // negative: the em size
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic ? TRUE : FALSE;
  lf.lfUnderline = font.underline ? TRUE : FALSE;
  lf.lfCharSet = static_cast<BYTE>(std::clamp(font.charset, 0, 255));
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfQuality = antialias ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
  std::copy_n(face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
  HFONT made = gdi::Font(lf);
  if (!made) throw PlatformError(kErrOutOfMemory, "the system could not make a font: " + ToUtf8(font.family));
  if (gdi_.size() >= kMaxGdiFonts) {
    // Fonts are selected only for the length of one call, so the oldest can go at once.
    gdi::Delete(gdi_.at(gdi_order_.front()));
    gdi_.erase(gdi_order_.front());
    gdi_order_.pop_front();
  }
  gdi_.emplace(key, made);
  gdi_order_.push_back(std::move(key));
  return made;
}

Gdiplus::GpFontFamily* Win32Fonts::PlusFamily(const platform::Font& font) const {
  const std::wstring& face = Face(font.family);
  if (const auto hit = families_.find(face); hit != families_.end()) return hit->second.get();
  Gdiplus::GpFontFamily* family = nullptr;
  if (gdip::GdipCreateFontFamilyFromName(face.c_str(), nullptr, &family) != gdip::Ok || !family) {
    family = nullptr;
    // A face GDI+ does not know (not a TrueType font) draws in the generic one.
    Gdiplus::GpFontFamily* generic = nullptr;
    if (gdip::GdipGetGenericFontFamilySansSerif(&generic) == gdip::Ok)
      gdip::GdipCloneFontFamily(generic, &family);
  }
  return families_.emplace(face, gdip::FontFamily(family)).first->second.get();
}

int32_t Win32Fonts::PlusStyle(const platform::Font& font) {
  return (font.bold ? Gdiplus::FontStyleBold : 0) | (font.italic ? Gdiplus::FontStyleItalic : 0) |
         (font.underline ? Gdiplus::FontStyleUnderline : 0);
}

gdip::Font Win32Fonts::Plus(const platform::Font& font) const {
  Gdiplus::GpFontFamily* family = PlusFamily(font);
  const double pixels = PixelSize(font);
  Gdiplus::GpFont* made = nullptr;
  if (!family || pixels <= 0 ||
      gdip::GdipCreateFont(family, static_cast<Gdiplus::REAL>(pixels), PlusStyle(font), Gdiplus::UnitPixel,
                           &made) != gdip::Ok)
    return nullptr;
  return gdip::Font(made);
}

Win32Fonts::Design& Win32Fonts::DesignOf(const std::wstring& face, const platform::Font& font) const {
  auto key = std::make_tuple(face, font.bold, font.italic);
  if (const auto hit = design_.find(key); hit != design_.end()) {
    // The most recently used last, so the faces of one line are never the ones let go.
    design_order_.remove(key);
    design_order_.push_back(std::move(key));
    return *hit->second;
  }
  auto design = std::make_unique<Design>();
  design->face = face;
  LOGFONTW lf{};
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic ? TRUE : FALSE;
  lf.lfCharSet = static_cast<BYTE>(std::clamp(font.charset, 0, 255));
  lf.lfOutPrecision = OUT_TT_PRECIS;
  std::copy_n(face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
  {
    // The face's own measures from its tables: units per em, and the ascent and descent of its
    // horizontal header, which the other platform lays lines out by.
    lf.lfHeight = -64;
    HFONT probe = gdi::Font(lf);
    if (!probe)
      throw PlatformError(kErrOutOfMemory, "the system could not make a font: " + ToUtf8(font.family));
    int32_t units = 0, ascent = 0, descent = 0;
    {
      gdi::Selected selected(measure_dc_, probe);
      if (TableField(measure_dc_, "head", 18, units, false) && units >= 16 && units <= 16384 &&
          TableField(measure_dc_, "hhea", 4, ascent, true) &&
          TableField(measure_dc_, "hhea", 6, descent, true) && (ascent != 0 || descent != 0)) {
        design->units_per_em = units;
        // The embedded bitmaps' sizes (the table's size records are 48 bytes, pixels per em at 44).
        int32_t high = 0, low = 0;
        if (TableField(measure_dc_, "EBLC", 4, high, false) &&
            TableField(measure_dc_, "EBLC", 6, low, false)) {
          const int64_t sizes = std::min<int64_t>(int64_t{high} << 16 | low, 256);
          for (int64_t i = 0; i < sizes; ++i) {
            int32_t ppem = 0;
            if (TableField(measure_dc_, "EBLC", static_cast<DWORD>(8 + 48 * i + 44), ppem, false))
              design->strikes.push_back(ppem >> 8);
          }
        }
        design->ascent = ascent;
        design->descent = -descent;
      }
    }
    gdi::Delete(probe);
  }
  lf.lfHeight = -design->units_per_em;
  design->font = gdi::Font(lf);
  if (!design->font)
    throw PlatformError(kErrOutOfMemory, "the system could not make a font: " + ToUtf8(font.family));
  {
    gdi::Selected selected(measure_dc_, design->font);
    if (design->ascent == 0 && design->descent == 0) {
      // A face without those tables: GDI's cell at the same size.
      TEXTMETRICW tm{};
      if (GetTextMetricsW(measure_dc_, &tm)) {
        design->ascent = tm.tmAscent;
        design->descent = tm.tmDescent;
      }
    }
    const DWORD pairs = GetKerningPairsW(measure_dc_, 0, nullptr);
    if (pairs > 0 && pairs < 1000000) {
      std::vector<KERNINGPAIR> kerning(pairs);
      const DWORD got = GetKerningPairsW(measure_dc_, pairs, kerning.data());
      for (DWORD i = 0; i < got && i < pairs; ++i)
        design->kerning[{kerning[i].wFirst, kerning[i].wSecond}] = kerning[i].iKernAmount;
    }
  }
  if (design_.size() >= kMaxDesigns) {
    gdi::Delete(design_.at(design_order_.front())->font);
    design_.erase(design_order_.front());
    design_order_.pop_front();
  }
  design_order_.push_back(key);
  return *design_.emplace(std::move(key), std::move(design)).first->second;
}

bool Win32Fonts::Has(Design& design, HDC dc, char32_t c) {
  if (const auto hit = design.has.find(c); hit != design.has.end()) return hit->second;
  bool has = true;  // beyond the first plane GDI cannot say: the face is taken as it is
  if (c <= 0xFFFF) {
    const auto unit = static_cast<WCHAR>(c);
    WORD index = 0;
    gdi::Selected selected(dc, design.font);
    has = GetGlyphIndicesW(dc, &unit, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index != 0xFFFF;
  }
  design.has.emplace(c, has);
  return has;
}

const Win32Fonts::Glyph& Win32Fonts::GlyphOf(Design& design, char32_t c) const {
  if (const auto hit = design.glyphs.find(c); hit != design.glyphs.end()) return hit->second;
  Glyph glyph;
  {
    gdi::Selected selected(measure_dc_, design.font);
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm{};
    // The outline's size says whether the glyph has ink at all (a space has none).
    const DWORD outline =
        GetGlyphOutlineW(measure_dc_, c, GGO_NATIVE | GGO_UNHINTED, &gm, 0, nullptr, &identity);
    if (outline != GDI_ERROR || GetGlyphOutlineW(measure_dc_, c, GGO_METRICS | GGO_UNHINTED, &gm, 0, nullptr,
                                                 &identity) != GDI_ERROR) {
      glyph.advance = gm.gmCellIncX;
      glyph.inked = outline != GDI_ERROR && outline > 0;
      glyph.left = gm.gmptGlyphOrigin.x;
      glyph.top = gm.gmptGlyphOrigin.y;
      glyph.right = glyph.left + static_cast<int32_t>(gm.gmBlackBoxX);
      glyph.bottom = glyph.top - static_cast<int32_t>(gm.gmBlackBoxY);
    }
  }
  return design.glyphs.emplace(c, glyph).first->second;
}

Win32Fonts::Measured Win32Fonts::Measure(std::u16string_view text, const platform::Font& font) const {
  const double pixels = PixelSize(font);
  // The size in 1/1024 pixels, as the shaper is given it.
  const auto scale = static_cast<int64_t>(pixels * kUnit);
  const std::wstring& primary = Face(font.family);
  Design* const own = &DesignOf(primary, font);
  // A fallback face is made only when a character needs it.
  std::vector<Design*> fallbacks(fallbacks_.size(), nullptr);
  struct Placed {
    Design* design;
    char32_t c;
    size_t unit;
    int64_t advance;
  };
  std::vector<Placed> placed;
  placed.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    const size_t unit = i;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    Design* design = own;
    if (!Has(*own, measure_dc_, c)) {
      for (size_t f = 0; f < fallbacks_.size(); ++f) {
        if (fallbacks_[f] == primary) continue;
        if (!fallbacks[f]) fallbacks[f] = &DesignOf(fallbacks_[f], font);
        if (Has(*fallbacks[f], measure_dc_, c)) {
          design = fallbacks[f];
          break;
        }
      }
    }
    const Glyph& glyph = GlyphOf(*design, c);
    int64_t advance = EmScale(glyph.advance, scale, design->units_per_em);
    if (!placed.empty() && placed.back().design == design) {
      if (const auto kern = design->kerning.find({placed.back().c, c}); kern != design->kerning.end())
        placed.back().advance += EmScale(kern->second, scale, design->units_per_em);
    }
    placed.push_back({design, c, unit, advance});
  }

  Measured m;
  // The line's cell: the tallest of the faces its characters come from, or the face's own.
  std::vector<Design*> used;
  for (const Placed& p : placed)
    if (std::find(used.begin(), used.end(), p.design) == used.end()) used.push_back(p.design);
  if (used.empty()) used.push_back(own);
  bool first = true;
  for (const Design* d : used) {
    const double em = pixels / d->units_per_em;
    const int64_t ascent = Units(d->ascent * em), height = Units((d->ascent + d->descent) * em);
    m.top = first ? -ascent : std::min(m.top, -ascent);
    m.bottom = first ? height - ascent : std::max(m.bottom, height - ascent);
    first = false;
  }

  // Each advance is rounded to whole pixels on its own, so glyphs start on pixel edges.
  m.starts.assign(text.size() + 1, 0);
  int64_t pen = 0;
  size_t next = 0;
  for (const Placed& p : placed) {
    for (; next <= p.unit; ++next) m.starts[next] = pen;
    m.glyphs.push_back({p.design, p.c, pen});
    const Glyph& glyph = GlyphOf(*p.design, p.c);
    if (glyph.inked) {
      const double em = pixels / p.design->units_per_em;
      const int64_t x = Units(glyph.left * em), y = Units(-glyph.top * em);
      const double left = static_cast<double>(pen + x) / kUnit;
      const double right = static_cast<double>(pen + x + Units((glyph.right - glyph.left) * em)) / kUnit;
      const double top = static_cast<double>(-m.top + y) / kUnit;
      const double bottom = static_cast<double>(-m.top + y + Units((glyph.top - glyph.bottom) * em)) / kUnit;
      if (!m.inked) {
        m.ink_left = left, m.ink_top = top, m.ink_right = right, m.ink_bottom = bottom;
      } else {
        m.ink_left = std::min(m.ink_left, left), m.ink_top = std::min(m.ink_top, top);
        m.ink_right = std::max(m.ink_right, right), m.ink_bottom = std::max(m.ink_bottom, bottom);
      }
      m.inked = true;
    }
    pen += RoundUnits(p.advance);
  }
  for (; next <= text.size(); ++next) m.starts[next] = pen;
  return m;
}

std::vector<std::wstring> Win32Fonts::FacesOf(std::u16string_view text, const platform::Font& font) const {
  std::vector<std::wstring> faces;
  for (const Measured::At& at : Measure(text, font).glyphs) faces.push_back(at.design->face);
  return faces;
}

Win32Fonts::Line Win32Fonts::Layout(std::u16string_view text, const platform::Font& font) const {
  Line line;
  {
    HGDIOBJ old = SelectObject(measure_dc_, Gdi(font));
    TEXTMETRICW tm{};
    const BOOL ok = GetTextMetricsW(measure_dc_, &tm);
    SelectObject(measure_dc_, old);
    if (!ok) throw PlatformError(kErrOutOfMemory, "the system could not measure text");
    line.ascent = tm.tmAscent;
  }
  const Measured m = Measure(text, font);
  line.height = ToInt32(static_cast<double>(m.bottom - m.top) / kUnit);
  if (text.empty()) return line;
  line.starts.resize(text.size() + 1);
  for (size_t i = 0; i <= text.size(); ++i)
    line.starts[i] = static_cast<INT>(std::clamp<int64_t>(m.starts[i] / kUnit, 0, INT_MAX));
  line.dx.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) line.dx[i] = line.starts[i + 1] - line.starts[i];
  line.width = line.starts.back();
  return line;
}

platform::SizeI Win32Fonts::Extent(std::u16string_view text, const platform::Font& font) const {
  const Measured m = Measure(text, font);
  return {ToInt32(static_cast<double>(m.starts.back()) / kUnit),
          ToInt32(static_cast<double>(m.bottom - m.top) / kUnit)};
}

Win32Fonts::PaintedLine Win32Fonts::Paint(std::u16string_view text, const platform::Font& font) const {
  PaintedLine line;
  const double pixels = PixelSize(font);
  if (pixels <= 0 || pixels > kMaxPaintedSize) return line;
  const Measured m = Measure(text, font);
  line.baseline = static_cast<double>(-m.top) / kUnit;
  for (const Measured::At& at : m.glyphs) {
    if (!GlyphOf(*at.design, at.c).inked) continue;
    auto found = at.design->outlines.find(at.c);
    if (found == at.design->outlines.end()) {
      gdi::Selected selected(measure_dc_, at.design->font);
      found = at.design->outlines.emplace(at.c, ReadOutline(measure_dc_, at.c)).first;
    }
    const std::vector<Curve>& outline = found->second;
    if (outline.empty()) continue;
    // Outlines scaled to the size in 1/64 pixels (to the whole pixels per em of an embedded
    // bitmap near it, where the face has one), points kept in 1/64 pixels, as the other
    // platform's rasterizer keeps them; the coverage covers the whole pixels about them.
    const double size = std::floor(pixels * 64 + 0.5) / 64;
    const double whole = std::floor(size + 0.5);
    const bool strike = std::find(at.design->strikes.begin(), at.design->strikes.end(),
                                  static_cast<int32_t>(whole)) != at.design->strikes.end();
    const double scale = (strike ? whole : size) / at.design->units_per_em;
    const auto snap = [scale](double v) { return std::round(v * scale * 64) / 64; };
    double x_min = INFINITY, x_max = -INFINITY, y_min = INFINITY, y_max = -INFINITY;
    const auto take = [&](double x, double y) {
      x_min = std::min(x_min, snap(x)), x_max = std::max(x_max, snap(x));
      y_min = std::min(y_min, snap(y)), y_max = std::max(y_max, snap(y));
    };
    for (const Curve& c : outline) {
      take(c.x0, c.y0);
      take(c.x2, c.y2);
      if (c.quadratic) take(c.x1, c.y1);
    }
    GlyphCoverage glyph;
    glyph.x = static_cast<int32_t>(at.pen / kUnit);
    glyph.left = static_cast<int32_t>(std::floor(x_min));
    glyph.top = static_cast<int32_t>(std::ceil(y_max));
    glyph.width = static_cast<int32_t>(std::ceil(x_max)) - glyph.left;
    glyph.height = glyph.top - static_cast<int32_t>(std::floor(y_min));
    if (glyph.width <= 0 || glyph.height <= 0) continue;
    Coverage coverage(glyph.width, glyph.height);
    // Into the coverage's own pixels, y down.
    const auto px = [&](double x) { return snap(x) - glyph.left; };
    const auto py = [&](double y) { return glyph.top - snap(y); };
    for (const Curve& c : outline) {
      if (c.quadratic) {
        coverage.Quadratic(px(c.x0), py(c.y0), px(c.x1), py(c.y1), px(c.x2), py(c.y2));
      } else {
        coverage.Line(px(c.x0), py(c.y0), px(c.x2), py(c.y2));
      }
    }
    glyph.alpha = coverage.Alpha();
    line.glyphs.push_back(std::move(glyph));
  }
  return line;
}

platform::RectI Win32Fonts::InkBounds(std::u16string_view text, const platform::Font& font,
                                      platform::PointF origin) const {
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return {};
  const int ox = static_cast<int>(std::floor(origin.x)), oy = static_cast<int>(std::floor(origin.y));
  const Measured m = Measure(text, font);
  if (!m.inked || m.ink_right <= m.ink_left || m.ink_bottom <= m.ink_top) return {ox, oy, ox, oy};
  // Pixels whose area the outlines touch, the cell's corner lying on the origin's pixel edge.
  const double left = origin.x - 0.5 + m.ink_left, top = origin.y - 0.5 + m.ink_top;
  const double right = origin.x - 0.5 + m.ink_right, bottom = origin.y - 0.5 + m.ink_bottom;
  return {static_cast<int32_t>(std::floor(left + 0.5)), static_cast<int32_t>(std::floor(top + 0.5)),
          static_cast<int32_t>(std::ceil(right + 0.5)), static_cast<int32_t>(std::ceil(bottom + 0.5))};
}

}  // namespace tarnwick::win32

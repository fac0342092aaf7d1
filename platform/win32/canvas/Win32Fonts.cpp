#include "platform/win32/canvas/Win32Fonts.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

Win32Fonts::Win32Fonts(int32_t dpi) : dpi_(dpi), measure_dc_(gdi::MemoryDc()) {
  if (!measure_dc_) throw PlatformError(kErrOutOfMemory, "no device context for measuring text");
}

Win32Fonts::~Win32Fonts() {
  gdi::DeleteDc(measure_dc_);
  for (auto& [key, font] : gdi_) gdi::Delete(font);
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

Win32Fonts::Line Win32Fonts::Layout(std::u16string_view text, const platform::Font& font) const {
  Line line;
  const std::wstring wide = Wide(text);
  {
    HGDIOBJ old = SelectObject(measure_dc_, Gdi(font));
    TEXTMETRICW tm{};
    const BOOL ok = GetTextMetricsW(measure_dc_, &tm);
    SelectObject(measure_dc_, old);
    if (!ok) throw PlatformError(kErrOutOfMemory, "the system could not measure text");
    const double ems = CellEms(font);
    line.height = ems > 0 ? static_cast<int32_t>(RoundHalfEven(ems * PixelSize(font))) : tm.tmHeight;
    line.ascent = tm.tmAscent;
  }
  if (wide.empty()) return line;
  // Advances at a large size, where rounding them costs nothing; each character then starts at
  // its scaled-down position rounded, so a line is as long as its outlines say.
  const double pixels = PixelSize(font);
  // (A large font is measured at no more than kMaxDesign pixels, which is plenty for it.)
  const auto design =
      static_cast<int32_t>(std::min(RoundHalfEven(std::max(1.0, pixels) * kDesignScale), double{kMaxDesign}));
  std::vector<INT> ends(wide.size());
  SIZE size{};
  HGDIOBJ old = SelectObject(measure_dc_, AtHeight(font, design, true));
  const BOOL ok = GetTextExtentExPointW(measure_dc_, wide.c_str(), static_cast<int>(wide.size()), 0, nullptr,
                                        ends.data(), &size);
  SelectObject(measure_dc_, old);
  if (!ok) throw PlatformError(kErrOutOfMemory, "the system could not measure text");
  const double scale = pixels / design;
  line.starts.resize(wide.size() + 1);
  line.starts[0] = 0;
  for (size_t i = 0; i < wide.size(); ++i)
    line.starts[i + 1] = static_cast<INT>(RoundHalfEven(static_cast<double>(ends[i]) * scale));
  line.dx.resize(wide.size());
  for (size_t i = 0; i < wide.size(); ++i) line.dx[i] = line.starts[i + 1] - line.starts[i];
  line.width = line.starts.back();
  return line;
}

double Win32Fonts::CellEms(const platform::Font& font) const {
  const auto key = std::make_tuple(Face(font.family), font.bold, font.italic);
  if (const auto hit = cells_.find(key); hit != cells_.end()) return hit->second;
  // The face's own tables, big-endian: hhea's ascender and descender (bytes 4-7) and head's units
  // per em (bytes 18-19).
  const auto table = [](char a, char b, char c, char d) {
    return static_cast<DWORD>(static_cast<unsigned char>(a)) |
           static_cast<DWORD>(static_cast<unsigned char>(b)) << 8 |
           static_cast<DWORD>(static_cast<unsigned char>(c)) << 16 |
           static_cast<DWORD>(static_cast<unsigned char>(d)) << 24;
  };
  unsigned char hhea[4] = {}, head[2] = {};
  HGDIOBJ old = SelectObject(measure_dc_, Gdi(font));
  const bool read = GetFontData(measure_dc_, table('h', 'h', 'e', 'a'), 4, hhea, 4) == 4 &&
                    GetFontData(measure_dc_, table('h', 'e', 'a', 'd'), 18, head, 2) == 2;
  SelectObject(measure_dc_, old);
  const auto s16 = [](const unsigned char* b) {
    return static_cast<int16_t>(static_cast<uint16_t>(b[0] << 8 | b[1]));
  };
  const int32_t units = static_cast<uint16_t>(head[0] << 8 | head[1]);
  const int32_t cell = read ? s16(hhea) - s16(hhea + 2) : 0;
  const double ems = units > 0 && cell > 0 ? static_cast<double>(cell) / units : 0.0;
  return cells_.emplace(key, ems).first->second;
}

platform::SizeI Win32Fonts::Extent(std::u16string_view text, const platform::Font& font) const {
  const Line line = Layout(text, font);
  return {line.width, line.height};
}

}  // namespace tarnwick::win32

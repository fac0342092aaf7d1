/*
 * Resolves fonts through a private fontconfig configuration loaded into a Pango cairo font map,
 * and lays text out with Pango for measuring and drawing. `MakeLayout` is the shared path:
 * `Extent`, `InkBounds` and `Line` all take their layouts from it, and so does `SimGraphics`. It
 * keeps up to `kMaxLayouts` layouts in a most-recently-used list indexed by a byte key, and
 * returns a fresh reference each time that the caller must unref. Two contexts share the one font
 * map, one greyscale-antialiased and one without antialiasing, and both turn hinting off.
 */
#include "platform/sim/canvas/SimFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"

namespace tarnwick::sim {
namespace {

// Hinting and metric hinting are turned off, so glyph positions and advances keep their fractional
// values; only the antialiasing differs between the two contexts built here.
PangoContext* MakeContext(PangoFontMap* map, cairo_antialias_t antialias) {
  PangoContext* context = pango_font_map_create_context(map);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, antialias);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  // The context keeps its own copy of the options, so they can be freed here.
  cairo_font_options_destroy(options);
  return context;
}

// Ascent and descent in ems of the Windows fonts that fonts.conf maps; both names of a family that
// has two. A family not listed keeps its stand-in's own.
struct WindowsFace {
  std::u16string_view family;
  double ascent, descent;
};
// `Line` compares `font.family` with these names case-insensitively and uses the first match.
constexpr WindowsFace kWindowsFaces[] = {
    {u"宋体", 0.859, 0.141},  {u"SimSun", 0.859, 0.141}, {u"Times New Roman", 0.891, 0.216},
    {u"Arial", 0.905, 0.212}, {u"Tahoma", 1.000, 0.207}, {u"Segoe UI", 1.079, 0.251},
};

}  // namespace

// Pango's fontconfig font map loses a few small fontconfig lists when its configuration is set
// and in its matching thread; they are the libraries' own, so leak checks of our programs do
// not report them. The sanitizer looks the hook up by name, so it stays visible.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\nleak:libpango-1.0.so\n";
}

// The file is parsed, complaining on errors, and its fonts are built before any Pango object
// exists. On failure only the configuration needs freeing before `kErrFileNotFound` is thrown.
SimFonts::SimFonts(const std::string& fonts_conf, int dpi) : dpi_(dpi) {
  FcConfig* config = FcConfigCreate();
  if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fonts_conf.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    throw PlatformError(kErrFileNotFound, "font configuration not usable: " + fonts_conf);
  }
  map_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map_), config);
  FcConfigDestroy(config);  // the font map holds its own reference
  context_ = MakeContext(map_, CAIRO_ANTIALIAS_GRAY);
  context_mono_ = MakeContext(map_, CAIRO_ANTIALIAS_NONE);
}

// The cached layouts hold references the cache took itself. They are dropped first, then the
// contexts they were made from, then the map.
SimFonts::~SimFonts() {
  for (const Cached& c : layouts_) g_object_unref(c.layout);
  g_object_unref(context_mono_);
  g_object_unref(context_);
  g_object_unref(map_);
}

double SimFonts::PixelSize(const platform::Font& font) const {
  // Points convert at dpi/72, so 10.5 pt at 96 dpi is 14 px. NaN, infinite, zero or negative sizes
  // give 0, and sizes are capped at 4096 px.
  const double size = font.unit == platform::FontUnit::kPoint ? font.size * dpi_ / 72.0 : font.size;
  return std::isfinite(size) && size > 0 ? std::min(size, 4096.0) : 0.0;
}

PangoLayout* SimFonts::MakeLayout(std::u16string_view text, const platform::Font& font, int underline,
                                  bool antialias) const {
  const double pixels = PixelSize(font);
  const std::string family = ToUtf8(font.family);
  const std::string utf8 = ToUtf8(text);
  // The key packs the raw bytes of the pixel size, the underline position and a flag byte, then
  // the family's length, the family and the text. The length prefix keeps family "AB" with text
  // "C" apart from family "A" with text "BC".
  std::string key;
  key.reserve(family.size() + utf8.size() + 24);
  const auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(pixels);
  put(underline);
  key += static_cast<char>((font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) |
                           (antialias ? 8 : 0));
  put(family.size());
  key += family;
  key += utf8;
  // A hit is spliced to the front of the list. This moves no node, so the index's `string_view`
  // into the node's key stays valid; the caller then gets a new reference.
  if (const auto hit = layout_index_.find(key); hit != layout_index_.end()) {
    layouts_.splice(layouts_.begin(), layouts_, hit->second);
    return static_cast<PangoLayout*>(g_object_ref(hit->second->layout));
  }

  // Antialiased text uses the greyscale context; all other text uses `context_mono_`.
  PangoLayout* layout = pango_layout_new(antialias ? context_ : context_mono_);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, family.c_str());
  // The absolute size is in device pixels times `PANGO_SCALE`, so dpi plays no further part here.
  pango_font_description_set_absolute_size(desc, pixels * PANGO_SCALE);
  pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  // Single-paragraph mode keeps line breaks in the text from starting new lines, so every layout
  // stays one line.
  pango_layout_set_single_paragraph_mode(layout, TRUE);

  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  PangoAttrList* attrs = pango_attr_list_new();
  if (font.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  // `underline` counts UTF-16 units, but Pango attributes need UTF-8 byte offsets, so the prefixes
  // before and through the marked character are converted and measured. A high surrogate with a
  // unit after it spans two units: for u"a😀b" with underline 1, `begin` is 1 byte and `end` is 5.
  if (underline >= 0 && static_cast<size_t>(underline) < text.size()) {
    const size_t begin = ToUtf8(text.substr(0, static_cast<size_t>(underline))).size();
    const size_t length =
        (underline + 1 < static_cast<int>(text.size()) && text[static_cast<size_t>(underline)] >= 0xD800 &&
         text[static_cast<size_t>(underline)] < 0xDC00)
            ? 2
            : 1;
    const size_t end = ToUtf8(text.substr(0, static_cast<size_t>(underline) + length)).size();
    PangoAttribute* attr = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    attr->start_index = static_cast<guint>(begin);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(attrs, attr);
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);

  // At the limit, the least recently used entry at the back is evicted. Its index entry is erased
  // first, while the key string it views still exists.
  if (layouts_.size() >= kMaxLayouts) {
    layout_index_.erase(layouts_.back().key);
    g_object_unref(layouts_.back().layout);
    layouts_.pop_back();
  }
  // The new entry goes to the front; the index key views the string inside the list node, which
  // stays in place for the node's life.
  layouts_.push_front(Cached{std::move(key), layout});
  layout_index_.emplace(layouts_.front().key, layouts_.begin());
  // The cache keeps the reference from `pango_layout_new`, and the caller gets a second one.
  return static_cast<PangoLayout*>(g_object_ref(layout));
}

SimFonts::LineMetrics SimFonts::Line(const platform::Font& font) const {
  // "Ag" has an ascender and a descender, so its logical extents give the font's full line and its
  // baseline.
  PangoLayout* layout = MakeLayout(u"Ag", font);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
  g_object_unref(layout);
  LineMetrics line;
  // `drawn` is always the layout's own baseline, even when the Windows table overrides the ascent
  // and descent.
  line.drawn = ToInt32(baseline);
  const double pixels = PixelSize(font);
  for (const WindowsFace& face : kWindowsFaces) {
    // Family names match without regard to case, as fontconfig and Windows match them.
    if (!std::equal(face.family.begin(), face.family.end(), font.family.begin(), font.family.end(),
                    [](char16_t a, char16_t b) { return LowerChar(a) == LowerChar(b); }))
      continue;
    // GDI rounds a cell's parts up, bar a hair: 10.5 pt of SimSun is 12 + 2 px, of Times New Roman 13 + 3.
    line.ascent = static_cast<int32_t>(std::ceil(pixels * face.ascent - 0.05));
    line.descent = static_cast<int32_t>(std::ceil(pixels * face.descent - 0.05));
    return line;
  }
  // For an unlisted family, the ascent is the layout's baseline and the descent is the rest of its
  // logical height: a 17 px line with baseline 13 gives 13 and 4.
  line.ascent = line.drawn;
  line.descent = ToInt32(static_cast<double>(logical.height) / PANGO_SCALE) - line.drawn;
  return line;
}

platform::SizeI SimFonts::Extent(std::u16string_view text, const platform::Font& font) const {
  PangoLayout* layout = MakeLayout(text, font);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  // An empty text still has the line's height, as GDI reports it.
  const int height = pango_layout_get_line_count(layout) > 0 ? logical.height : 0;
  g_object_unref(layout);
  // Pango units are divided by `PANGO_SCALE` and converted to whole pixels with `ToInt32`.
  return {ToInt32(static_cast<double>(logical.width) / PANGO_SCALE),
          ToInt32(static_cast<double>(height) / PANGO_SCALE)};
}

platform::RectI SimFonts::InkBounds(std::u16string_view text, const platform::Font& font,
                                    platform::PointF origin) const {
  // A non-finite origin gives an empty rectangle before it can reach the floor and the int
  // conversion below.
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return {};
  const int ox = static_cast<int>(std::floor(origin.x)), oy = static_cast<int>(std::floor(origin.y));
  // The ink is measured on the layout without antialiasing, built with no underline position.
  PangoLayout* layout = MakeLayout(text, font, -1, false);
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  g_object_unref(layout);
  // Text with no ink, such as empty text or spaces, gives an empty rectangle at the floored
  // origin.
  if (ink.width <= 0 || ink.height <= 0) return {ox, oy, ox, oy};
  // Pixels whose area the outlines touch, the layout's corner lying on the origin's pixel edge.
  const double left = origin.x - 0.5 + static_cast<double>(ink.x) / PANGO_SCALE;
  const double top = origin.y - 0.5 + static_cast<double>(ink.y) / PANGO_SCALE;
  const double right = left + static_cast<double>(ink.width) / PANGO_SCALE;
  const double bottom = top + static_cast<double>(ink.height) / PANGO_SCALE;
  // Left and top round to nearest, right and bottom round up. Ink from x 2.0 to 9.3 at origin 0
  // gives left = 1.5, floor(2.0) = 2, and right = 8.8, ceil(9.3) = 10, so the columns are 2 to 9.
  return {static_cast<int32_t>(std::floor(left + 0.5)), static_cast<int32_t>(std::floor(top + 0.5)),
          static_cast<int32_t>(std::ceil(right + 0.5)), static_cast<int32_t>(std::ceil(bottom + 0.5))};
}

}  // namespace tarnwick::sim

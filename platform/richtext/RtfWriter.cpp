#include "platform/richtext/RtfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/vbnum.h"
#include "platform/richtext/RtfFallback.h"

namespace tarnwick::richtext {

namespace {

// Lines are 15.6 pt apart, as the layout that places floating shapes counts them.
constexpr int32_t kLinePitchTwips = 312;

int32_t Whole(double v) { return static_cast<int32_t>(RoundHalfEven(std::clamp(v, -2.0e9, 2.0e9))); }

void Num(std::string& out, const char* word, int32_t n) {
  out += '\\';
  out += word;
  out += std::to_string(n);
}

// Text for a destination or the body: ASCII as is (escaped), the rest as \uN with "?" as its
// fallback, written as \'3f because some readers take a literal one together with what follows.
void Text(std::string& out, std::u16string_view text) {
  for (char16_t c : text) {
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == u'\t') {
      out += "\\tab ";
    } else if (c == u'\v') {
      out += "\\line ";
    } else if (c == u'\f') {
      out += "\\page ";
    } else if (c >= 0x20 && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      // Other control characters have no place in RTF text.
    } else {
      Num(out, "u", static_cast<int16_t>(c));
      out += "\\'3f";
    }
  }
}

std::string Hex(std::string_view bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2 + bytes.size() / 64 + 1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = bytes[i];
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    if (i % 64 == 63) out += '\n';
  }
  return out;
}

void Property(std::string& out, const char* name, const std::string& value) {
  out += "{\\sp{\\sn ";
  out += name;
  out += "}{\\sv ";
  out += value;
  out += "}}";
}

std::string PictBody(const RichPicture& p) {
  std::string out;
  switch (p.format) {
    case PictureFormat::kJpeg:
      out += "\\jpegblip";
      break;
    case PictureFormat::kEmf:
      out += "\\emfblip";
      break;
    case PictureFormat::kWmf:
      Num(out, "wmetafile", p.mapMode);
      break;
    case PictureFormat::kOther:
      if (!p.formatWords.empty()) {
        out += p.formatWords;
        break;
      }
      [[fallthrough]];
    default:
      out += "\\pngblip";
      break;
  }
  Num(out, "picw", p.widthPx);
  Num(out, "pich", p.heightPx);
  Num(out, "picwgoal", Whole(p.widthPt * 20));
  Num(out, "pichgoal", Whole(p.heightPt * 20));
  out += '\n';
  out += Hex(p.data);
  return out;
}

// A group of pictures; none when there are none.
void Pictures(std::string& out, const char* group, const std::vector<RichPicture>& pictures) {
  if (pictures.empty()) return;
  out += "{\\";
  out += group;
  for (const RichPicture& p : pictures) out += "{\\pict" + PictBody(p) + "}";
  out += "}";
}

void Picture(std::string& out, const RichPicture& p) {
  out += "{\\*\\shppict{\\pict";
  if (!p.altText.empty()) {
    std::string alt;
    Text(alt, p.altText);
    out += "{\\*\\picprop";
    Property(out, "wzDescription", alt);
    out += "}";
  }
  out += PictBody(p);
  out += "}}";
  // Readers that skip the group above take this one: converters the PNG or JPEG, older readers
  // the metafile. A picture that has no such form is written without it.
  Pictures(out, "nonshppict", FallbacksOf(p));
}

void Shape(std::string& out, const RichShape& shape) {
  if (shape.kind == 6 && !shape.children.empty()) {
    // Groups travel as their members.
    for (const RichShape& child : shape.children) Shape(out, child);
    return;
  }
  RichShape s = shape;
  if (s.kind == 9 && s.flipHorizontal && s.flipVertical) {
    // A line turned both ways is the same line with its ends swapped; some readers lose a
    // double flip, none loses an arrowhead's end.
    s.flipHorizontal = s.flipVertical = false;
    std::swap(s.beginArrowhead, s.endArrowhead);
  }
  out += "{\\shp{\\*\\shpinst";
  Num(out, "shpleft", Whole(s.left * 20));
  Num(out, "shptop", Whole(s.top * 20));
  Num(out, "shpright", Whole((s.left + s.width) * 20));
  Num(out, "shpbottom", Whole((s.top + s.height) * 20));
  out += "\\shpfhdr0";
  out += s.relativeHorizontal == 1   ? "\\shpbxpage"
         : s.relativeHorizontal == 0 ? "\\shpbxmargin"
                                     : "\\shpbxcolumn";
  out += s.relativeVertical == 1 ? "\\shpbypage" : s.relativeVertical == 0 ? "\\shpbymargin" : "\\shpbypara";
  out += "\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz0";
  Property(out, "shapeType", s.kind == 13 ? "75" : s.kind == 9 ? "20" : "1");
  // The frames again as properties: readers that skip the \shpbx words take these.
  Property(out, "posrelh", std::to_string(std::clamp(s.relativeHorizontal, 0, 3)));
  Property(out, "posrelv", std::to_string(std::clamp(s.relativeVertical, 0, 3)));
  if (s.flipHorizontal) Property(out, "fFlipH", "1");
  if (s.flipVertical) Property(out, "fFlipV", "1");
  if (s.kind == 9) {
    Property(out, "lineColor", std::to_string(s.lineColor));
    Property(out, "lineWidth", std::to_string(Whole(s.lineWeight * 12700)));  // in EMUs
    if (s.beginArrowhead != 0) Property(out, "lineStartArrowhead", std::to_string(s.beginArrowhead));
    if (s.endArrowhead != 0) Property(out, "lineEndArrowhead", std::to_string(s.endArrowhead));
  }
  if (!s.altText.empty()) {
    std::string alt;
    Text(alt, s.altText);
    Property(out, "wzDescription", alt);
  }
  if (!s.name.empty()) {
    std::string name;
    Text(name, s.name);
    Property(out, "wzName", name);
  }
  if (s.kind == 13 && !s.picture.data.empty()) Property(out, "pib", "{\\pict" + PictBody(s.picture) + "}");
  out += "}";
  // What readers without drawing shapes show in its place: a picture of it.
  Pictures(out, "shprslt", FallbacksOfShape(s));
  out += "}";
}

void WritePage(std::string& out, const PageSetup& page) {
  Num(out, "paperw", Whole(page.width * 20));
  Num(out, "paperh", Whole(page.height * 20));
  Num(out, "margl", Whole(page.marginLeft * 20));
  Num(out, "margr", Whole(page.marginRight * 20));
  Num(out, "margt", Whole(page.marginTop * 20));
  Num(out, "margb", Whole(page.marginBottom * 20));
  // The line grid of a Chinese page, which the layout's line pitch is.
  out += "\\sectd";
  Num(out, "sectlinegrid", kLinePitchTwips);
  out += "\\sectspecifyl\n";
}

// Chinese fonts that have a Latin name of their own.
bool IsChineseFontName(std::u16string_view name) {
  static const char16_t* kNames[] = {u"SimSun",       u"NSimSun",         u"SimHei",
                                     u"KaiTi",        u"FangSong",        u"Microsoft YaHei",
                                     u"KaiTi_GB2312", u"FangSong_GB2312", u"SimSun-ExtB"};
  for (const char16_t* n : kNames) {
    if (name == n) return true;
  }
  return !std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; });
}

// The fonts and colours the stories of one file share.
struct Tables {
  std::vector<std::u16string> fonts;
  std::vector<int32_t> colors;
};

// The paragraphs of one story (the main text, a header, a footer), its fonts and colours taken
// into the tables.
std::string StoryBody(const RichText& rt, Tables& tables) {
  std::vector<std::u16string>& fonts = tables.fonts;
  std::vector<int32_t>& colors = tables.colors;
  auto fontIndex = [&fonts](const std::u16string& name) {
    auto it = std::find(fonts.begin(), fonts.end(), name);
    if (it != fonts.end()) return static_cast<int32_t>(it - fonts.begin());
    fonts.push_back(name);
    return static_cast<int32_t>(fonts.size() - 1);
  };
  auto colorIndex = [&colors](int32_t color) {
    if (color == kColorAutomatic) return 0;
    auto it = std::find(colors.begin(), colors.end(), color);
    if (it != colors.end()) return static_cast<int32_t>(it - colors.begin()) + 1;
    colors.push_back(color);
    return static_cast<int32_t>(colors.size());
  };
  // Word's highlight colours as 0xBBGGRR.
  static const int32_t kHighlight[] = {0,        0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF,
                                       0x0000FF, 0x00FFFF, 0xFFFFFF, 0x800000, 0x808000, 0x008000,
                                       0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};
  std::string body;
  size_t para = 0;
  size_t picture = 0;
  size_t shape = 0;
  std::vector<RichShape> shapes = rt.shapes;
  std::stable_sort(shapes.begin(), shapes.end(),
                   [](const RichShape& a, const RichShape& b) { return a.anchor < b.anchor; });
  // Lines that hold a picture or a field (a condition over its sign) may be taller than the pitch.
  std::vector<bool> tallParagraphs(rt.paragraphs.size(), false);
  for (size_t k = 0, paragraph = 0, field = 0; k < rt.text.size(); ++k) {
    bool tall = rt.text[k] == kPictureChar;
    for (; field < rt.fields.size() && rt.fields[field].start <= static_cast<int32_t>(k); ++field)
      tall = true;
    if (tall && paragraph < tallParagraphs.size()) tallParagraphs[paragraph] = true;
    if (rt.text[k] == u'\r') ++paragraph;
  }
  auto paragraphStart = [&](size_t index) {
    const ParaFormat& pf = rt.paragraphs[std::min(index, rt.paragraphs.size() - 1)];
    body += "\\pard\\plain";
    static const char* kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
    body += kAlign[std::clamp(pf.alignment, 0, 3)];
    if (pf.firstLineIndent != 0) Num(body, "fi", Whole(pf.firstLineIndent * 20));
    if (pf.leftIndent != 0) Num(body, "li", Whole(pf.leftIndent * 20));
    if (rt.page) {
      // Exactly the pitch, so a shape placed a number of lines down is on that line in every
      // reader; a line with a picture or a field in it grows with them rather than cut them off.
      const bool grows = index < tallParagraphs.size() && tallParagraphs[index];
      Num(body, "sl", grows ? kLinePitchTwips : -kLinePitchTwips);
      body += "\\slmult0";
    }
    body += ' ';
  };
  paragraphStart(0);
  int32_t pos = 0;
  auto shapesUpTo = [&](int32_t at) {
    while (shape < shapes.size() && shapes[shape].anchor <= at) Shape(body, shapes[shape++]);
  };
  auto propsOf = [&](const CharFormat& f) {
    std::string props;
    // Word's way: the Latin font for low and high ANSI characters, the East Asian one for
    // double-byte characters.
    const int32_t latin = fontIndex(f.fontName);
    Num(props, "f", latin);
    Num(props, "hich\\af", latin);
    Num(props, "dbch\\af", fontIndex(f.fontNameFarEast));
    Num(props, "loch\\f", latin);
    Num(props, "fs", Whole(f.size * 2));
    if (f.bold) props += "\\b";
    if (f.italic) props += "\\i";
    switch (f.underline) {
      case 0:
        break;
      case 2:
        props += "\\ulw";
        break;
      case 3:
        props += "\\uldb";
        break;
      case 4:
        props += "\\uld";
        break;
      case 6:
        props += "\\ulth";
        break;
      case 11:
        props += "\\ulwave";
        break;
      default:
        props += "\\ul";
        break;
    }
    if (f.underline != 0 && f.underlineColor != kColorAutomatic)
      Num(props, "ulc", colorIndex(f.underlineColor));
    if (f.color != kColorAutomatic) Num(props, "cf", colorIndex(f.color));
    if (f.vertical == VerticalAlign::kSubscript) props += "\\sub";
    if (f.vertical == VerticalAlign::kSuperscript) props += "\\super";
    if (f.position > 0) Num(props, "up", Whole(f.position * 2));
    if (f.position < 0) Num(props, "dn", Whole(-f.position * 2));
    if (f.spacing != 0) Num(props, "expndtw", Whole(f.spacing * 20));
    if (f.hidden) props += "\\v";
    static const char* kAcc[] = {"", "\\accdot", "\\acccomma", "\\acccircle", "\\accunderdot"};
    if (f.emphasisMark > 0 && f.emphasisMark <= 4) props += kAcc[f.emphasisMark];
    if (f.highlight > 0 && f.highlight <= 16) {
      const int32_t rgb = kHighlight[f.highlight];
      Num(props, "highlight", colorIndex(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)));
    }
    return props;
  };
  // Fields open and close between the runs' pieces; one with no result, or that overlaps the
  // one before, is left out.
  size_t field = 0;
  bool inField = false;
  auto fieldMarks = [&](int32_t at) {
    if (inField && rt.fields[field].end <= at) {
      body += "}}";
      inField = false;
      ++field;
    }
    while (!inField && field < rt.fields.size() &&
           (rt.fields[field].start < at || rt.fields[field].end <= rt.fields[field].start)) {
      ++field;
    }
    if (!inField && field < rt.fields.size() && rt.fields[field].start == at) {
      const RichField& fd = rt.fields[field];
      body += "{\\field{\\*\\fldinst ";
      int32_t from = 0;
      for (const RichRun& r : fd.codeRuns) {
        const int32_t n = std::clamp(r.length, 0, static_cast<int32_t>(fd.code.size()) - from);
        body += "{" + propsOf(r.format) + " ";
        Text(body, std::u16string_view(fd.code).substr(from, n));
        body += "}";
        from += n;
      }
      if (from < static_cast<int32_t>(fd.code.size())) Text(body, std::u16string_view(fd.code).substr(from));
      body += "}{\\fldrslt ";
      inField = true;
    }
  };
  auto nextMark = [&] {
    if (inField) return rt.fields[field].end;
    return field < rt.fields.size() ? rt.fields[field].start : rt.Length() + 1;
  };
  for (const RichRun& run : rt.runs) {
    const std::string props = propsOf(run.format);
    int32_t i = pos;
    const int32_t end = pos + run.length;
    while (i < end) {
      fieldMarks(i);
      shapesUpTo(i);
      int32_t j = i;
      const int32_t mark = nextMark();
      while (j < end && rt.text[j] != u'\r' && rt.text[j] != kPictureChar &&
             (shape >= shapes.size() || shapes[shape].anchor > j) && (j == i || j < mark)) {
        ++j;
      }
      if (j > i) {
        body += "{" + props + " ";
        Text(body, std::u16string_view(rt.text).substr(i, j - i));
        body += "}";
        if (j == mark) {  // a field opens or closes before what follows
          i = j;
          continue;
        }
      }
      if (j < end && rt.text[j] == kPictureChar) {
        body += "{" + props + " ";
        if (picture < rt.pictures.size()) Picture(body, rt.pictures[picture]);
        ++picture;
        body += "}";
        ++j;
      } else if (j < end && rt.text[j] == u'\r') {
        body += "{" + props + "\\par}\n";
        ++j;
        ++para;
        if (j < rt.Length()) paragraphStart(para);
      }
      i = j;
    }
    pos = end;
  }
  if (inField) body += "}}";
  shapesUpTo(rt.Length());
  while (shape < shapes.size()) Shape(body, shapes[shape++]);

  return body;
}

}  // namespace

void RtfWriter::FontEntry(std::string& out, int32_t index, const std::u16string& name) const {
  const bool chinese = IsChineseFontName(name);
  out += "{\\f" + std::to_string(index) +
         (chinese ? "\\fnil\\fcharset134\\fprq2 " : "\\froman\\fcharset0\\fprq2 ");
  // A name goes in its charset's code page, as Word writes it, when it fits; otherwise as \uN.
  std::string bytes;
  if (chinese) {
    bytes = cp_.Encode(name, 936);
    if (cp_.Decode(bytes, 936) != name) bytes.clear();
  }
  if (bytes.empty()) {
    Text(out, name);
  } else {
    for (unsigned char b : bytes) {
      if (b < 0x80) {
        if (b == '\\' || b == '{' || b == '}') out += '\\';
        out += static_cast<char>(b);
      } else {
        static const char* kDigits = "0123456789abcdef";
        out += "\\'";
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
      }
    }
  }
  out += ";}";
}

std::string RtfWriter::Write(const RichText& rt) const { return Write(rt, RtfStories{}); }

std::string RtfWriter::Write(const RichText& rt, const RtfStories& stories) const {
  Tables tables;
  tables.fonts.push_back(CharFormat{}.fontName);
  const auto storyBody = [&](const RichText* story) {
    return story ? StoryBody(*story, tables) : std::string();
  };
  const RichText* header = stories.header;
  const RichText* footer = stories.footer;
  const std::string headerBody = storyBody(header);
  const std::string footerBody = storyBody(footer);
  const std::string firstHeaderBody = storyBody(stories.firstPageHeader);
  const std::string firstFooterBody = storyBody(stories.firstPageFooter);
  const std::string body = StoryBody(rt, tables);
  const std::vector<std::u16string>& fonts = tables.fonts;
  const std::vector<int32_t>& colors = tables.colors;

  std::string out =
      "{\\rtf1\\ansi\\ansicpg" + std::to_string(cp_.AnsiCodePage()) + "\\deff0\\uc1\n{\\fonttbl";
  for (size_t k = 0; k < fonts.size(); ++k) FontEntry(out, static_cast<int32_t>(k), fonts[k]);
  out += "}\n{\\colortbl;";
  for (int32_t c : colors) {
    out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
           std::to_string((c >> 16) & 0xFF) + ";";
  }
  out += "}\n";
  if (rt.page) WritePage(out, *rt.page);
  if (stories.firstPageHeader || stories.firstPageFooter) out += "\\titlepg\n";
  // The section's headers and footers, after its properties and before its text.
  if (header) out += "{\\header " + headerBody + "}\n";
  if (footer) out += "{\\footer " + footerBody + "}\n";
  if (stories.firstPageHeader) out += "{\\headerf " + firstHeaderBody + "}\n";
  if (stories.firstPageFooter) out += "{\\footerf " + firstFooterBody + "}\n";
  out += body;
  out += "}\n";
  return out;
}

}  // namespace tarnwick::richtext

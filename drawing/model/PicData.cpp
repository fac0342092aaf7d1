#include "drawing/model/PicData.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"

namespace tarnwick::drawing {

// ---- Numbers

std::u16string FormatSingle(float value) {
  if (value == 0 || !std::isfinite(value)) return u"0";
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
  const std::string sci(buf, res.ptr);  // d.dddddde±XX
  const bool negative = sci[0] == '-';
  const size_t m0 = negative ? 1 : 0;
  const size_t epos = sci.find('e');
  std::string digits;
  for (size_t i = m0; i < epos; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  const int exponent = std::stoi(sci.substr(epos + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= 7 || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent >= 0) {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return std::u16string(out.begin(), out.end());
}

std::optional<double> ParseNumber(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
  while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
  if (b == e || e - b > 64) return std::nullopt;
  std::string s;
  size_t i = b;
  bool negative = false;
  if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
  size_t mantissa_digits = 0;
  bool point = false, exponent = false, exponent_digits = false;
  for (; i < e; ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      if (exponent) {
        exponent_digits = true;
      } else {
        ++mantissa_digits;
      }
      s += static_cast<char>(c);
    } else if (c == u'.' && !point && !exponent) {
      point = true;
      s += '.';
    } else if ((c == u'E' || c == u'e') && !exponent && mantissa_digits > 0) {
      exponent = true;
      s += 'e';
      if (i + 1 < e && (text[i + 1] == u'+' || text[i + 1] == u'-')) s += static_cast<char>(text[++i]);
    } else {
      return std::nullopt;
    }
  }
  if (mantissa_digits == 0 || (exponent && !exponent_digits)) return std::nullopt;
  double v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

// ---- Label rich text

std::u16string RtfToDataText(std::string_view rtf) {
  std::u16string out(rtf.size(), u'\0');
  for (size_t i = 0; i < rtf.size(); ++i) out[i] = static_cast<unsigned char>(rtf[i]);
  return out;
}

std::string DataTextToRtf(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c <= 0xFF) {
      out += static_cast<char>(c);
    } else {
      out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
    }
  }
  return out;
}

namespace {

bool IsSeparatorByte(char c) { return c == ',' || c == '|' || c == '#' || c == ':' || c == '/'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char* kHex = "0123456789abcdef";

}  // namespace

std::string EscapeLabelRtf(std::string_view rtf) {
  std::string out;
  out.reserve(rtf.size());
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '\\' && i + 1 < rtf.size() && !IsSeparatorByte(rtf[i + 1])) {
      // A control symbol (\\, \{, \') or the start of a control word: its next byte is no text.
      out += c;
      out += rtf[++i];
      continue;
    }
    if (c == '\\') continue;  // a "\" before a separator is a control symbol RTF does not know
    if (IsSeparatorByte(c)) {
      const auto u = static_cast<unsigned char>(c);
      out += "\\'";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string UnescapeLabelRtf(std::string_view rtf) {
  std::string out;
  out.reserve(rtf.size());
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '\\' && i + 3 < rtf.size() && rtf[i + 1] == '\'') {
      const int h = HexValue(rtf[i + 2]), l = HexValue(rtf[i + 3]);
      if (h >= 0 && l >= 0 && IsSeparatorByte(static_cast<char>(h * 16 + l))) {
        out += static_cast<char>(h * 16 + l);
        i += 3;
        continue;
      }
    }
    if (c == '\\' && i + 1 < rtf.size()) {
      out += c;
      out += rtf[++i];
      continue;
    }
    out += c;
  }
  return out;
}

// ---- Writing

namespace {

std::u16string Flag(bool v) { return v ? u"1" : u"0"; }

std::u16string WholeText(int32_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::u16string LineItem(const DrawingValue::Line& l, const DrawingValue::Object& o) {
  return FormatSingle(l.x1) + u"," + FormatSingle(l.y1) + u"," + FormatSingle(l.x2) + u"," +
         FormatSingle(l.y2) + u"," + WholeText(l.lineType) + u"," + Flag(l.arrowStart) + u"," +
         Flag(l.arrowEnd) + u"," + std::u16string(o.StartName(l)) + u"," + std::u16string(o.EndName(l));
}

std::u16string TextItem(const DrawingValue::Text& t) {
  // The border flag is written only when set, so a drawing without boxes writes as it always did
  // and readers that take four fields still read the label.
  return RtfToDataText(EscapeLabelRtf(t.rich.rtf)) + u"," + FormatSingle(t.x) + u"," + FormatSingle(t.y) +
         u"," + std::u16string(t.name.view()) + (t.border ? u",1" : u"");
}

std::u16string ArcItem(const DrawingValue::Arc& a) {
  return FormatSingle(a.left) + u"," + FormatSingle(a.top) + u"," + FormatSingle(a.width) + u"," +
         FormatSingle(a.height) + u"," + FormatSingle(a.angleStart) + u"," + FormatSingle(a.angleSweep) +
         u"," + Flag(a.fill);
}

namespace {

template <class Item, class Fn>
void AppendSection(std::u16string& out, const std::vector<Item>& items, Fn item_text) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += u"|";
    out += item_text(items[i]);
  }
}

}  // namespace

std::u16string ObjectBody(const DrawingValue::Object& o) {
  std::u16string out = u"Line:";
  AppendSection(out, o.lines, [&o](const DrawingValue::Line& l) { return LineItem(l, o); });
  out += u"Text:";
  AppendSection(out, o.texts, TextItem);
  out += u"Arc:";
  AppendSection(out, o.arcs, ArcItem);
  return out;
}

std::u16string WritePicData(const DrawingValue& drawing) {
  const std::vector<DrawingValue::Object>& objects = drawing.objects;
  std::u16string out;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i > 0) out += u"#@";
    out += FormatSingle(objects[i].gX) + u"," + FormatSingle(objects[i].gY) + ObjectBody(objects[i]);
  }
  return out;
}

// ---- Reading

namespace {

class Reader {
 public:
  DrawingValue Read(std::u16string_view data) {
    if (data.size() > kMaxPicDataLength) Fail(kErrOverflow, u"the string is longer than a drawing can be");
    DrawingValue drawing;
    std::vector<DrawingValue::Object>& objects = drawing.objects;
    size_t pos = 0;
    while (pos <= data.size()) {
      size_t end = data.find(u"#@", pos);
      if (end == std::u16string_view::npos) end = data.size();
      const std::u16string_view piece = data.substr(pos, end - pos);
      if (!piece.empty()) {
        object_ = static_cast<int32_t>(objects.size() + 1);
        At({}, 0);
        objects.push_back(ReadObject(piece));
      }
      pos = end + 2;
    }
    return drawing;
  }

 private:
  [[noreturn]] void Fail(int32_t code, std::u16string_view what) const {
    std::u16string message = u"Picture data";
    if (object_ > 0) message += u", object " + WholeText(object_);
    if (!kind_.empty()) message += u", " + std::u16string(kind_) + u" " + WholeText(item_);
    message += u": ";
    message += what;
    throw PlatformError(code, ToUtf8(message));
  }

  float Number(std::u16string_view field, std::u16string_view name) const {
    const auto v = ParseNumber(field);
    std::u16string shown(field.substr(0, 40));
    if (!v) Fail(kErrTypeMismatch, std::u16string(name) + u" \"" + shown + u"\" is not a number");
    if (std::fabs(*v) > kMaxPicCoordinate) {
      Fail(kErrTypeMismatch, std::u16string(name) + u" \"" + shown + u"\" lies outside the drawing's limits");
    }
    return static_cast<float>(*v);
  }

  void CountShape() {
    if (++shapes_ > kMaxPicShapes) Fail(kErrOverflow, u"the string holds more shapes than a drawing can");
  }

  static std::vector<std::u16string_view> Fields(std::u16string_view item) {
    std::vector<std::u16string_view> fields;
    size_t pos = 0;
    for (;;) {
      const size_t comma = item.find(u',', pos);
      fields.push_back(
          item.substr(pos, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - pos));
      if (comma == std::u16string_view::npos) break;
      pos = comma + 1;
    }
    return fields;
  }

  // Items of a section. A line or arc item of six characters or fewer is stray text between
  // separators (no line or arc is written that short).
  static std::vector<std::u16string_view> Items(std::u16string_view section) {
    std::vector<std::u16string_view> items;
    if (section.empty()) return items;
    size_t pos = 0;
    for (;;) {
      const size_t bar = section.find(u'|', pos);
      items.push_back(
          section.substr(pos, bar == std::u16string_view::npos ? std::u16string_view::npos : bar - pos));
      if (bar == std::u16string_view::npos) break;
      pos = bar + 1;
    }
    return items;
  }

  DrawingValue::Object ReadObject(std::u16string_view piece) {
    const size_t line_at = piece.find(u"Line:");
    if (line_at == std::u16string_view::npos) Fail(kErrSubscript, u"no \"Line:\" section");
    const size_t text_at = piece.find(u"Text:", line_at + 5);
    if (text_at == std::u16string_view::npos) Fail(kErrSubscript, u"no \"Text:\" section");
    const size_t arc_at = piece.find(u"Arc:", text_at + 5);
    if (arc_at == std::u16string_view::npos) Fail(kErrSubscript, u"no \"Arc:\" section");

    DrawingValue::Object object;
    const auto origin = Fields(piece.substr(0, line_at));
    if (origin.size() < 2) Fail(kErrSubscript, u"the origin needs x and y");
    object.gX = Number(origin[0], u"origin x");
    object.gY = Number(origin[1], u"origin y");

    // The labels come after the lines, so the lines' links are kept as names until they are read.
    links_.clear();
    int n = 0;
    for (std::u16string_view item : Items(piece.substr(line_at + 5, text_at - line_at - 5))) {
      ++n;
      if (item.size() <= 6) continue;
      At(u"line", n);
      object.lines.push_back(ReadLine(item));
    }
    ReadTexts(piece.substr(text_at + 5, arc_at - text_at - 5), object);
    for (size_t i = 0; i < object.lines.size(); ++i) {
      DrawingValue::Line& line = object.lines[i];
      line.startText = Place(object, links_[i].first);
      if (line.startText < 0) line.startName = links_[i].first;
      line.endText = Place(object, links_[i].second);
      if (line.endText < 0) line.endName = links_[i].second;
    }
    n = 0;
    for (std::u16string_view item : Items(piece.substr(arc_at + 4))) {
      ++n;
      if (item.size() <= 6) continue;
      At(u"arc", n);
      object.arcs.push_back(ReadArc(item));
    }
    At({}, 0);
    return object;
  }

  // The first label of that name; -1 for "" or a name no label has.
  static int32_t Place(const DrawingValue::Object& object, std::u16string_view name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < object.texts.size(); ++i) {
      if (object.texts[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
  }

  DrawingValue::Line ReadLine(std::u16string_view item) {
    CountShape();
    const auto f = Fields(item);
    if (f.size() < 9) Fail(kErrSubscript, u"a line needs nine fields");
    DrawingValue::Line line;
    line.x1 = Number(f[0], u"start x");
    line.y1 = Number(f[1], u"start y");
    line.x2 = Number(f[2], u"end x");
    line.y2 = Number(f[3], u"end y");
    line.lineType = static_cast<int32_t>(RoundHalfEven(Number(f[4], u"line type")));
    line.arrowStart = f[5] == u"1";
    line.arrowEnd = f[6] == u"1";
    links_.emplace_back(f[7], f[8]);
    return line;
  }

  DrawingValue::Arc ReadArc(std::u16string_view item) {
    CountShape();
    const auto f = Fields(item);
    if (f.size() < 7) Fail(kErrSubscript, u"an arc needs seven fields");
    DrawingValue::Arc arc;
    arc.left = Number(f[0], u"left");
    arc.top = Number(f[1], u"top");
    arc.width = Number(f[2], u"width");
    arc.height = Number(f[3], u"height");
    arc.angleStart = Number(f[4], u"start angle");
    arc.angleSweep = Number(f[5], u"sweep angle");
    // Older writers may leave a line break after the last field.
    arc.fill = !f[6].empty() && f[6][0] == u'1';
    return arc;
  }

  // The last three fields of a label (x, y, name) never hold a "," or "|"; the rich text before
  // them may, in strings written before its separators were escaped. So an item is complete when
  // its tail reads as x and y, and pieces are joined back until it does.
  static bool SplitLabel(std::u16string_view item, std::u16string_view& rtf, std::u16string_view& x,
                         std::u16string_view& y, std::u16string_view& name, bool& border) {
    // A bordered label ends in ",1" after its name.
    border = false;
    if (item.size() > 2 && item.substr(item.size() - 2) == u",1" &&
        SplitLabel(item.substr(0, item.size() - 2), rtf, x, y, name)) {
      border = true;
      return true;
    }
    return SplitLabel(item, rtf, x, y, name);
  }
  static bool SplitLabel(std::u16string_view item, std::u16string_view& rtf, std::u16string_view& x,
                         std::u16string_view& y, std::u16string_view& name) {
    const size_t c3 = item.rfind(u',');
    if (c3 == std::u16string_view::npos || c3 == 0) return false;
    const size_t c2 = item.rfind(u',', c3 - 1);
    if (c2 == std::u16string_view::npos || c2 == 0) return false;
    const size_t c1 = item.rfind(u',', c2 - 1);
    if (c1 == std::u16string_view::npos) return false;
    rtf = item.substr(0, c1);
    x = item.substr(c1 + 1, c2 - c1 - 1);
    y = item.substr(c2 + 1, c3 - c2 - 1);
    name = item.substr(c3 + 1);
    return ParseNumber(x).has_value() && ParseNumber(y).has_value();
  }

  void ReadTexts(std::u16string_view section, DrawingValue::Object& object) {
    const auto pieces = Items(section);
    std::u16string pending;
    bool joining = false;
    int n = 0;
    for (std::u16string_view piece : pieces) {
      // A piece is read where it lies; only pieces joined back are copied together.
      std::u16string_view item = piece;
      if (!joining) {
        ++n;
      } else {
        pending += u"|";
        pending += piece;
        item = pending;
      }
      std::u16string_view rtf, x, y, name;
      bool border = false;
      if (!SplitLabel(item, rtf, x, y, name, border)) {
        // Short text that is no label is stray (a line break between bars). A label without a
        // name can be as short and is read all the same: the writer writes it so, and skipping
        // it would lose it on its second trip.
        if (!joining && piece.size() > 6) {
          pending.assign(piece);
          joining = true;
        }
        continue;
      }
      joining = false;
      At(u"label", n);
      CountShape();
      DrawingValue::Text text;
      // A drawing's labels mostly repeat a few texts: the last one read is converted once.
      if (rtf != last_rtf_in_ || !has_last_rtf_) {
        last_rtf_in_.assign(rtf);
        last_rtf_out_ = UnescapeLabelRtf(DataTextToRtf(rtf));
        has_last_rtf_ = true;
      }
      text.rich.rtf = last_rtf_out_;
      text.x = Number(x, u"x");
      text.y = Number(y, u"y");
      text.name = name;
      text.border = border;
      object.texts.push_back(std::move(text));
    }
    if (joining) {
      At(u"label", n);
      Fail(kErrSubscript, u"a label needs its rich text, x, y and name");
    }
  }

  // Where reading is, for the message of a failure: the object (from 1, 0 before the first) and
  // the item of a kind within it. Kept as numbers, since a message is rarely made.
  void At(std::u16string_view kind, int32_t item) {
    kind_ = kind;
    item_ = item;
  }
  // The current object's line links as written (they point into the string, which outlives them).
  std::vector<std::pair<std::u16string_view, std::u16string_view>> links_;
  std::u16string last_rtf_in_;
  std::string last_rtf_out_;
  bool has_last_rtf_ = false;
  int32_t object_ = 0;
  std::u16string_view kind_;
  int32_t item_ = 0;
  size_t shapes_ = 0;
};

}  // namespace

DrawingValue ParsePicData(std::u16string_view data) { return Reader().Read(data); }

}  // namespace tarnwick::drawing

#include "platform/sim/rtf/RtfReader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "base/error.h"

namespace tarnwick::sim {

namespace {

// Where characters and control words go. kSkip swallows a whole group, and because nested groups
// copy their parent's State, everything inside a skipped group is dropped too.
enum class Dest : int8_t { kText, kSkip, kFontTable, kColorTable, kPict, kPicProp, kShp, kShpInst, kSp, kSn, kSv };

// Everything a group may change and that its closing undoes; each '{' pushes a copy of the
// enclosing State.
struct State {
  Dest dest = Dest::kText;
  CharFormat format;
  ParaFormat para;
  int32_t uc = 1;
  int32_t font = -1;  // index into the font table, -1: the default font
};

struct Font {
  std::u16string name;
  int32_t codePage = 0;  // 0: the ANSI code page
};

// Maps a font's \fcharset to the code page its \'hh bytes are decoded with. Any charset not listed
// gives 0, which FontCodePage and EndFont replace with the ANSI code page.
int32_t CodePageOfCharset(int32_t charset) {
  switch (charset) {
    case 134: return 936;
    case 136: return 950;
    case 128: return 932;
    case 129: return 949;
    case 0: return 1252;
    default: return 0;
  }
}

// Every structural error ends the parse by throwing, so no partial RichText is returned.
[[noreturn]] void Damaged(const std::string& why) { throw PlatformError(kErrInvalidArgument, "damaged RTF: " + why); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose content is not kept. "field" is in the list but is excluded by the test
// below, so that a field's result text reaches the document.
bool IsSkippedDestination(std::string_view word) {
  static const char* kSkipped[] = {
      "stylesheet", "info", "header", "footer", "headerl", "headerr", "headerf", "footerl", "footerr", "footerf",
      "footnote", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
      "colorschememapping", "latentstyles", "datastore", "pgdsctbl", "revtbl", "filetbl", "author", "operator",
      "title", "subject", "keywords", "comment", "doccomm", "pntext", "pntxta", "pntxtb", "bkmkstart", "bkmkend",
      "fldinst", "shprslt", "nonshppict", "template", "userprops", "mmathPr", "ftnsep", "ftnsepc", "aftnsep",
      "aftnsepc", "objdata", "objclass", "listtext", "xe", "tc", "field" /* handled: result kept */, "fchars",
      "lchars", "panose", "falt", "fontemb", "fontfile", "pgptbl", "protusertbl", "wgrffmtfilter", "mhtmltag",
      "htmltag", "background", "docvar", "passwordhash", "atnid", "atnauthor", "annotation", "dptxbxtext"};
  for (const char* s : kSkipped) {
    if (word == s && word != "field") return true;
  }
  return false;
}

class Parser {
 public:
  Parser(const platform::CodePage& cp, std::string_view in) : cp_(cp), in_(in) {}

  // Whitespace is allowed before {\rtf. Parsing stops as soon as the outermost group closes, so
  // bytes after it are never read.
  RichText Run() {
    size_t start = 0;
    while (start < in_.size() && std::strchr(" \t\r\n", in_[start])) ++start;
    if (in_.compare(start, 5, "{\\rtf") != 0) Damaged("it does not start with {\\rtf");
    pos_ = start;
    stack_.reserve(64);
    bool started = false;
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        // Pending bytes are decoded before the group changes, so they take the code page of the
        // font they were written in.
        Flush();
        if (stack_.size() >= RtfReader::kMaxDepth) Damaged("groups nested too deeply");
        // The outermost group starts from a default State, and every later group inherits its
        // parent's.
        stack_.push_back(started ? stack_.back() : State{});
        started = true;
        groupStart_ = true;
        continue;
      }
      if (c == '}') {
        ++pos_;
        Flush();
        // A '}' with nothing open is damage, as is text before the first '{'.
        if (stack_.empty()) Damaged("a group closes that was never opened");
        EndGroup();
        // Closing the outermost group ends the document.
        if (stack_.empty()) {
          Finish();
          return std::move(out_);
        }
        continue;
      }
      if (stack_.empty()) Damaged("text outside the document group");
      if (c == '\\') {
        ControlWord();
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else {
        ++pos_;
        Char(static_cast<unsigned char>(c));
      }
      groupStart_ = false;
    }
    // Reached only when the input runs out while a group is still open.
    Damaged("the document ends inside an open group");
  }

 private:
  const platform::CodePage& cp_;
  std::string_view in_;
  size_t pos_ = 0;
  std::vector<State> stack_;
  bool groupStart_ = false;
  int32_t skip_ = 0;  // fallback characters after \uN still to skip
  RichText out_;
  std::string pending_;  // ANSI bytes not yet decoded
  // Font number mapped to its decoded name and code page, filled from the font table.
  std::map<int32_t, Font> fonts_;
  int32_t fontNumber_ = 0;
  int32_t fontCharset_ = 0;
  std::string fontBytes_;
  std::u16string fontName_;
  // From \deff; used when a group has no \f of its own.
  int32_t defaultFont_ = 0;
  // The colour table in order. Each entry is packed as red | green<<8 | blue<<16, or is
  // kColorAutomatic for an entry with no components.
  std::vector<int32_t> colors_;
  int32_t red_ = 0, green_ = 0, blue_ = 0;
  // Whether the current colour entry named any component; an empty entry such as the leading ';'
  // becomes automatic.
  bool colorSet_ = false;
  // Picture under way.
  RichPicture pict_;
  // Hex digits of the picture data, converted only when the picture's group closes.
  std::string pictHex_;
  // Scales are in percent and goal sizes in twips; all are reset after each picture.
  int32_t picScaleX_ = 100, picScaleY_ = 100, picGoalW_ = 0, picGoalH_ = 0;
  // Shape under way.
  RichShape shape_;
  // True between \shp and the close of its group. Properties and pictures go to shape_ only while
  // it is set.
  bool inShape_ = false;
  std::u16string spName_;
  std::u16string spValue_;
  // Whether the current \pict sits inside a shape property value, which makes it the shape's
  // picture rather than an inline one.
  bool spPicture_ = false;
  std::u16string pictAlt_;

  State& Top() { return stack_.back(); }

  // Uses the current group's font, or the \deff font when the group has none. An unknown font or
  // code page 0 falls back to the ANSI code page.
  int32_t FontCodePage() {
    auto it = fonts_.find(Top().font < 0 ? defaultFont_ : Top().font);
    const int32_t cp = it == fonts_.end() ? 0 : it->second.codePage;
    return cp == 0 ? cp_.AnsiCodePage() : cp;
  }

  void Flush() {
    if (pending_.empty()) return;
    std::string bytes;
    bytes.swap(pending_);
    Emit(cp_.Decode(bytes, FontCodePage()));
  }

  void Emit(std::u16string_view raw) {
    // Control characters are not text in RTF; the ones that are (tab, line and page break,
    // paragraph mark, picture) arrive through their control words only.
    std::u16string text;
    text.reserve(raw.size());
    for (char16_t c : raw) {
      if (c >= 0x20 || c == u'\t' || c == u'\v' || c == u'\f') text += c;
    }
    if (text.empty()) return;
    // Text in any other destination, such as the colour table or a picture, is discarded.
    switch (Top().dest) {
      case Dest::kText: out_.Append(text, Top().format); break;
      case Dest::kSn: spName_ += text; break;
      case Dest::kSv: spValue_ += text; break;
      case Dest::kFontTable: fontName_ += text; break;
      default: break;
    }
  }

  void Char(unsigned char c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    switch (Top().dest) {
      case Dest::kText:
      case Dest::kSn:
      case Dest::kSv:
        pending_ += static_cast<char>(c);
        break;
      case Dest::kFontTable:
        // A ';' ends a font entry. Entries closed only by their group are recorded in EndGroup
        // instead.
        if (c == ';') {
          EndFont();
        } else {
          fontBytes_ += static_cast<char>(c);
        }
        break;
      case Dest::kColorTable:
        if (c == ';') {
          // Example: \red255\green128\blue0; gives 255 | 128<<8 | 0 = 0x0080FF.
          colors_.push_back(colorSet_ ? (red_ | (green_ << 8) | (blue_ << 16)) : kColorAutomatic);
          red_ = green_ = blue_ = 0;
          colorSet_ = false;
        }
        break;
      case Dest::kPict:
        // Whitespace and other non-hex bytes between the digits are ignored.
        if (HexValue(static_cast<char>(c)) >= 0) pictHex_ += static_cast<char>(c);
        break;
      default:
        break;
    }
  }

  void EndFont() {
    Font font;
    font.codePage = CodePageOfCharset(fontCharset_);
    const int32_t cp = font.codePage == 0 ? cp_.AnsiCodePage() : font.codePage;
    std::u16string name = fontName_ + cp_.Decode(fontBytes_, cp);
    while (!name.empty() && name.back() == u' ') name.pop_back();
    while (!name.empty() && name.front() == u' ') name.erase(0, 1);
    font.name = name;
    fonts_[fontNumber_] = font;
    fontBytes_.clear();
    fontName_.clear();
    // The charset is reset, so a next entry without \fcharset uses the ANSI code page.
    fontCharset_ = 0;
  }

  // Groups nested inside a picture, property or shape inherit its destination. Each object is
  // therefore finished only when the group that started it closes, which is the one whose parent
  // has a different destination.
  void EndGroup() {
    State ending = stack_.back();
    stack_.pop_back();
    // The paragraph format in force as the document closes; Finish applies it to text after the
    // last \par.
    if (stack_.empty()) finalPara_ = ending.para;
    if (ending.dest == Dest::kPict && (stack_.empty() || stack_.back().dest != Dest::kPict)) EndPicture();
    if (ending.dest == Dest::kSp && (stack_.empty() || stack_.back().dest != Dest::kSp)) EndProperty();
    if (ending.dest == Dest::kShp && (stack_.empty() || stack_.back().dest != Dest::kShp) && inShape_) {
      // The anchor is the text length when the shape group closes, so the shape attaches at that
      // point in the text.
      shape_.anchor = out_.Length();
      out_.shapes.push_back(std::move(shape_));
      shape_ = RichShape{};
      inShape_ = false;
    }
    // A font entry in its own group that lacks a closing ';' is still recorded when that group
    // closes.
    if (ending.dest == Dest::kFontTable && !stack_.empty() && stack_.back().dest == Dest::kFontTable &&
        (!fontBytes_.empty() || !fontName_.empty())) {
      EndFont();
    }
  }

  // Pairs of hex digits become bytes; an odd last digit is dropped.
  void EndPicture() {
    std::string data;
    data.reserve(pictHex_.size() / 2);
    for (size_t i = 0; i + 1 < pictHex_.size(); i += 2) {
      data += static_cast<char>(HexValue(pictHex_[i]) * 16 + HexValue(pictHex_[i + 1]));
    }
    pictHex_.clear();
    // Data read by \bin takes precedence over any hex digits.
    if (pict_.data.empty()) pict_.data = std::move(data);
    // Width in points is a goal in twips divided by 20, or else pixels times 0.75, then scaled by
    // the percentage. Example: \picwgoal2880\picscalex50 gives 144 × 50 / 100 = 72 pt, and
    // \picw200 with no goal gives 150 pt.
    pict_.widthPt = picGoalW_ > 0 ? picGoalW_ / 20.0f * picScaleX_ / 100.0f : pict_.widthPx * 0.75f * picScaleX_ / 100.0f;
    pict_.heightPt = picGoalH_ > 0 ? picGoalH_ / 20.0f * picScaleY_ / 100.0f : pict_.heightPx * 0.75f * picScaleY_ / 100.0f;
    pict_.altText = pictAlt_;
    // A picture from a shape's property value becomes that shape's picture, and one in running
    // text is appended inline. Any other picture is dropped.
    if (spPicture_ && inShape_) {
      shape_.picture = std::move(pict_);
      shape_.kind = 13;
    } else if (!stack_.empty() && stack_.back().dest == Dest::kText) {
      out_.AppendPicture(std::move(pict_), Top().format);
    }
    // All picture state is reset so that the next \pict starts clean.
    pict_ = RichPicture{};
    pictAlt_.clear();
    picScaleX_ = picScaleY_ = 100;
    picGoalW_ = picGoalH_ = 0;
  }

  // Runs when a {\sp ...} group closes, after its name and value have been collected. Only the
  // property names tested here have any effect.
  void EndProperty() {
    if (spName_ == u"wzDescription") {
      // Inside \picprop the description is the picture's alternative text, read before the picture
      // group closes; elsewhere it belongs to the shape.
      if (!stack_.empty() && stack_.back().dest == Dest::kPicProp) pictAlt_ = spValue_;
      else if (inShape_) shape_.altText = spValue_;
    } else if (spName_ == u"wzName" && inShape_) {
      shape_.name = spValue_;
    } else if (spName_ == u"fFlipH" && inShape_) {
      // Only the value "1" sets a flip; any other value clears it.
      shape_.flipHorizontal = spValue_ == u"1";
    } else if (spName_ == u"fFlipV" && inShape_) {
      shape_.flipVertical = spValue_ == u"1";
    } else if (spName_ == u"shapeType" && inShape_) {
      if (spValue_ == u"75") shape_.kind = 13;
    }
    spName_.clear();
    spValue_.clear();
    spPicture_ = false;
  }

  // Reads a control word: up to 32 letters, an optional signed number, and one space that belongs
  // to the word.
  void ControlWord() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) Damaged("it ends in a backslash");
    const char c = in_[pos_];
    // A backslash followed by a non-letter is a control symbol.
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      Symbol(c);
      return;
    }
    const size_t wordStart = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) && pos_ - wordStart < 32) ++pos_;
    const std::string_view word = in_.substr(wordStart, pos_ - wordStart);
    bool hasParam = false;
    int64_t param = 0;
    bool negative = false;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
      // Once the value reaches 10^11, further digits are read but ignored, and the value is then
      // clamped to int32. Example: \fs99999999999999 yields INT32_MAX.
      if (param < 100000000000LL) param = param * 10 + (in_[pos_] - '0');
      hasParam = true;
      ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (negative) param = -param;
    const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(param, INT32_MIN, INT32_MAX));
    // \bin takes the next N raw bytes, capped at what is left of the input, and keeps them only
    // inside a picture. It is handled before the fallback count, so binary data is never counted
    // as fallback.
    if (word == "bin") {
      const size_t count = static_cast<size_t>(std::clamp<int64_t>(param, 0, static_cast<int64_t>(in_.size() - pos_)));
      if (Top().dest == Dest::kPict) pict_.data.assign(in_.substr(pos_, count));
      pos_ += count;
      return;
    }
    if (skip_ > 0 && word != "u") {
      --skip_;
      return;
    }
    Word(word, hasParam, n);
  }

  void Symbol(char c) {
    switch (c) {
      // A hex escape is one byte of text, decoded later with the font's code page; it also counts
      // as one fallback character.
      case '\'': {
        if (pos_ + 2 > in_.size()) Damaged("a \\' without two hex digits");
        const int hi = HexValue(in_[pos_]), lo = HexValue(in_[pos_ + 1]);
        if (hi < 0 || lo < 0) Damaged("a \\' without two hex digits");
        pos_ += 2;
        if (skip_ > 0) {
          --skip_;
          return;
        }
        if (Top().dest == Dest::kFontTable) fontBytes_ += static_cast<char>(hi * 16 + lo);
        else if (Top().dest == Dest::kText || Top().dest == Dest::kSn || Top().dest == Dest::kSv)
          pending_ += static_cast<char>(hi * 16 + lo);
        return;
      }
      // \* makes the next control word, if it is not recognised, start an ignored destination.
      case '*':
        starred_ = true;
        return;
      // Escaped braces and backslashes are literal characters.
      case '\\': case '{': case '}':
        Char(static_cast<unsigned char>(c));
        return;
      case '~': Special(u'\xA0'); return;
      case '_': Special(u'\x1E'); return;
      // An optional hyphen is not shown and is dropped.
      case '-': return;
      case '\r': case '\n': Special(u'\r'); return;
      default: return;
    }
  }

  bool starred_ = false;

  // Flushes pending bytes first, so the inserted character lands after the text before it.
  void Special(char16_t c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    Flush();
    // A paragraph mark takes the paragraph format in force now. For example, \qc text\par centres
    // the paragraph that the mark ends.
    if (c == u'\r') {
      if (Top().dest == Dest::kText) {
        out_.CurrentParagraph() = Top().para;
        out_.Append(u"\r", Top().format);
      }
      return;
    }
    Emit(std::u16string(1, c));
  }

  void Destination(Dest dest) {
    Flush();
    Top().dest = dest;
  }

  // Handles a control word in the current group. Destinations are checked first, then words
  // specific to the font table, colour table, pictures and shapes, then text and formatting.
  void Word(std::string_view w, bool hasParam, int32_t n) {
    const bool starred = starred_;
    starred_ = false;
    State& s = Top();
    // A toggle such as \b is on without a number or with a non-zero one, and off with 0: \b0 turns
    // bold off.
    const bool on = !hasParam || n != 0;
    // Nothing inside a skipped destination has any effect.
    if (s.dest == Dest::kSkip) return;
    // Destinations.
    if (w == "fonttbl") return Destination(Dest::kFontTable);
    if (w == "colortbl") return Destination(Dest::kColorTable);
    if (w == "pict") {
      spPicture_ = s.dest == Dest::kSv;
      Destination(Dest::kPict);
      pict_ = RichPicture{};
      pictHex_.clear();
      return;
    }
    // These groups take no destination of their own, so their content goes to the enclosing one.
    // \nonshppict and \shprslt are skipped, so a picture is read only once.
    if (w == "shppict" || w == "fldrslt" || w == "field") return;
    if (w == "picprop") return Destination(Dest::kPicProp);
    // A shape starts with both relative positions at 2, the values \shpbxcolumn and \shpbypara
    // also give, until other \shpbx or \shpby words change them.
    if (w == "shp") {
      Destination(Dest::kShp);
      inShape_ = true;
      shape_ = RichShape{};
      shape_.relativeHorizontal = 2;
      shape_.relativeVertical = 2;
      return;
    }
    if (w == "shpinst") return Destination(Dest::kShpInst);
    if (w == "sp") return Destination(Dest::kSp);
    if (w == "sn") return Destination(Dest::kSn);
    if (w == "sv") {
      Destination(Dest::kSv);
      return;
    }
    // Any other starred word begins a destination that is ignored.
    if (IsSkippedDestination(w) || (starred && w != "shppict")) return Destination(Dest::kSkip);

    switch (s.dest) {
      case Dest::kFontTable:
        if (w == "f") fontNumber_ = n;
        else if (w == "fcharset") fontCharset_ = n;
        else if (w == "u") {
          // Bytes read so far are decoded first so that the name keeps its order.
          fontName_ += cp_.Decode(fontBytes_, CodePageOfCharset(fontCharset_) ? CodePageOfCharset(fontCharset_) : cp_.AnsiCodePage());
          fontBytes_.clear();
          fontName_ += static_cast<char16_t>(n < 0 ? n + 65536 : n);
          skip_ = s.uc;
        }
        return;
      case Dest::kColorTable:
        // Components keep only their low 8 bits.
        if (w == "red") red_ = n & 0xFF, colorSet_ = true;
        else if (w == "green") green_ = n & 0xFF, colorSet_ = true;
        else if (w == "blue") blue_ = n & 0xFF, colorSet_ = true;
        return;
      case Dest::kPict:
        if (w == "pngblip") pict_.format = PictureFormat::kPng;
        else if (w == "jpegblip") pict_.format = PictureFormat::kJpeg;
        else if (w == "emfblip" || w == "wmetafile" || w == "dibitmap" || w == "wbitmap" || w == "macpict")
          pict_.format = PictureFormat::kOther;
        else if (w == "picw") pict_.widthPx = std::max(0, n);
        else if (w == "pich") pict_.heightPx = std::max(0, n);
        else if (w == "picwgoal") picGoalW_ = std::max(0, n);
        else if (w == "pichgoal") picGoalH_ = std::max(0, n);
        else if (w == "picscalex") picScaleX_ = std::clamp(n, 1, 10000);
        else if (w == "picscaley") picScaleY_ = std::clamp(n, 1, 10000);
        return;
      case Dest::kShpInst:
      case Dest::kShp:
        // Positions are in twips and stored in points. Right and bottom become width and height,
        // so \shpleft and \shptop must come first. Example: \shpleft1440\shpright4320 gives left
        // 72 and width 144.
        if (w == "shpleft") shape_.left = n / 20.0f;
        else if (w == "shptop") shape_.top = n / 20.0f;
        else if (w == "shpright") shape_.width = n / 20.0f - shape_.left;
        else if (w == "shpbottom") shape_.height = n / 20.0f - shape_.top;
        else if (w == "shpbxpage") shape_.relativeHorizontal = 1;
        else if (w == "shpbxmargin") shape_.relativeHorizontal = 0;
        else if (w == "shpbxcolumn") shape_.relativeHorizontal = 2;
        else if (w == "shpbypage") shape_.relativeVertical = 1;
        else if (w == "shpbymargin") shape_.relativeVertical = 0;
        else if (w == "shpbypara") shape_.relativeVertical = 2;
        return;
      // Inside a property group, only its \sn and \sv subgroups carry content.
      case Dest::kSp:
      case Dest::kPicProp:
        return;
      default:
        break;
    }
    if (s.dest == Dest::kSv && w == "pict") return;
    // Text and properties.
    if (w == "u") {
      Flush();
      Emit(std::u16string(1, static_cast<char16_t>(n < 0 ? n + 65536 : n)));
      // The next uc characters are the fallback for readers without Unicode and are skipped.
      skip_ = s.uc;
      return;
    }
    if (w == "uc") {
      // Clamped to the range 0 to 8.
      s.uc = std::clamp(n, 0, 8);
      return;
    }
    // Sections and table rows end a paragraph too, and cells become tabs.
    if (w == "par" || w == "sect" || w == "row") return Special(u'\r');
    if (w == "line") return Special(u'\v');
    if (w == "tab" || w == "cell") return Special(u'\t');
    if (w == "page") return Special(u'\f');
    if (w == "emdash") return Special(u'\x2014');
    if (w == "endash") return Special(u'\x2013');
    if (w == "bullet") return Special(u'\x2022');
    if (w == "lquote") return Special(u'\x2018');
    if (w == "rquote") return Special(u'\x2019');
    if (w == "ldblquote") return Special(u'\x201C');
    if (w == "rdblquote") return Special(u'\x201D');
    if (w == "deff") {
      defaultFont_ = n;
      return;
    }
    // Text before a format change keeps the old format.
    Flush();
    CharFormat& f = s.format;
    if (w == "plain") {
      // \plain resets character formatting to 12 pt in the \deff font.
      f = CharFormat{};
      f.size = 12;
      s.font = -1;
      f.fontName = DefaultFontName();
    } else if (w == "pard") {
      s.para = ParaFormat{};
    } else if (w == "f") {
      s.font = n;
      auto it = fonts_.find(n);
      if (it != fonts_.end()) f.fontName = it->second.name;
    } else if (w == "fs") {
      // Sizes are in half-points, capped at 3276: \fs24 gives 12 pt and the largest is 1638 pt.
      // Zero or negative sizes are ignored.
      if (n > 0) f.size = std::min(n, 3276) / 2.0f;
    } else if (w == "b") {
      f.bold = on;
    } else if (w == "i") {
      f.italic = on;
    } else if (w == "ul") {
      f.underline = on ? 1 : 0;
    } else if (w == "ulnone") {
      f.underline = 0;
    } else if (w == "ulw") {
      f.underline = 2;
    } else if (w == "uldb") {
      f.underline = 3;
    } else if (w == "uld") {
      f.underline = 4;
    } else if (w == "ulth") {
      f.underline = 6;
    } else if (w == "ulwave") {
      f.underline = 11;
    } else if (w == "ulc") {
      f.underlineColor = Color(n);
    } else if (w == "cf") {
      f.color = Color(n);
    } else if (w == "highlight") {
      f.highlight = HighlightIndex(n);
    } else if (w == "sub") {
      f.vertical = VerticalAlign::kSubscript;
    } else if (w == "super") {
      f.vertical = VerticalAlign::kSuperscript;
    } else if (w == "nosupersub") {
      f.vertical = VerticalAlign::kBaseline;
    } else if (w == "up") {
      f.position = (hasParam ? n : 6) / 2.0f;
    } else if (w == "dn") {
      f.position = -(hasParam ? n : 6) / 2.0f;
    } else if (w == "accnone") {
      f.emphasisMark = 0;
    } else if (w == "accdot") {
      f.emphasisMark = 1;
    } else if (w == "acccomma") {
      f.emphasisMark = 2;
    } else if (w == "acccircle") {
      f.emphasisMark = 3;
    } else if (w == "accunderdot") {
      f.emphasisMark = 4;
    } else if (w == "ql") {
      s.para.alignment = 0;
    } else if (w == "qc") {
      s.para.alignment = 1;
    } else if (w == "qr") {
      s.para.alignment = 2;
    } else if (w == "qj") {
      s.para.alignment = 3;
    } else if (w == "fi") {
      // Twips to points.
      s.para.firstLineIndent = n / 20.0f;
    } else if (w == "li") {
      s.para.leftIndent = n / 20.0f;
    }
  }

  // The \deff font's name, or CharFormat's default name when the table lacks that font.
  std::u16string DefaultFontName() {
    auto it = fonts_.find(defaultFont_);
    return it == fonts_.end() ? CharFormat{}.fontName : it->second.name;
  }

  // An index outside the colour table means automatic colour.
  int32_t Color(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(colors_.size())) return kColorAutomatic;
    return colors_[index];
  }

  // Maps a colour-table index to a highlight number: 0 for none, else one plus the position of the
  // colour's RGB value in kHighlight.
  int32_t HighlightIndex(int32_t index) const {
    static const int32_t kHighlight[] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
                                         0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};
    const int32_t c = Color(index);
    if (c == kColorAutomatic || index == 0) return 0;
    // Table entries are stored with red in the low byte; this swaps them to 0xRRGGBB to compare
    // with kHighlight.
    const int32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    for (int32_t k = 0; k < 16; ++k) {
      if (kHighlight[k] == rgb) return k + 1;
    }
    return 7;  // a colour Word has no highlight for: yellow
  }

  // Text after the last \par belongs to a paragraph whose format is the one in force at the end.
  void Finish() { out_.CurrentParagraph() = finalPara_; }
  ParaFormat finalPara_;
};

}  // namespace

// Each call gets a new Parser, so Read keeps no state between documents.
RichText RtfReader::Read(std::string_view rtf) const { return Parser(cp_, rtf).Run(); }

}  // namespace tarnwick::sim

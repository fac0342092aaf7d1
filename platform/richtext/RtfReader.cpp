#include "platform/richtext/RtfReader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "base/error.h"
#include "platform/richtext/RtfScanner.h"

namespace tarnwick::richtext {

namespace {

enum class Dest : int8_t {
  kText,
  kSkip,
  kFontTable,
  kColorTable,
  kPict,
  kPicProp,
  kShp,
  kShpInst,
  kSp,
  kSn,
  kSv,
  kFldInst
};

// Which of a run's fonts \f and \af name: the Latin one (low or high ANSI characters) or the
// East Asian one (double-byte characters). kNone: no \loch, \hich or \dbch in force.
enum class RunType : int8_t { kNone, kLoch, kHich, kDbch };

struct State {
  Dest dest = Dest::kText;
  Dest beforeUpr = Dest::kText;  // inside \upr: where its Unicode twin, \ud, puts its text
  bool inUpr = false;
  bool listText = false;  // a list number or bullet (\listtext, \pntext)
  bool inShppict = false;
  CharFormat format;
  ParaFormat para;
  int32_t font = -1;  // index into the font table, -1: the default font
  RunType runType = RunType::kNone;
};

// A field under way: its instruction, and where its result starts.
struct Field {
  int depth = 0;  // groups open at \field
  std::u16string instruction;
  std::vector<RichRun> runs;  // the instruction's formats
  CharFormat format;          // of the instruction's text
  bool formatSet = false;
  int32_t resultStart = -1;
};

std::optional<HeaderFooterKind> HeaderFooterOf(std::string_view word) {
  using enum HeaderFooterKind;
  static const std::pair<std::string_view, HeaderFooterKind> kWords[] = {
      {"header", kPrimaryHeader}, {"headerr", kPrimaryHeader}, {"headerl", kEvenHeader},
      {"headerf", kFirstHeader},  {"footer", kPrimaryFooter},  {"footerr", kPrimaryFooter},
      {"footerl", kEvenFooter},   {"footerf", kFirstFooter}};
  for (const auto& [w, kind] : kWords) {
    if (w == word) return kind;
  }
  return std::nullopt;
}

bool IsDoubleByteCharset(int32_t charset) {
  return charset == 128 || charset == 129 || charset == 134 || charset == 136;
}

// Bullets of the symbol fonts as they sit in the private-use area (Symbol's and Wingdings'
// own code points), as the characters readers draw for them.
char16_t SymbolBullet(char16_t c) {
  static const std::pair<char16_t, char16_t> kBullets[] = {
      {0xF0B7, 0x2022}, {0xF0A7, 0x25AA}, {0xF06C, 0x25CF}, {0xF06E, 0x25A0},
      {0xF075, 0x25C6}, {0xF076, 0x2756}, {0xF0D8, 0x27A2}, {0xF0FC, 0x2713}};
  for (const auto& [own, shown] : kBullets) {
    if (own == c) return shown;
  }
  return c;
}

// The text an EQ field shows, kept as text: \s with \up or \do raises or lowers its arguments,
// \f(a,b) reads a/b, \r(n,x) n√x; the other switches show their arguments in order.
class EqText {
 public:
  explicit EqText(std::u16string_view instruction) : s_(instruction) {}

  void AppendTo(RichText& out, const CharFormat& format) {
    out_ = &out;
    while (i_ < s_.size() && s_[i_] == u' ') ++i_;
    i_ += 2;  // "EQ"
    Sequence(format, false);
  }

 private:
  std::u16string_view s_;
  RichText* out_ = nullptr;
  size_t i_ = 0;
  int depth_ = 0;

  static bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

  // Text up to the end, or inside arguments up to the "," or ")" that ends one.
  void Sequence(const CharFormat& f, bool inArgument) {
    std::u16string text;
    auto flush = [&] {
      out_->Append(text, f);
      text.clear();
    };
    while (i_ < s_.size()) {
      const char16_t c = s_[i_];
      if (inArgument && (c == u',' || c == u')')) break;
      if (c == u'\\' && i_ + 1 < s_.size() && IsLetter(s_[i_ + 1])) {
        flush();
        Switch(f);
        continue;
      }
      if (c == u'\\' && i_ + 1 < s_.size()) ++i_;  // an escaped character
      if (c != u' ' || inArgument || !text.empty()) text += s_[i_];
      ++i_;
    }
    flush();
  }

  std::u16string Name() {
    std::u16string w;
    while (i_ < s_.size() && IsLetter(s_[i_])) w += s_[i_++];
    while (i_ < s_.size() && (s_[i_] == u'-' || (s_[i_] >= u'0' && s_[i_] <= u'9'))) ++i_;
    return w;
  }

  void Switch(const CharFormat& f) {
    ++i_;
    const std::u16string name = Name();
    CharFormat inner = f;
    // Options of the switch up to its arguments: \up and \do, and others we do not show.
    while (i_ + 1 < s_.size() && s_[i_] == u'\\' && IsLetter(s_[i_ + 1])) {
      ++i_;
      const std::u16string option = Name();
      if (name == u"s" && option == u"up") inner.vertical = VerticalAlign::kSuperscript;
      if (name == u"s" && option == u"do") inner.vertical = VerticalAlign::kSubscript;
      if (option == u"lc" || option == u"rc" || option == u"bc") {  // a bracket character follows
        if (i_ < s_.size() && s_[i_] == u'\\') ++i_;
        if (i_ < s_.size()) ++i_;
      }
    }
    while (i_ < s_.size() && s_[i_] == u' ') ++i_;
    if (i_ >= s_.size() || s_[i_] != u'(' || depth_ > 32) return;
    ++i_;
    ++depth_;
    std::vector<RichText> arguments;
    RichText* const outer = out_;
    while (i_ < s_.size()) {
      out_ = &arguments.emplace_back();
      Sequence(inner, true);
      if (i_ < s_.size() && s_[i_] == u')') {
        ++i_;
        break;
      }
      if (i_ < s_.size()) ++i_;  // ","
    }
    out_ = outer;
    --depth_;
    for (size_t k = 0; k < arguments.size(); ++k) {
      if (k > 0 && name == u"f") out_->Append(u"/", f);
      if (name == u"r" && k + 1 == arguments.size()) out_->Append(u"√", f);
      out_->Append(arguments[k]);
    }
  }
};

class Parser : rtf::Scanner<Parser, State> {
 public:
  Parser(const platform::CodePage& cp, std::string_view in) : Scanner(in), cp_(cp), fonts_(&cp) {}

  RichDocument Run() {
    const size_t start = rtf::RtfStart(Input());
    if (start == std::string_view::npos) Damaged("it does not start with {\\rtf");
    Scan(start);
    // Closing braces lost at the end (a file cut short, a program that forgot them): the open
    // groups close there, as other readers close them.
    Flush();
    while (Depth() > 0) CloseGroup();
    Finish();
    return {std::move(out_), std::move(stories_)};
  }

 private:
  friend Scanner;
  static constexpr bool kEndsWithDocument = true;  // what follows the document is ignored, as Word does

  const platform::CodePage& cp_;
  int32_t shppictAt_ = -1;        // where the last picture of a \shppict group ended
  bool nonShppictTaken_ = false;  // a picture group's one picture is read
  RichText out_;
  ParaFormat finalPara_;
  std::string pending_;  // ANSI bytes not yet decoded
  rtf::Fonts fonts_;
  int32_t defaultFarEastFont_ = -1;
  std::vector<int32_t> colors_;
  int32_t red_ = 0, green_ = 0, blue_ = 0;
  bool colorSet_ = false;
  std::vector<Field> fields_;
  // Picture under way.
  RichPicture pict_;
  std::string pictHex_;
  int32_t picScaleX_ = 100, picScaleY_ = 100, picGoalW_ = 0, picGoalH_ = 0;
  // Shape under way.
  RichShape shape_;
  bool inShape_ = false;
  std::u16string spName_;
  std::u16string spValue_;
  bool spPicture_ = false;
  std::u16string pictAlt_;
  // The first section's headers and footers. While one is read, `out_` is its text and the main
  // text waits aside.
  std::map<HeaderFooterKind, RichText> stories_;
  std::optional<HeaderFooterKind> story_;
  int storyDepth_ = 0;  // groups open at its word
  RichText mainText_;
  int32_t mainShppictAt_ = -1;
  int32_t sectionBreaks_ = 0;

  // Whether the group around the one just closed is a `dest` one.
  bool ParentIs(Dest dest) const { return Depth() > 0 && Top().dest == dest; }

  // Names the line, so whoever has the file can find what is wrong in it.
  [[noreturn]] void Damaged(const std::string& why) const {
    const std::string_view in = Input();
    const size_t upTo = std::min(Position(), in.size());
    const auto line = std::count(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(upTo), '\n') + 1;
    throw PlatformError(kErrInvalidArgument, "damaged RTF at line " + std::to_string(line) + ": " + why);
  }

  // ---- Text

  void Flush() {
    if (pending_.empty()) return;
    std::string bytes;
    bytes.swap(pending_);
    if (Top().listText && InSymbolFont()) {
      // A bullet of a symbol font: its byte is the font's own code point.
      std::u16string text;
      for (unsigned char b : bytes) {
        const char16_t own = static_cast<char16_t>(0xF000 + b);
        if (SymbolBullet(own) != own)
          text += own;
        else
          text += cp_.Decode(std::string(1, static_cast<char>(b)), 1252);
      }
      Emit(text);
      return;
    }
    Emit(fonts_.Decode(bytes, fonts_.CodePageOfFont(Top().font)));
  }

  bool InSymbolFont() const {
    const rtf::Font* font = fonts_.Find(Top().font);
    return font != nullptr && font->charset == 2;
  }

  void Emit(std::u16string_view raw) {
    // Control characters are not text in RTF; the ones that are (tab, line and page break,
    // paragraph mark, picture) arrive through their control words only.
    std::u16string text;
    text.reserve(raw.size());
    for (char16_t c : raw) {
      if (c >= 0x20 || c == u'\t' || c == u'\v' || c == u'\f') text += Top().listText ? SymbolBullet(c) : c;
    }
    if (text.empty()) return;
    switch (Top().dest) {
      case Dest::kText:
        out_.Append(text, Top().format);
        break;
      case Dest::kSn:
        spName_ += text;
        break;
      case Dest::kSv:
        spValue_ += text;
        break;
      case Dest::kFontTable:
        fonts_.NameText(text);
        break;
      case Dest::kFldInst:
        if (!fields_.empty()) {
          Field& field = fields_.back();
          if (!field.formatSet) field.format = Top().format;
          field.formatSet = true;
          field.instruction += text;
          if (!field.runs.empty() && field.runs.back().format == Top().format)
            field.runs.back().length += static_cast<int32_t>(text.size());
          else
            field.runs.push_back({static_cast<int32_t>(text.size()), Top().format});
        }
        break;
      default:
        break;
    }
  }

  bool TakesText() const {
    const Dest d = Top().dest;
    return d == Dest::kText || d == Dest::kSn || d == Dest::kSv || d == Dest::kFldInst;
  }

  void Byte(char c) {
    if (TakesText()) {
      pending_ += c;
      return;
    }
    switch (Top().dest) {
      case Dest::kFontTable:
        fonts_.TableByte(c);
        break;
      case Dest::kColorTable:
        if (c == ';') {
          colors_.push_back(colorSet_ ? (red_ | (green_ << 8) | (blue_ << 16)) : kColorAutomatic);
          red_ = green_ = blue_ = 0;
          colorSet_ = false;
        }
        break;
      case Dest::kPict:
        if (rtf::HexValue(c) >= 0) pictHex_ += c;
        break;
      default:
        break;
    }
  }

  void HexByte(char b) {
    if (Top().dest == Dest::kFontTable)
      fonts_.NameByte(b);
    else if (TakesText())
      pending_ += b;
  }

  void Binary(std::string_view bytes) {
    if (Top().dest == Dest::kPict) pict_.data.assign(bytes);
  }

  void Special(char16_t c) {
    Flush();
    if (c == u'\r') {
      if (Top().dest == Dest::kText) {
        out_.CurrentParagraph() = Top().para;
        out_.Append(u"\r", Top().format);
      }
      return;
    }
    Emit(std::u16string(1, c));
  }

  void Unicode(int32_t n) {
    Flush();
    Emit(std::u16string(1, rtf::UnicodeChar(n)));
  }

  // ---- Groups

  void CloseGroup() {
    const State ending = PopGroup();
    if (Depth() == 0) finalPara_ = ending.para;
    if (ending.dest == Dest::kPict && !ParentIs(Dest::kPict)) EndPicture();
    if (ending.dest == Dest::kSp && !ParentIs(Dest::kSp)) EndProperty();
    if (ending.dest == Dest::kShp && !ParentIs(Dest::kShp) && inShape_) {
      shape_.anchor = out_.Length();
      out_.shapes.push_back(std::move(shape_));
      shape_ = RichShape{};
      inShape_ = false;
    }
    if (ending.dest == Dest::kFontTable) fonts_.EndTableGroup();
    if (!fields_.empty() && Depth() < fields_.back().depth) EndField();
    if (story_ && Depth() < storyDepth_) EndStory(ending);
  }

  // A header or footer of the first section, in the document's own text (not a shape's or a
  // field's), the first of its kind.
  bool BeginsStory(HeaderFooterKind kind) const {
    return !story_ && sectionBreaks_ == 0 && Top().dest == Dest::kText && fields_.empty() && !inShape_ &&
           !stories_.contains(kind);
  }

  void BeginStory(HeaderFooterKind kind) {
    Flush();
    story_ = kind;
    storyDepth_ = Depth();
    mainText_ = std::exchange(out_, RichText{});
    mainShppictAt_ = std::exchange(shppictAt_, -1);
    Top().listText = false;
    Top().inShppict = false;
  }

  void EndStory(const State& ending) {
    out_.CurrentParagraph() = ending.para;
    stories_.emplace(*story_, std::exchange(out_, std::move(mainText_)));
    shppictAt_ = mainShppictAt_;
    story_.reset();
  }

  // A field shows its result; an EQ field, whose result Word leaves empty and draws from its
  // instruction, shows the instruction's text.
  // The outermost field is kept over its result, so it is written back as it came; fields
  // inside it live on only as their results.
  void EndField() {
    Field field = std::move(fields_.back());
    fields_.pop_back();
    const bool noResult = field.resultStart < 0 || field.resultStart == out_.Length();
    size_t at = field.instruction.find_first_not_of(u' ');
    const bool eq = at != std::u16string::npos && field.instruction.compare(at, 2, u"EQ") == 0;
    const bool inText = ParentIs(Dest::kText);
    const int32_t start = noResult ? out_.Length() : field.resultStart;
    if (noResult && eq && inText) {
      EqText(std::u16string_view(field.instruction).substr(at))
          .AppendTo(out_, field.formatSet ? field.format : Top().format);
    }
    const int32_t end = out_.Length();
    const bool oneParagraph = std::find(out_.text.begin() + start, out_.text.end(), u'\r') == out_.text.end();
    if (fields_.empty() && inText && at != std::u16string::npos && start < end && oneParagraph &&
        (out_.fields.empty() || out_.fields.back().end <= start)) {
      out_.fields.push_back({start, end, std::move(field.instruction), std::move(field.runs)});
    }
  }

  void EndPicture() {
    std::string data;
    data.reserve(pictHex_.size() / 2);
    for (size_t i = 0; i + 1 < pictHex_.size(); i += 2) {
      data += static_cast<char>(rtf::HexValue(pictHex_[i]) * 16 + rtf::HexValue(pictHex_[i + 1]));
    }
    pictHex_.clear();
    if (pict_.data.empty()) pict_.data = std::move(data);
    // Without a goal size, a metafile's extent is in hundredths of a millimetre, a bitmap's in pixels.
    const bool metafile = pict_.format == PictureFormat::kWmf || pict_.format == PictureFormat::kEmf;
    const float perUnit = metafile ? 72.0f / 2540.0f : 0.75f;
    pict_.widthPt = picGoalW_ > 0 ? picGoalW_ / 20.0f * picScaleX_ / 100.0f
                                  : pict_.widthPx * perUnit * picScaleX_ / 100.0f;
    pict_.heightPt = picGoalH_ > 0 ? picGoalH_ / 20.0f * picScaleY_ / 100.0f
                                   : pict_.heightPx * perUnit * picScaleY_ / 100.0f;
    pict_.altText = pictAlt_;
    if (spPicture_ && inShape_) {
      shape_.picture = std::move(pict_);
      shape_.kind = 13;
    } else if (ParentIs(Dest::kText) && !(Top().inShppict && nonShppictTaken_)) {
      out_.AppendPicture(std::move(pict_), Top().format);
      if (Top().inShppict) shppictAt_ = out_.Length(), nonShppictTaken_ = true;
    }
    pict_ = RichPicture{};
    pictAlt_.clear();
    picScaleX_ = picScaleY_ = 100;
    picGoalW_ = picGoalH_ = 0;
  }

  void EndProperty() {
    if (spName_ == u"wzDescription") {
      if (ParentIs(Dest::kPicProp))
        pictAlt_ = spValue_;
      else if (inShape_)
        shape_.altText = spValue_;
    } else if (spName_ == u"wzName" && inShape_) {
      shape_.name = spValue_;
    } else if (spName_ == u"fFlipH" && inShape_) {
      shape_.flipHorizontal = spValue_ == u"1";
    } else if (spName_ == u"fFlipV" && inShape_) {
      shape_.flipVertical = spValue_ == u"1";
    } else if (spName_ == u"shapeType" && inShape_) {
      if (spValue_ == u"75") shape_.kind = 13;
      if (spValue_ == u"20") shape_.kind = 9;
    } else if (inShape_) {
      LineProperty();
    }
    spName_.clear();
    spValue_.clear();
    spPicture_ = false;
  }

  // A line's look and the frames written as properties.
  void LineProperty() {
    int64_t v = 0;
    bool negative = false;
    size_t k = 0;
    while (k < spValue_.size() && spValue_[k] == u' ') ++k;
    if (k < spValue_.size() && spValue_[k] == u'-') negative = true, ++k;
    if (k >= spValue_.size()) return;
    for (; k < spValue_.size() && spValue_[k] >= u'0' && spValue_[k] <= u'9'; ++k)
      if (v < 100000000000LL) v = v * 10 + (spValue_[k] - u'0');
    const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(negative ? -v : v, INT32_MIN, INT32_MAX));
    if (spName_ == u"lineStartArrowhead")
      shape_.beginArrowhead = std::clamp(n, 0, 6);
    else if (spName_ == u"lineEndArrowhead")
      shape_.endArrowhead = std::clamp(n, 0, 6);
    else if (spName_ == u"lineWidth")
      shape_.lineWeight = std::clamp(n, 0, 1584 * 12700) / 12700.0f;
    else if (spName_ == u"lineColor")
      shape_.lineColor = n & 0xFFFFFF;
    else if (spName_ == u"posrelh" && n >= 0 && n <= 3)
      shape_.relativeHorizontal = n;
    else if (spName_ == u"posrelv" && n >= 0 && n <= 3)
      shape_.relativeVertical = n;
  }

  // ---- Control words

  void Destination(Dest dest) {
    Flush();
    Top().dest = dest;
  }

  // One control word, by the part of the document it belongs to.
  void Word(std::string_view w, bool hasParam, int32_t n, bool starred) {
    if (w == "ud" && Top().inUpr) {
      // The Unicode twin of the text \upr holds: read it in place of the ANSI one.
      Top().dest = Top().beforeUpr;
      Top().inUpr = false;
      return;
    }
    if (Top().dest == Dest::kSkip) return;
    if (w == "upr") {
      Flush();
      Top().beforeUpr = Top().dest;
      Top().inUpr = true;
      Top().dest = Dest::kSkip;
      return;
    }
    if (w == "listtext" || w == "pntext") {
      Flush();
      Top().listText = true;
      return;
    }
    if (DestinationWord(w, starred)) return;
    switch (Top().dest) {
      case Dest::kFontTable:
        return FontTableWord(w, n);
      case Dest::kColorTable:
        return ColorTableWord(w, n);
      case Dest::kPict:
        return PictureWord(w, hasParam, n);
      case Dest::kShpInst:
      case Dest::kShp:
        return ShapeWord(w, n);
      case Dest::kSp:
      case Dest::kPicProp:
        return;
      default:
        break;
    }
    if (TextWord(w, n) || DocumentWord(w, n) || FontWord(w, n)) return;
    Flush();
    if (!CharacterWord(w, hasParam, n)) ParagraphWord(w, n);
  }

  // Groups that hold something other than the text: tables, pictures, shapes, fields.
  bool DestinationWord(std::string_view w, bool starred) {
    if (w == "fonttbl") return Destination(Dest::kFontTable), true;
    if (w == "colortbl") return Destination(Dest::kColorTable), true;
    if (w == "pict") {
      spPicture_ = Top().dest == Dest::kSv;
      Destination(Dest::kPict);
      pict_ = RichPicture{};
      pictHex_.clear();
      return true;
    }
    if (w == "shppict") return Top().inShppict = true, nonShppictTaken_ = false, true;
    if (w == "nonshppict") {
      // The older forms of the picture just read; alone, its first form is the picture.
      if (shppictAt_ == out_.Length()) Destination(Dest::kSkip);
      Top().inShppict = true;
      nonShppictTaken_ = false;
      return true;
    }
    if (w == "field") {
      Flush();
      fields_.emplace_back().depth = Depth();
      return true;
    }
    if (w == "fldinst") return Destination(Dest::kFldInst), true;
    if (w == "fldrslt") {
      Flush();
      if (!fields_.empty()) fields_.back().resultStart = out_.Length();
      if (Top().dest == Dest::kFldInst) Top().dest = Dest::kText;
      return true;
    }
    if (w == "picprop") return Destination(Dest::kPicProp), true;
    if (w == "shp") {
      Destination(Dest::kShp);
      inShape_ = true;
      shape_ = RichShape{};
      shape_.relativeHorizontal = 2;
      shape_.relativeVertical = 2;
      return true;
    }
    if (w == "shpinst") return Destination(Dest::kShpInst), true;
    if (w == "sp") return Destination(Dest::kSp), true;
    if (w == "sn") return Destination(Dest::kSn), true;
    if (w == "sv") return Destination(Dest::kSv), true;
    if (const std::optional<HeaderFooterKind> kind = HeaderFooterOf(w)) {
      if (!BeginsStory(*kind)) return Destination(Dest::kSkip), true;
      return BeginStory(*kind), true;
    }
    if (rtf::IsSkippedDestination(w) || starred) return Destination(Dest::kSkip), true;
    return false;
  }

  void FontTableWord(std::string_view w, int32_t n) {
    if (w == "u")
      Unicode(n);
    else
      fonts_.TableWord(w, n);
  }

  void ColorTableWord(std::string_view w, int32_t n) {
    if (w == "red")
      red_ = n & 0xFF, colorSet_ = true;
    else if (w == "green")
      green_ = n & 0xFF, colorSet_ = true;
    else if (w == "blue")
      blue_ = n & 0xFF, colorSet_ = true;
  }

  void PictureWord(std::string_view w, bool hasParam, int32_t n) {
    if (w == "pngblip") {
      pict_.format = PictureFormat::kPng;
    } else if (w == "jpegblip") {
      pict_.format = PictureFormat::kJpeg;
    } else if (w == "emfblip") {
      pict_.format = PictureFormat::kEmf;
    } else if (w == "wmetafile") {
      pict_.format = PictureFormat::kWmf;
      pict_.mapMode = hasParam ? n : 8;
    } else if (w == "dibitmap" || w == "wbitmap" || w == "macpict" || w.starts_with("wbm")) {
      pict_.format = PictureFormat::kOther;
      pict_.formatWords += '\\';
      pict_.formatWords += w;
      if (hasParam) pict_.formatWords += std::to_string(n);
    } else if (w == "picw") {
      pict_.widthPx = std::max(0, n);
    } else if (w == "pich") {
      pict_.heightPx = std::max(0, n);
    } else if (w == "picwgoal") {
      picGoalW_ = std::max(0, n);
    } else if (w == "pichgoal") {
      picGoalH_ = std::max(0, n);
    } else if (w == "picscalex") {
      picScaleX_ = std::clamp(n, 1, 10000);
    } else if (w == "picscaley") {
      picScaleY_ = std::clamp(n, 1, 10000);
    }
  }

  void ShapeWord(std::string_view w, int32_t n) {
    if (w == "shpleft")
      shape_.left = n / 20.0f;
    else if (w == "shptop")
      shape_.top = n / 20.0f;
    else if (w == "shpright")
      shape_.width = n / 20.0f - shape_.left;
    else if (w == "shpbottom")
      shape_.height = n / 20.0f - shape_.top;
    else if (w == "shpbxpage")
      shape_.relativeHorizontal = 1;
    else if (w == "shpbxmargin")
      shape_.relativeHorizontal = 0;
    else if (w == "shpbxcolumn")
      shape_.relativeHorizontal = 2;
    else if (w == "shpbypage")
      shape_.relativeVertical = 1;
    else if (w == "shpbymargin")
      shape_.relativeVertical = 0;
    else if (w == "shpbypara")
      shape_.relativeVertical = 2;
  }

  // Characters written as control words.
  bool TextWord(std::string_view w, int32_t n) {
    if (w == "u") return Unicode(n), true;
    // Headers and footers after the first section break are a later section's.
    if (w == "sect" && !story_ && Top().dest == Dest::kText) ++sectionBreaks_;
    const char16_t c = rtf::NamedCharacter(w);
    if (c != 0) Special(c);
    return c != 0;
  }

  // Properties of the whole document: default fonts, code page, paper and margins.
  bool DocumentWord(std::string_view w, int32_t n) {
    if (w == "stshfdbch") return defaultFarEastFont_ = n, true;
    Flush();
    if (fonts_.DocumentWord(w, n)) return true;
    struct PageWord {
      const char* word;
      float PageSetup::*field;
    };
    static const PageWord kPage[] = {{"paperw", &PageSetup::width},     {"paperh", &PageSetup::height},
                                     {"margl", &PageSetup::marginLeft}, {"margr", &PageSetup::marginRight},
                                     {"margt", &PageSetup::marginTop},  {"margb", &PageSetup::marginBottom}};
    for (const PageWord& p : kPage) {
      if (w != p.word) continue;
      if (!out_.page) out_.page = PageSetup{};
      if (n >= 0 && n <= 31680) (*out_.page).*p.field = n / 20.0f;  // up to 22 inches, as Word allows
      return true;
    }
    return false;
  }

  std::u16string FontName(int32_t index, const std::u16string& otherwise) const {
    const rtf::Font* font = fonts_.Find(index);
    return font == nullptr ? otherwise : font->name;
  }

  bool IsDoubleByteFont(int32_t index) const {
    const rtf::Font* font = fonts_.Find(index);
    return font != nullptr && IsDoubleByteCharset(font->charset);
  }

  // A run's two fonts. \f names the Latin font, and the East Asian one too when it is a
  // double-byte font and no \loch, \hich or \dbch says otherwise; after \dbch, \f and \af name
  // the East Asian font.
  bool FontWord(std::string_view w, int32_t n) {
    State& s = Top();
    if (w == "loch") return Flush(), s.runType = RunType::kLoch, true;
    if (w == "hich") return Flush(), s.runType = RunType::kHich, true;
    if (w == "dbch") return Flush(), s.runType = RunType::kDbch, true;
    if (w == "ltrch" || w == "rtlch") return Flush(), s.runType = RunType::kNone, true;
    if (w != "f" && w != "af") return false;
    Flush();
    CharFormat& f = s.format;
    if (s.runType == RunType::kDbch) {
      f.fontNameFarEast = FontName(n, f.fontNameFarEast);
    } else if (w == "f" || s.runType != RunType::kNone) {
      // An \af without \loch or \hich names the font of right-to-left text, which we do not keep.
      s.font = n;
      f.fontName = FontName(n, f.fontName);
      if (s.runType == RunType::kNone && IsDoubleByteFont(n)) f.fontNameFarEast = f.fontName;
    }
    return true;
  }

  bool CharacterWord(std::string_view w, bool hasParam, int32_t n) {
    State& s = Top();
    CharFormat& f = s.format;
    const bool on = !hasParam || n != 0;
    if (w == "plain") {
      f = CharFormat{};
      f.size = 12;
      s.font = -1;
      s.runType = RunType::kNone;
      f.fontName = FontName(fonts_.DefaultFont(), f.fontName);
      if (defaultFarEastFont_ >= 0)
        f.fontNameFarEast = FontName(defaultFarEastFont_, f.fontNameFarEast);
      else if (IsDoubleByteFont(fonts_.DefaultFont()))
        f.fontNameFarEast = f.fontName;
    } else if (w == "fs") {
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
    } else if (w == "up" || w == "dn") {
      // Half-points, no further than Word moves a run (1584 pt): a huge or negative-most value
      // cannot overflow when its sign turns.
      const int32_t halfPoints = std::clamp(hasParam ? n : 6, -3168, 3168);
      f.position = (w == "up" ? halfPoints : -halfPoints) / 2.0f;
    } else if (w == "v") {
      f.hidden = on;
    } else if (w == "expndtw") {
      f.spacing = std::clamp(n, -31680, 31680) / 20.0f;
    } else if (w == "expnd") {
      f.spacing = std::clamp(n, -6336, 6336) / 4.0f;
    } else {
      return EmphasisWord(w, f);
    }
    return true;
  }

  static bool EmphasisWord(std::string_view w, CharFormat& f) {
    static const char* kMarks[] = {"accnone", "accdot", "acccomma", "acccircle", "accunderdot"};
    for (int32_t k = 0; k < 5; ++k) {
      if (w == kMarks[k]) return f.emphasisMark = k, true;
    }
    return false;
  }

  void ParagraphWord(std::string_view w, int32_t n) {
    ParaFormat& p = Top().para;
    if (w == "pard")
      p = ParaFormat{};
    else if (w == "ql")
      p.alignment = 0;
    else if (w == "qc")
      p.alignment = 1;
    else if (w == "qr")
      p.alignment = 2;
    else if (w == "qj")
      p.alignment = 3;
    else if (w == "fi")
      p.firstLineIndent = n / 20.0f;
    else if (w == "li")
      p.leftIndent = n / 20.0f;
  }

  int32_t Color(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(colors_.size())) return kColorAutomatic;
    return colors_[index];
  }

  int32_t HighlightIndex(int32_t index) const {
    static const int32_t kHighlight[] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF,
                                         0x00FFFF, 0xFFFFFF, 0x800000, 0x808000, 0x008000, 0x800080,
                                         0x000080, 0x008080, 0x808080, 0xC0C0C0};
    const int32_t c = Color(index);
    if (c == kColorAutomatic || index == 0) return 0;
    const int32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    for (int32_t k = 0; k < 16; ++k) {
      if (kHighlight[k] == rgb) return k + 1;
    }
    return 7;  // a colour Word has no highlight for: yellow
  }

  // Text after the last \par belongs to a paragraph whose format is the one in force at the end.
  void Finish() { out_.CurrentParagraph() = finalPara_; }
};

}  // namespace

RichText RtfReader::Read(std::string_view rtf) const { return Parser(cp_, rtf).Run().text; }

RichDocument RtfReader::ReadDocument(std::string_view rtf) const { return Parser(cp_, rtf).Run(); }

}  // namespace tarnwick::richtext

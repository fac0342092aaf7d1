#include "drawing/model/RichLabel.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/codepage.h"

namespace tarnwick::drawing {

std::u16string RichLabel::Text() const {
  std::u16string text;
  for (const RichSpan& s : spans) text += s.text;
  return text;
}

namespace {

constexpr size_t kMaxDepth = 512;

enum class Dest { kText, kSkip, kFontTable };
enum class Vertical { kBaseline, kSub, kSuper };

struct Format {
  float size = 10.5f;
  float position = 0;  // points
  Vertical vertical = Vertical::kBaseline;
  int32_t font = -1;
};

struct State {
  Format format;
  Dest dest = Dest::kText;
  int32_t uc = 1;
};

struct FontEntry {
  std::u16string name;
  int32_t charset = 1;
};

int32_t CodePageOfCharset(int32_t charset, int32_t docCodePage) {
  switch (charset) {
    case 0:
      return 1252;
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    default:
      return docCodePage;
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool LooksLikeRtf(std::string_view s) {
  const size_t i = s.find_first_not_of(" \t\r\n");
  return i != std::string_view::npos && s.substr(i, 5) == "{\\rtf";
}

class Reader {
 public:
  Reader(std::string_view in, const platform::CodePage* cp)
      : in_(in), cp_(cp), docCodePage_(cp ? cp->AnsiCodePage() : 1252) {}

  RichLabel Read() {
    stack_.emplace_back();
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        Flush();
        if (stack_.size() >= kMaxDepth) {
          ++flattened_;
        } else {
          stack_.push_back(stack_.back());
        }
        skip_ = 0;
      } else if (c == '}') {
        Flush();
        if (flattened_ > 0) {
          --flattened_;
        } else if (stack_.size() > 1) {
          if (stack_.back().dest == Dest::kFontTable) EndFontName();
          stack_.pop_back();
        }
        skip_ = 0;
        starred_ = false;
      } else if (c == '\\') {
        Control();
      } else if (c == '\r' || c == '\n') {
        // Line ends of the RTF itself are no text.
      } else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') {
        Byte(c);
      }
    }
    Flush();
    return Finish();
  }

 private:
  State& Top() { return stack_.back(); }

  void Byte(char c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    if (Top().dest == Dest::kFontTable) {
      if (c == ';') {
        EndFontName();
      } else {
        fontBytes_ += c;
      }
      return;
    }
    if (Top().dest != Dest::kText) return;
    if (static_cast<unsigned char>(c) < 0x80 && pending_.empty()) {
      Add(std::u16string(1, static_cast<char16_t>(c)));
    } else {
      pending_ += c;
    }
  }

  void Control() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      Symbol(c);
      return;
    }
    const size_t start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) && pos_ - start < 32)
      ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    bool negative = false, hasParam = false;
    int64_t param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
      if (param < 100000000000LL) param = param * 10 + (in_[pos_] - '0');
      hasParam = true;
      ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (negative) param = -param;
    const auto n = static_cast<int32_t>(std::clamp<int64_t>(param, INT32_MIN, INT32_MAX));
    if (word == "bin") {
      pos_ += static_cast<size_t>(std::clamp<int64_t>(param, 0, static_cast<int64_t>(in_.size() - pos_)));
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
      case '\'': {
        if (pos_ + 2 > in_.size()) return;
        const int hi = HexValue(in_[pos_]), lo = HexValue(in_[pos_ + 1]);
        if (hi < 0 || lo < 0) return;
        pos_ += 2;
        if (skip_ > 0) {
          --skip_;
          return;
        }
        const char b = static_cast<char>(hi * 16 + lo);
        if (Top().dest == Dest::kFontTable) {
          fontBytes_ += b;
        } else if (Top().dest == Dest::kText) {
          pending_ += b;
        }
        return;
      }
      case '*':
        starred_ = true;
        return;
      case '\\':
      case '{':
      case '}':
        Byte(c);
        return;
      case '~':
        Special(u'\xA0');
        return;
      case '_':
        Special(u'\x1E');
        return;
      case '\r':
      case '\n':
        Special(u'\r');
        return;
      default:
        return;
    }
  }

  void Special(char16_t c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    if (Top().dest != Dest::kText) return;
    Flush();
    Add(std::u16string(1, c));
  }

  void Word(std::string_view w, bool hasParam, int32_t n) {
    const bool starred = starred_;
    starred_ = false;
    // Bytes so far take the format they were written in.
    Flush();
    State& s = Top();
    if (starred) {
      // A destination the reader does not know; labels hold none worth reading.
      Flush();
      s.dest = Dest::kSkip;
      return;
    }
    static const char* kSkipped[] = {
        "colortbl",     "stylesheet", "info",      "pict",      "nonshppict",
        "shppict",      "shp",        "object",    "fldinst",   "header",
        "headerl",      "headerr",    "headerf",   "footer",    "footerl",
        "footerr",      "footerf",    "footnote",  "listtable", "listoverridetable",
        "rsidtbl",      "xmlnstbl",   "generator", "themedata", "colorschememapping",
        "latentstyles", "datastore",  "revtbl",    "filetbl",   "pgdsctbl"};
    for (const char* skipped : kSkipped) {
      if (w == skipped) {
        Flush();
        s.dest = Dest::kSkip;
        return;
      }
    }
    if (w == "fonttbl") {
      Flush();
      s.dest = Dest::kFontTable;
      return;
    }
    if (s.dest == Dest::kFontTable) {
      if (w == "f") {
        EndFontName();
        fontIndex_ = n;
        fonts_[n];
      } else if (w == "fcharset") {
        fonts_[fontIndex_].charset = n;
      }
      return;
    }
    if (TextWord(w, n)) return;
    Format& f = s.format;
    if (w == "ansicpg") {
      Flush();
      if (n > 0) docCodePage_ = n;
    } else if (w == "deff") {
      defaultFont_ = n;
    } else if (w == "plain") {
      Flush();
      f = Format{};
      f.size = 12;
      f.font = defaultFont_;
    } else if (w == "f") {
      Flush();
      f.font = n;
    } else if (w == "fs") {
      if (n > 0) f.size = static_cast<float>(std::min(n, 3276)) / 2.0f;
    } else if (w == "sub") {
      f.vertical = Vertical::kSub;
    } else if (w == "super") {
      f.vertical = Vertical::kSuper;
    } else if (w == "nosupersub") {
      f.vertical = Vertical::kBaseline;
    } else if (w == "up") {
      f.position = static_cast<float>(hasParam ? n : 6) / 2.0f;
    } else if (w == "dn") {
      f.position = -static_cast<float>(hasParam ? n : 6) / 2.0f;
    }
  }

  bool TextWord(std::string_view w, int32_t n) {
    struct Named {
      const char* word;
      char16_t c;
    };
    static const Named kNamed[] = {
        {"par", u'\r'},        {"sect", u'\r'},       {"row", u'\r'},           {"nestrow", u'\r'},
        {"nestcell", u'\t'},   {"line", u'\v'},       {"tab", u'\t'},           {"cell", u'\t'},
        {"page", u'\f'},       {"emdash", u'\x2014'}, {"endash", u'\x2013'},    {"bullet", u'\x2022'},
        {"lquote", u'\x2018'}, {"rquote", u'\x2019'}, {"ldblquote", u'\x201C'}, {"rdblquote", u'\x201D'}};
    if (w == "uc") {
      Top().uc = std::clamp(n, 0, 8);
      return true;
    }
    if (w == "u") {
      if (Top().dest == Dest::kText) {
        Flush();
        Add(std::u16string(1, static_cast<char16_t>(n < 0 ? n + 65536 : n)));
      }
      skip_ = Top().uc;
      return true;
    }
    for (const Named& named : kNamed) {
      if (w == named.word) {
        Special(named.c);
        return true;
      }
    }
    return false;
  }

  std::u16string Decode(const std::string& bytes, int32_t codePage) const {
    if (cp_ != nullptr) {
      std::u16string out;
      if (cp_->Supports(codePage) && ResumeNext([&] { out = cp_->Decode(bytes, codePage); })) return out;
      if (ResumeNext([&] { out = cp_->FromAnsi(bytes); })) return out;
    }
    std::u16string out;
    for (char b : bytes) out += static_cast<char16_t>(static_cast<unsigned char>(b));
    return out;
  }

  int32_t FontCodePage(int32_t font) const {
    const auto it = fonts_.find(font);
    return it == fonts_.end() ? docCodePage_ : CodePageOfCharset(it->second.charset, docCodePage_);
  }

  void EndFontName() {
    if (fontBytes_.empty()) return;
    FontEntry& e = fonts_[fontIndex_];
    e.name = Decode(fontBytes_, CodePageOfCharset(e.charset, docCodePage_));
    fontBytes_.clear();
  }

  void Flush() {
    if (pending_.empty()) return;
    const std::string bytes = std::move(pending_);
    pending_.clear();
    Add(Decode(bytes, FontCodePage(Top().format.font)));
  }

  void Add(const std::u16string& text) {
    if (text.empty()) return;
    const Format& f = Top().format;
    int32_t offset = 0;
    if (f.position != 0) {
      offset = static_cast<int32_t>(RoundHalfEven(f.position * 20.0));
    } else if (f.vertical != Vertical::kBaseline) {
      const auto third = static_cast<int32_t>(RoundHalfEven(f.size * 20.0 / 3));
      offset = f.vertical == Vertical::kSuper ? third : -third;
    }
    const auto font = fonts_.find(f.font);
    RichSpan span{text, f.size, offset, font == fonts_.end() ? std::u16string() : font->second.name};
    for (char16_t c : text) {
      span.text.assign(1, c);
      chars_.push_back(span);
    }
  }

  // The box's own last paragraph mark goes; paragraph marks become CR LF.
  RichLabel Finish() {
    RichSpan end;
    if (!chars_.empty() && chars_.back().text == u"\r") {
      end = chars_.back();
      chars_.pop_back();
    } else if (!chars_.empty()) {
      end = chars_.back();
    }
    RichLabel label;
    const auto put = [&label](const RichSpan& c) {
      if (!label.spans.empty()) {
        RichSpan& last = label.spans.back();
        if (last.size == c.size && last.offset == c.offset && last.font == c.font) {
          last.text += c.text;
          return;
        }
      }
      label.spans.push_back(c);
    };
    for (RichSpan& c : chars_) {
      if (c.text == u"\r") c.text = u"\r\n";
      put(c);
    }
    if (label.spans.empty()) {
      end.text.clear();
      label.spans.push_back(end);
    }
    return label;
  }

  std::string_view in_;
  const platform::CodePage* cp_;
  size_t pos_ = 0;
  std::vector<State> stack_;
  size_t flattened_ = 0;
  int32_t skip_ = 0;
  bool starred_ = false;
  int32_t docCodePage_;
  int32_t defaultFont_ = 0;
  std::map<int32_t, FontEntry> fonts_;
  int32_t fontIndex_ = 0;
  std::string fontBytes_;
  std::string pending_;
  std::vector<RichSpan> chars_;  // one a character, in its format
};

}  // namespace

RichLabel ReadLabelRtf(std::string_view rtf, const platform::CodePage* cp) {
  if (LooksLikeRtf(rtf)) return Reader(rtf, cp).Read();
  // Plain text: its line ends become paragraph marks.
  std::u16string text;
  if (cp == nullptr || !ResumeNext([&] { text = cp->FromAnsi(rtf); })) {
    text.clear();
    for (char b : rtf) text += static_cast<char16_t>(static_cast<unsigned char>(b));
  }
  RichSpan span;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      span.text += u"\r\n";
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      span.text += text[i];
    }
  }
  return RichLabel{{span}};
}

}  // namespace tarnwick::drawing

#pragma once
// What the two RTF readers share, so both read RTF by one set of rules: the rich-text model's
// reader (RtfReader.h) and the drawing model's label reader (drawing/model/RichLabel.h). Here are
// the syntax (groups, control words and symbols, \'hh, \bin, the \ucN fallback after \uN, groups
// nested too deep), the font table with the code pages that bytes decode in, the characters
// written as control words and the destinations that hold no text. What each reader makes of the
// text is its own.
//
// Header only and outside the simulated Word's namespace: the add-in's drawing model builds it on
// both platforms without linking the rest of this folder.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codepage.h"

namespace tarnwick::rtf {

// Groups nested deeper are read as if they were not there: their text stays.
inline constexpr int kMaxDepth = 512;

inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Where the RTF in `s` starts ("{\rtf" after white space); npos when `s` is not RTF.
inline size_t RtfStart(std::string_view s) {
  const size_t i = s.find_first_not_of(" \t\r\n");
  return i != std::string_view::npos && s.substr(i, 5) == "{\\rtf" ? i : std::string_view::npos;
}

// The character of \uN: a negative N counts down from 65536, as writers of 16-bit signed numbers
// give characters above U+7FFF.
inline char16_t UnicodeChar(int32_t n) { return static_cast<char16_t>(n < 0 ? n + 65536 : n); }

// The code page of a Windows charset; 0 for ANSI, default and unknown charsets, which take the
// document's code page (Word writes Chinese text under a Latin font that way).
inline int32_t CodePageOfCharset(int32_t charset) {
  static const std::pair<int32_t, int32_t> kCharsets[] = {
      {2, 1252},                 // symbol fonts: their bytes as Latin letters rather than double-byte text
      {77, 10000}, {89, 10007},  // Mac Roman and Cyrillic
      {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950}, {161, 1253}, {162, 1254}, {163, 1258},
      {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {255, 437}};
  for (const auto& [set, codePage] : kCharsets) {
    if (set == charset) return codePage;
  }
  return 0;
}

// The character a control word stands for (\par, \tab, \emdash ...); 0 for other words. A
// paragraph mark is '\r', a manual line break '\v', a page break '\f'; a table's cells end in
// tabs and its rows in paragraph marks.
inline char16_t NamedCharacter(std::string_view word) {
  static const std::pair<std::string_view, char16_t> kNamed[] = {
      {"par", u'\r'},        {"sect", u'\r'},       {"row", u'\r'},           {"nestrow", u'\r'},
      {"nestcell", u'\t'},   {"line", u'\v'},       {"tab", u'\t'},           {"cell", u'\t'},
      {"page", u'\f'},       {"emdash", u'\x2014'}, {"endash", u'\x2013'},    {"bullet", u'\x2022'},
      {"lquote", u'\x2018'}, {"rquote", u'\x2019'}, {"ldblquote", u'\x201C'}, {"rdblquote", u'\x201D'}};
  for (const auto& [name, c] : kNamed) {
    if (word == name) return c;
  }
  return 0;
}

// Destinations whose text is not the document's: style sheet, document information, headers and
// footers, notes, list definitions, bookmarks, a shape's result picture, an object's data and
// the like. A starred destination a reader does not know is skipped as well.
inline bool IsSkippedDestination(std::string_view word) {
  static const std::string_view kSkipped[] = {"stylesheet",
                                              "info",
                                              "header",
                                              "footer",
                                              "headerl",
                                              "headerr",
                                              "headerf",
                                              "footerl",
                                              "footerr",
                                              "footerf",
                                              "footnote",
                                              "listtable",
                                              "listoverridetable",
                                              "rsidtbl",
                                              "generator",
                                              "xmlnstbl",
                                              "themedata",
                                              "colorschememapping",
                                              "latentstyles",
                                              "datastore",
                                              "pgdsctbl",
                                              "revtbl",
                                              "filetbl",
                                              "author",
                                              "operator",
                                              "title",
                                              "subject",
                                              "keywords",
                                              "comment",
                                              "doccomm",
                                              "pntxta",
                                              "pntxtb",
                                              "bkmkstart",
                                              "bkmkend",
                                              "shprslt",
                                              "template",
                                              "userprops",
                                              "mmathPr",
                                              "ftnsep",
                                              "ftnsepc",
                                              "aftnsep",
                                              "aftnsepc",
                                              "objdata",
                                              "objclass",
                                              "xe",
                                              "tc",
                                              "fchars",
                                              "lchars",
                                              "panose",
                                              "falt",
                                              "fontemb",
                                              "fontfile",
                                              "pgptbl",
                                              "protusertbl",
                                              "wgrffmtfilter",
                                              "mhtmltag",
                                              "htmltag",
                                              "background",
                                              "docvar",
                                              "passwordhash",
                                              "atnid",
                                              "atnauthor",
                                              "annotation",
                                              "dptxbxtext",
                                              "nonesttables"};
  // Asked for every control word a reader meets: looked up in sorted order.
  static const std::vector<std::string_view> kSorted = [] {
    std::vector<std::string_view> sorted(std::begin(kSkipped), std::end(kSkipped));
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  return std::binary_search(kSorted.begin(), kSorted.end(), word);
}

struct Font {
  std::u16string name;
  int32_t charset = 0;
  int32_t codePage = 0;  // from \cpg; 0: by the charset
};

// The document's fonts and code pages: the font table as it is read, which code page a font's
// bytes are in, and decoding them. Without a code page converter, bytes read as Latin-1.
class Fonts {
 public:
  explicit Fonts(const platform::CodePage* cp) : cp_(cp), docCodePage_(cp ? cp->AnsiCodePage() : 1252) {}

  // The document's code page and default font (\ansicpgN, \mac, \pc, \pca, \deffN); false for
  // other words. Text read so far must be decoded before.
  bool DocumentWord(std::string_view w, int32_t n) {
    if (w == "deff") return defaultFont_ = n, true;
    if (w == "ansicpg") {
      if (n > 0) docCodePage_ = n;
      return true;
    }
    if (w == "mac") return docCodePage_ = 10000, true;
    if (w == "pc") return docCodePage_ = 437, true;
    if (w == "pca") return docCodePage_ = 850, true;
    return false;
  }

  // Inside the font table: an entry's number, charset and code page, the bytes and characters of
  // its name; ';' or the end of the entry's group ends it.
  void TableWord(std::string_view w, int32_t n) {
    if (w == "f")
      number_ = n;
    else if (w == "fcharset")
      entry_.charset = n;
    else if (w == "cpg")
      entry_.codePage = n;
  }
  void TableByte(char c) {
    if (c == ';')
      EndEntry();
    else
      nameBytes_ += c;
  }
  void NameByte(char b) { nameBytes_ += b; }  // a \'hh byte: never the end of the entry
  void NameText(std::u16string_view text) {
    DecodeName();
    name_ += text;
  }
  void EndTableGroup() {
    if (!nameBytes_.empty() || !name_.empty()) EndEntry();
  }

  // Font `index` of the table (below 0: the default font); nullptr when there is none.
  const Font* Find(int32_t index) const {
    const auto it = fonts_.find(index < 0 ? defaultFont_ : index);
    return it == fonts_.end() ? nullptr : &it->second;
  }
  int32_t DefaultFont() const { return defaultFont_; }

  // The code page that bytes in font `index` decode in: the font's own, else (for ANSI and
  // unknown charsets, and code pages this machine lacks) the document's, else Western.
  int32_t CodePageOfFont(int32_t index) {
    const Font* font = Find(index);
    return CodePageOf(font ? *font : Font{});
  }

  std::u16string Decode(std::string_view bytes, int32_t codePage) const {
    if (cp_ != nullptr) return cp_->Decode(bytes, codePage);
    std::u16string out;
    for (char b : bytes) out += static_cast<char16_t>(static_cast<unsigned char>(b));
    return out;
  }

 private:
  bool Usable(int32_t codePage) {
    if (cp_ == nullptr) return false;
    const auto it = usable_.find(codePage);
    if (it != usable_.end()) return it->second;
    return usable_.emplace(codePage, cp_->Supports(codePage)).first->second;
  }

  int32_t CodePageOf(const Font& font) {
    const int32_t own = font.codePage != 0 ? font.codePage : CodePageOfCharset(font.charset);
    if (own != 0 && Usable(own)) return own;
    return Usable(docCodePage_) ? docCodePage_ : 1252;
  }

  void DecodeName() {
    if (nameBytes_.empty()) return;
    name_ += Decode(nameBytes_, CodePageOf(entry_));
    nameBytes_.clear();
  }

  void EndEntry() {
    DecodeName();
    const size_t first = name_.find_first_not_of(u' ');
    entry_.name =
        first == std::u16string::npos ? u"" : name_.substr(first, name_.find_last_not_of(u' ') + 1 - first);
    fonts_[number_] = std::move(entry_);
    entry_ = Font{};
    name_.clear();
  }

  const platform::CodePage* cp_;
  int32_t docCodePage_;
  int32_t defaultFont_ = 0;
  std::map<int32_t, Font> fonts_;
  std::map<int32_t, bool> usable_;  // code pages this machine converts
  int32_t number_ = 0;              // the entry under way
  Font entry_;
  std::string nameBytes_;
  std::u16string name_;
};

// RTF's syntax, read for a reader that derives from it (Scanner<Reader, State>), keeping one
// `State` of the reader's for each open group (a copy of the enclosing one when it opens) and
// calling the reader's
//   Flush()                              before each group opens or closes
//   CloseGroup()                         for each '}', which must call PopGroup()
//   Word(word, hasParam, n, starred)     a control word (\* before it: starred); not \bin, \ucN
//   Byte(c)                              a byte of text, '\\', '{' and '}' included
//   HexByte(b)                           a \'hh byte
//   Special(c)                           \~ (U+00A0), \_ (U+001E), a backslash before a line end ('\r')
//   Binary(bytes)                        the data of \binN
//   Damaged(why)                         a broken escape or a group closed twice; reading goes
//                                        on after it unless it throws
// The N characters after \uN (N from \ucN) are its fallback and skipped; a brace ends them.
// Reader::kEndsWithDocument: whether reading stops where the document's group closes.
template <class Reader, class State>
class Scanner {
 protected:
  explicit Scanner(std::string_view in) : in_(in) { stack_.emplace_back(); }

  void Scan(size_t start) {
    pos_ = start;
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        Brace();
        if (Depth() >= kMaxDepth)
          ++flattened_;
        else
          stack_.push_back(stack_.back());
      } else if (c == '}') {
        Brace();
        if (flattened_ > 0) {
          --flattened_;
        } else if (Depth() == 0) {
          Self().Damaged("a group closes that was never opened");
        } else {
          Self().CloseGroup();
          if (Depth() == 0 && Reader::kEndsWithDocument) return;
        }
      } else if (c == '\\') {
        Control();
      } else if (c != '\r' && c != '\n') {  // line ends of the RTF itself are no text
        TextByte(c);
      }
    }
  }

  State& Top() { return stack_.back().state; }
  const State& Top() const { return stack_.back().state; }
  // Groups open: 0 before the document's group opens and after it closes.
  int Depth() const { return static_cast<int>(stack_.size()) - 1; }
  State PopGroup() {
    State ending = std::move(stack_.back().state);
    stack_.pop_back();
    return ending;
  }
  size_t Position() const { return pos_; }
  std::string_view Input() const { return in_; }

 private:
  struct Frame {
    State state;
    int32_t uc = 1;  // \ucN: the bytes of a \uN's fallback
  };

  Reader& Self() { return static_cast<Reader&>(*this); }

  void Brace() {
    Self().Flush();
    skip_ = 0;
    starred_ = false;
  }

  void Control() {
    if (pos_ >= in_.size()) return Self().Damaged("it ends in a backslash");
    const char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      return Symbol(c);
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
      const auto count =
          static_cast<size_t>(std::clamp<int64_t>(param, 0, static_cast<int64_t>(in_.size() - pos_)));
      Self().Binary(in_.substr(pos_, count));
      pos_ += count;
      return;
    }
    if (skip_ > 0 && word != "u") {
      --skip_;
      return;
    }
    const bool starred = std::exchange(starred_, false);
    if (word == "uc") {
      stack_.back().uc = std::clamp(n, 0, 8);
      return;
    }
    Self().Word(word, hasParam, n, starred);
    if (word == "u") skip_ = stack_.back().uc;
  }

  void Symbol(char c) {
    switch (c) {
      case '\'': {
        const int hi = pos_ + 2 <= in_.size() ? HexValue(in_[pos_]) : -1;
        const int lo = pos_ + 2 <= in_.size() ? HexValue(in_[pos_ + 1]) : -1;
        if (hi < 0 || lo < 0) return Self().Damaged("a \\' without two hex digits");
        pos_ += 2;
        if (skip_ > 0) {
          --skip_;
          return;
        }
        return Self().HexByte(static_cast<char>(hi * 16 + lo));
      }
      case '*':
        starred_ = true;
        return;
      case '\\':
      case '{':
      case '}':
        return TextByte(c);
      case '~':
        return SpecialChar(u'\xA0');
      case '_':
        return SpecialChar(u'\x1E');
      case '\r':
      case '\n':
        return SpecialChar(u'\r');
      default:  // \- (an optional hyphen) and symbols of index entries show nothing
        return;
    }
  }

  void TextByte(char c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    Self().Byte(c);
  }

  void SpecialChar(char16_t c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    Self().Special(c);
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::vector<Frame> stack_;  // [0]: outside every group
  int32_t flattened_ = 0;     // groups open beyond kMaxDepth
  int32_t skip_ = 0;          // fallback bytes after \uN still to skip
  bool starred_ = false;
};

}  // namespace tarnwick::rtf

/*
 * Reads a label's RTF into RichLabel spans. LabelReader drives the shared RTF scanner, which calls
 * Byte, HexByte, Special, Word and CloseGroup for each token. Each group's State holds its
 * destination and its character format, so closing a group restores both. Bytes that need a code
 * page collect in pending_ and are decoded at Flush, in the code page of the current font. Add
 * stores every character as a span of its own, and Finish drops the last paragraph mark and merges
 * neighbours of equal format. Text without an RTF start is read as plain text.
 */
#include "drawing/model/RichLabel.h"

#include <algorithm>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/codepage.h"
#include "platform/richtext/RtfScanner.h"

namespace tarnwick::drawing {

std::u16string RichLabel::Text() const {
  std::u16string text;
  for (const RichSpan& s : spans) text += s.text;
  return text;
}

namespace {

enum class Dest { kText, kSkip, kFontTable };
enum class Vertical { kBaseline, kSub, kSuper };

struct Format {
  float size = 10.5f;
  float position = 0;  // points
  Vertical vertical = Vertical::kBaseline;
  int32_t font = -1;  // -1: the default font
};

struct State {
  Format format;
  Dest dest = Dest::kText;
};

// Destinations a label holds nothing of worth reading, beyond those no reader takes text from.
bool LabelSkips(std::string_view w) {
  static const std::string_view kSkipped[] = {"colortbl", "pict",   "nonshppict", "shppict",
                                              "shp",      "object", "fldinst"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), w) != std::end(kSkipped) ||
         rtf::IsSkippedDestination(w);
}

class LabelReader : rtf::Scanner<LabelReader, State> {
 public:
  LabelReader(std::string_view in, const platform::CodePage* cp) : Scanner(in), fonts_(cp) {}

  RichLabel Read(size_t start) {
    Scan(start);
    Flush();
    return Finish();
  }

 private:
  friend Scanner;
  // Damaged RTF reads as far as it goes: a broken escape is left as text, a brace closed twice
  // is passed over, and text after the document's group is read on.
  static constexpr bool kEndsWithDocument = false;
  void Damaged(const char*) {}

  void CloseGroup() {
    if (PopGroup().dest == Dest::kFontTable) fonts_.EndTableGroup();
  }

  void Byte(char c) {
    if (Top().dest == Dest::kFontTable) return fonts_.TableByte(c);
    // Control bytes other than tab are not text, so line breaks in the RTF source never reach the
    // label.
    if (Top().dest != Dest::kText || (static_cast<unsigned char>(c) < 0x20 && c != '\t')) return;
    // An ASCII byte goes straight in only while nothing is pending. Otherwise it joins pending_,
    // so the bytes are decoded together and in order.
    if (static_cast<unsigned char>(c) < 0x80 && pending_.empty()) {
      Add(std::u16string(1, static_cast<char16_t>(c)));
    } else {
      pending_ += c;
    }
  }

  void HexByte(char b) {
    if (Top().dest == Dest::kFontTable) {
      fonts_.NameByte(b);
    } else if (Top().dest == Dest::kText) {
      pending_ += b;
    }
  }

  void Binary(std::string_view) {}

  void Special(char16_t c) {
    if (Top().dest != Dest::kText) return;
    Flush();
    Add(std::u16string(1, c));
  }

  void Word(std::string_view w, bool hasParam, int32_t n, bool starred) {
    // Bytes so far take the format they were written in.
    Flush();
    State& s = Top();
    // Skipping covers the whole group: the destination lives in the group's State and ends when
    // the group closes.
    if (s.dest == Dest::kSkip) return;
    if (starred || LabelSkips(w)) {
      s.dest = Dest::kSkip;
      return;
    }
    if (w == "fonttbl") {
      s.dest = Dest::kFontTable;
      return;
    }
    if (s.dest == Dest::kFontTable) {
      if (w == "u")
        fonts_.NameText(std::u16string(1, rtf::UnicodeChar(n)));
      else
        fonts_.TableWord(w, n);
      return;
    }
    if (w == "u") return Special(rtf::UnicodeChar(n));
    if (const char16_t named = rtf::NamedCharacter(w)) return Special(named);
    if (fonts_.DocumentWord(w, n)) return;
    Format& f = s.format;
    if (w == "plain") {
      // \plain resets font, offset and script, but to 12 pt, not the 10.5 pt a new reader starts
      // with.
      f = Format{};
      f.size = 12;
    } else if (w == "f") {
      f.font = n;
    } else if (w == "fs") {
      // \fs counts half-points, so \fs21 is 10.5 pt. It is capped at 3276 half-points (1638 pt),
      // and \fs0 or a negative value leaves the size unchanged.
      if (n > 0) f.size = static_cast<float>(std::min(n, 3276)) / 2.0f;
    } else if (w == "sub") {
      f.vertical = Vertical::kSub;
    } else if (w == "super") {
      f.vertical = Vertical::kSuper;
    } else if (w == "nosupersub") {
      f.vertical = Vertical::kBaseline;
    } else if (w == "up") {
      f.position = Position(hasParam ? n : 6);
    } else if (w == "dn") {
      f.position = -Position(hasParam ? n : 6);
    }
  }

  // Half-points to points, within the 1584 pt a run can be raised or lowered, so the offset in
  // twips stays a whole number that fits.
  static float Position(int32_t halfPoints) {
    // With the limit of 3168 half-points, the offset in Add is at most 1584 × 20 = 31680 twips.
    return static_cast<float>(std::clamp(halfPoints, -kMaxPosition, kMaxPosition)) / 2.0f;
  }
  static constexpr int32_t kMaxPosition = 3168;

  void Flush() {
    if (pending_.empty()) return;
    // The string is moved out and cleared before Add, since a moved-from string is not guaranteed
    // empty.
    const std::string bytes = std::move(pending_);
    pending_.clear();
    Add(fonts_.Decode(bytes, fonts_.CodePageOfFont(Top().format.font)));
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
    const rtf::Font* font = fonts_.Find(f.font);
    // A font index the table does not hold, such as the default -1, gives an empty family.
    RichSpan span{text, f.size, offset, font == nullptr ? std::u16string() : font->name};
    for (char16_t c : text) {
      span.text.assign(1, c);
      chars_.push_back(span);
    }
  }

  // The box's own last paragraph mark goes; paragraph marks become CR LF.
  RichLabel Finish() {
    RichSpan end;
    // The dropped mark keeps its format in end. That span is used only when no character remains:
    // "{\rtf1\fs24\par}" reads as one empty span of 12 pt. With no characters at all, it is one
    // empty span with the RichSpan defaults.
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
      // Paragraph marks are merged as CR LF pairs, so a span's text can be longer than its
      // character count.
      if (c.text == u"\r") c.text = u"\r\n";
      put(c);
    }
    if (label.spans.empty()) {
      end.text.clear();
      label.spans.push_back(end);
    }
    return label;
  }

  rtf::Fonts fonts_;
  std::string pending_;
  std::vector<RichSpan> chars_;  // one a character, in its format
};

}  // namespace

RichLabel ReadLabelRtf(std::string_view rtf, const platform::CodePage* cp) {
  if (const size_t start = rtf::RtfStart(rtf); start != std::string_view::npos)
    return LabelReader(rtf, cp).Read(start);
  // Plain text: its line ends become paragraph marks.
  std::u16string text;
  // Without a code page, or when conversion fails, each byte becomes the character of the same
  // value.
  if (cp == nullptr || !ResumeNext([&] { text = cp->FromAnsi(rtf); })) {
    text.clear();
    for (char b : rtf) text += static_cast<char16_t>(static_cast<unsigned char>(b));
  }
  RichSpan span;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      span.text += u"\r\n";
      // CR LF, a lone CR and a lone LF each become one CR LF, so "a\r\nb\nc" reads as
      // "a\r\nb\r\nc". Unlike RTF, a final line end is kept, and the whole text is a single span
      // in the default format.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      span.text += text[i];
    }
  }
  return RichLabel{{span}};
}

}  // namespace tarnwick::drawing

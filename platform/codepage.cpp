#include "platform/codepage.h"

#include "base/text.h"

namespace tarnwick::platform {

int32_t CodePageOfEncodingName(std::u16string_view name) {
  struct Entry {
    const char16_t* name;
    int32_t codePage;
  };
  static constexpr Entry kNames[] = {
      {u"utf-8", 65001},     {u"utf8", 65001},        {u"gb2312", 936},       {u"gbk", 936},
      {u"x-gbk", 936},       {u"cp936", 936},         {u"gb18030", 54936},    {u"big5", 950},
      {u"shift_jis", 932},   {u"windows-1252", 1252}, {u"iso-8859-1", 28591}, {u"us-ascii", 20127},
      {u"windows-936", 936},
  };
  const auto lower = LCase(Trim(name));
  for (const auto& e : kNames) {
    if (lower == e.name) return e.codePage;
  }
  return 0;
}

namespace {

constexpr int32_t kCodePageGbk = 936;

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(std::string_view bytes, bool& beyondAscii) {
  beyondAscii = false;
  const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  for (size_t i = 0; i < bytes.size();) {
    const unsigned c = b(i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    beyondAscii = true;
    size_t n;
    unsigned low = 0x80, high = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + n >= bytes.size()) return false;
    if (b(i + 1) < low || b(i + 1) > high) return false;
    for (size_t k = 2; k <= n; ++k)
      if (b(i + k) < 0x80 || b(i + k) > 0xBF) return false;
    i += n + 1;
  }
  return true;
}

bool HasUtf8Mark(std::string_view bytes) { return bytes.substr(0, 3) == "\xEF\xBB\xBF"; }

// Besides ASCII and Chinese, what a chemistry teacher writes: the field's symbols (· ° ± × ÷ µ ² ³
// ½ Å, Greek letters, GB2312's tone marks ˇ ˉ), punctuation, super- and subscripts, ℃, ‰, arrows,
// mathematical signs, ①, CJK punctuation, ㎎ and the like, full-width forms, emoji.
bool ExpectedSymbol(char32_t c) {
  return (c >= 0xA0 && c <= 0xBF) || c == 0xC5 || c == 0xD7 || c == 0xF7 || c == 0x2C7 || c == 0x2C9 ||
         (c >= 0x391 && c <= 0x3A9) || (c >= 0x3B1 && c <= 0x3C9) || (c >= 0x2000 && c < 0x2C00) ||
         (c >= 0x3000 && c < 0x3040) || (c >= 0x3200 && c < 0x3400) || (c >= 0xFE30 && c < 0xFE50) ||
         (c >= 0xFF01 && c < 0xFF61) || (c >= 0xFFE0 && c < 0xFFE7) || (c >= 0x1F000 && c < 0x1FC00);
}

// How many characters of `text` a chemistry teacher would hardly write: letters of other scripts
// (accented Latin, IPA, Cyrillic, Arabic, kana, Hangul ...), control and private-use characters,
// Chinese characters outside GB2312 (which holds those in everyday use) and, when
// `secondLevelRare`, those of GB2312's second, rarer level.
size_t UnlikelyCharacters(const CodePage& cp, std::u16string_view text, bool secondLevelRare) {
  size_t unlikely = 0;
  std::u16string chinese;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80 || ExpectedSymbol(c)) continue;
    if (c >= 0x4E00 && c <= 0x9FA5)
      chinese += static_cast<char16_t>(c);
    else
      ++unlikely;
  }
  if (chinese.empty() || !cp.Supports(kCodePageGbk)) return unlikely;
  // GBK holds each in two bytes: GB2312's first level from B0A1 to D7FE, its second from D8A1 to
  // F7FE, GBK's extensions with a lead below B0 or a trail below A1.
  const std::string gbk = cp.Encode(chinese, kCodePageGbk);
  for (size_t i = 0; i + 1 < gbk.size(); i += 2) {
    const auto lead = static_cast<unsigned char>(gbk[i]), trail = static_cast<unsigned char>(gbk[i + 1]);
    if (lead < 0xB0 || trail < 0xA1 || (secondLevelRare && lead >= 0xD8)) ++unlikely;
  }
  return unlikely;
}

}  // namespace

bool SavedAsUtf8(const CodePage& cp, std::string_view bytes, int32_t codePage) {
  if (HasUtf8Mark(bytes)) return true;
  if (codePage == kCodePageUtf8) return true;
  bool beyondAscii = false;
  if (!ValidUtf8(bytes, beyondAscii) || !beyondAscii) return false;
  // Valid in the code page when its text gives back the very bytes.
  const std::u16string asCodePage = cp.Decode(bytes, codePage);
  if (cp.Encode(asCodePage, codePage) != bytes) return true;
  // Both readings are possible: the one with fewer characters a teacher would hardly write wins,
  // and a tie stays with the code page. Double-byte Chinese read as UTF-8 turns into accented Latin,
  // IPA, Cyrillic or Arabic letters; the field's symbols (·, °, ×, μ, α ...) that UTF-8 holds in two
  // bytes are no sign against it. UTF-8 Chinese read as GBK turns into rare characters: its lead
  // bytes E4 to E9 start characters of GB2312's second level or of GBK's extensions, so in that
  // reading the second level counts as rare too (in the UTF-8 reading it holds 溴, 坩埚 ...).
  return UnlikelyCharacters(cp, FromUtf8(bytes), false) < UnlikelyCharacters(cp, asCodePage, true);
}

std::u16string DecodeUserText(const CodePage& cp, std::string_view bytes, int32_t codePage) {
  if (!SavedAsUtf8(cp, bytes, codePage)) return cp.Decode(bytes, codePage);
  if (HasUtf8Mark(bytes)) bytes.remove_prefix(3);
  return FromUtf8(bytes);
}

std::optional<std::u16string> FirstUnmappable(const CodePage& cp, std::u16string_view text,
                                              int32_t codePage) {
  if (codePage == kCodePageUtf8) return std::nullopt;
  const std::u16string back = cp.Decode(cp.Encode(text, codePage), codePage);
  if (back == text) return std::nullopt;
  // Every character before the first difference came back as itself, one for one.
  size_t i = 0;
  while (i < text.size() && i < back.size() && text[i] == back[i]) ++i;
  if (i >= text.size()) i = text.size() - 1;
  const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size();
  return std::u16string(text.substr(i, pair ? 2 : 1));
}

}  // namespace tarnwick::platform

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

}  // namespace

bool SavedAsUtf8(const CodePage& cp, std::string_view bytes, int32_t codePage) {
  if (HasUtf8Mark(bytes)) return true;
  if (codePage == kCodePageUtf8) return true;
  bool beyondAscii = false;
  if (!ValidUtf8(bytes, beyondAscii) || !beyondAscii) return false;
  // Valid in the code page when its text gives back the very bytes.
  if (cp.Encode(cp.Decode(bytes, codePage), codePage) != bytes) return true;
  // Both readings are possible: weigh the UTF-8 one. Chinese double-byte text passes for UTF-8
  // only where a lead byte from C2 to DF meets a trail below C0, which reads as a letter from
  // U+0080 to U+07FF; Chinese in that reading takes rare characters of the code page in a row.
  // Chinese saved as UTF-8 is mostly Chinese with a few symbols (·, °, α, ×). So UTF-8 wins when
  // its Chinese outnumbers its odd characters, or when it has no odd ones.
  size_t chinese = 0, odd = 0;
  const std::u16string text = FromUtf8(bytes);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    // Neither ASCII nor punctuation and symbols count, emoji included.
    if (c < 0x80 || (c >= 0x2000 && c < 0x2E80) || (c >= 0x1F000 && c < 0x1FC00)) continue;
    // Not the rare ideographs beyond U+FFFF: a character of the code page before "·" reads as one.
    const bool han = (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
                     (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
    ++(han ? chinese : odd);
  }
  return odd == 0 || odd < chinese;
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

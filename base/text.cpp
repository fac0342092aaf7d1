/*
 * Converts text between UTF-8 and UTF-16, and supplies the case folding and VB-style text helpers
 * built on it. FromUtf8 decodes byte sequences into code points and writes those above U+FFFF as
 * surrogate pairs. ToUtf8 rejoins pairs and hands each code point to AppendUtf8. LowerChar and
 * UpperChar fold by fixed offsets over a few alphabets, and LCase, UCase and EqualsNoCase apply
 * them one unit at a time. No state is shared, so each function depends only on its arguments.
 */
#include "base/text.h"

namespace tarnwick {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Encodes one code point as 1 to 4 bytes, split at 0x80, 0x800 and 0x10000; each continuation byte
// carries 6 bits under a 10 prefix.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string FromUtf8(std::string_view s) {
  std::u16string out;
  // One unit per byte is enough, since no UTF-8 sequence yields more UTF-16 units than it has
  // bytes.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out += static_cast<char16_t>(b0);
      ++i;
      continue;
    }
    int extra;
    char32_t cp;
    char32_t min;
    // The lead byte fixes how many continuation bytes follow and the smallest code point that
    // length may encode, so overlong forms can be refused below.
    if ((b0 & 0xE0) == 0xC0) {
      extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    int got = 0;
    while (got < extra && i + 1 + got < s.size() &&
           (static_cast<unsigned char>(s[i + 1 + got]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + 1 + got]) & 0x3F);
      ++got;
    }
    // A truncated sequence, an overlong form, a value past U+10FFFF or an encoded surrogate gives
    // one U+FFFD. The index then skips the lead byte and only the continuation bytes actually
    // read, so E2 82 41 gives U+FFFD and then 'A'.
    if (got < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += kReplacement;
      i += 1 + got;
      continue;
    }
    i += 1 + extra;
    // Example: U+1F600 becomes 0xF600 after the subtraction, giving high unit 0xD800 + 0x3D =
    // 0xD83D and low unit 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // Only a high unit directly followed by a low unit forms a pair; a lone unit of either kind
    // falls to the next branch.
    if (IsHigh(c) && i + 1 < s.size() && IsLow(s[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else if (IsHigh(c) || IsLow(c)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

char16_t LowerChar(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  // No unit from 0x80 to 0xBF has a case pair here, so it returns early.
  if (c < 0xC0) return c;
  // Units 0xC0 to 0xDE map 32 up, skipping 0xD7, the multiplication sign.
  if (c <= 0xDE && c != 0xD7) return c + 32;                  // Latin-1
  // 0x3A2 is skipped because it has no lowercase partner at 0x3C2 to map to.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  // Units 0x400 to 0x40F map to 0x450 to 0x45F, 80 above.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // full-width Latin
  return c;
}

char16_t UpperChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 32;
  if (c < 0xE0) return c;
  if (c <= 0xFE && c != 0xF7) return c - 32;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
  return c;
}

std::u16string LCase(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = LowerChar(c);
  return out;
}

std::u16string UCase(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = UpperChar(c);
  return out;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Equal units match at once; otherwise both are lowered, so only the ranges LowerChar covers
    // compare without case.
    if (a[i] != b[i] && LowerChar(a[i]) != LowerChar(b[i])) return false;
  }
  return true;
}

std::u16string_view Trim(std::u16string_view text) {
  const auto first = text.find_first_not_of(u' ');
  // An empty text, or one of only spaces, gives an empty view.
  if (first == std::u16string_view::npos) return {};
  const auto last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

std::vector<std::u16string> Split(std::u16string_view text, std::u16string_view separator) {
  std::vector<std::u16string> parts;
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  size_t from = 0;
  for (;;) {
    const auto at = text.find(separator, from);
    if (at == std::u16string_view::npos) break;
    parts.emplace_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  // The remainder after the last separator is always added, so "a,,b" split on "," gives "a", ""
  // and "b", and a trailing separator adds a final empty part.
  parts.emplace_back(text.substr(from));
  return parts;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  // substr clamps to the text's length, so a prefix longer than the text compares unequal instead
  // of throwing.
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::u16string_view text, std::u16string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace tarnwick

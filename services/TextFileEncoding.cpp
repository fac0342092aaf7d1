/*
 * Decodes a text file's bytes into UTF-16 text and records the encoding they were found in, and
 * encodes text back into bytes in a given encoding. DecodeTextFile sets `whole` by passing its own
 * result through EncodeTextFile and comparing the bytes. UnmappableIn lets a caller check, before
 * saving, whether a code page would turn a character into a substitute.
 */
#include "services/TextFileEncoding.h"

#include <algorithm>

#include "base/text.h"

namespace tarnwick {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Reads the bytes in pairs from the start, and bigEndian picks which byte of a pair is the high
// one. Example: the bytes 41 00 read little-endian give 0x0041.
std::u16string FromUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2 + 1);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    out += static_cast<char16_t>(hi << 8 | lo);
  }
  // A lone last byte becomes one U+FFFD, so three bytes give two characters. Encoding those back
  // gives four bytes, and that mismatch is what leaves `whole` false.
  if (bytes.size() % 2 != 0) out += u'\uFFFD';
  return out;
}

// Each UTF-16 unit is written as two bytes, after the mark when one is asked for. Surrogate halves
// are written unit by unit like any other unit.
std::string ToUtf16(std::u16string_view text, bool bigEndian, bool mark) {
  std::string out;
  if (mark) out = bigEndian ? kUtf16BeMark : kUtf16LeMark;
  out.reserve(out.size() + text.size() * 2);
  for (const char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

// Text in a code page or UTF-8 holds no zero byte; UTF-16 has one in every ASCII character. A
// stray zero byte in other text does not make it UTF-16: the zeros must stand on one side of at
// least one character in eight.
std::optional<TextEncoding> Utf16WithoutMark(std::string_view bytes) {
  size_t odd = 0, even = 0;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\0') ++(i % 2 != 0 ? odd : even);
  const size_t most = std::max(odd, even);
  // Example: 100 bytes are 50 characters, so one side needs at least 7 zeros (7 × 8 = 56 ≥ 50).
  // Six zeros give 48, and the bytes go on to the UTF-8 test.
  if (most == 0 || most * 8 < bytes.size() / 2) return std::nullopt;
  // When both sides hold the same count of zeros, the bytes are read as little-endian.
  return odd >= even ? TextEncoding::kUtf16LeNoMark : TextEncoding::kUtf16BeNoMark;
}

DecodedText Decode(const platform::CodePage& cp, std::string_view bytes, int32_t codePage) {
  if (bytes.starts_with(kUtf8Mark))
    return {FromUtf8(bytes.substr(kUtf8Mark.size())), TextEncoding::kUtf8Mark};
  if (bytes.starts_with(kUtf16LeMark)) return {FromUtf16(bytes.substr(2), false), TextEncoding::kUtf16Le};
  if (bytes.starts_with(kUtf16BeMark)) return {FromUtf16(bytes.substr(2), true), TextEncoding::kUtf16Be};
  // With no mark to skip, unmarked UTF-16 is decoded from byte 0.
  if (const auto utf16 = Utf16WithoutMark(bytes))
    return {FromUtf16(bytes, *utf16 == TextEncoding::kUtf16BeNoMark), *utf16};
  if (platform::SavedAsUtf8(cp, bytes, codePage)) return {FromUtf8(bytes), TextEncoding::kUtf8};
  return {cp.Decode(bytes, codePage), TextEncoding::kCodePage};
}

}  // namespace

DecodedText DecodeTextFile(const platform::CodePage& cp, std::string_view bytes, int32_t codePage) {
  DecodedText d = Decode(cp, bytes, codePage);
  // The bytes must survive a round trip. A byte a decoder replaced, or a character the code page
  // writes back differently, changes the re-encoded bytes and leaves `whole` false. Checking this
  // encodes the whole file a second time.
  d.whole = EncodeTextFile(cp, d.text, d.encoding, codePage) == bytes;
  return d;
}

std::string EncodeTextFile(const platform::CodePage& cp, std::u16string_view text, TextEncoding encoding,
                           int32_t codePage) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return ToUtf8(text);
    case TextEncoding::kUtf8Mark:
      return std::string(kUtf8Mark) + ToUtf8(text);
    case TextEncoding::kUtf16Le:
      return ToUtf16(text, false, true);
    case TextEncoding::kUtf16Be:
      return ToUtf16(text, true, true);
    case TextEncoding::kUtf16LeNoMark:
      return ToUtf16(text, false, false);
    case TextEncoding::kUtf16BeNoMark:
      return ToUtf16(text, true, false);
    // Breaks out of the switch so that the code page encodes the text below.
    case TextEncoding::kCodePage:
      break;
  }
  return cp.Encode(text, codePage);
}

std::optional<std::u16string> UnmappableIn(const platform::CodePage& cp, std::u16string_view text,
                                           TextEncoding encoding, int32_t codePage) {
  // UTF-8 and UTF-16 can hold every character, so only a code page needs to be checked.
  if (encoding != TextEncoding::kCodePage) return std::nullopt;
  return platform::FirstUnmappable(cp, text, codePage);
}

}  // namespace tarnwick

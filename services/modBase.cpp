/*
 * Base64 over the ANSI bytes of a text. The encoder turns each three bytes into four alphabet
 * symbols. The decoder rebuilds 24-bit groups from four symbols and keeps only as many bytes as
 * its length allows.
 */
#include "services/modBase.h"

#include <cstdint>

namespace tarnwick {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SymbolValue(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 63;
}

}  // namespace

std::u16string Base64Encode(const platform::CodePage& cp, std::u16string_view text) {
  const std::string bytes = cp.ToAnsi(text);
  std::u16string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const bool has1 = i + 1 < bytes.size();
    const bool has2 = i + 2 < bytes.size();
    const auto b1 = has1 ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
    const auto b2 = has2 ? static_cast<unsigned char>(bytes[i + 2]) : 0u;
    // Worked example: one byte 0x4D gives 0x4D >> 2 = 19 ('T') and (0x4D & 3) << 4 = 16 ('Q'), and
    // both missing bytes become '=', so the result is "TQ==".
    out += kAlphabet[b0 >> 2];
    out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    out += has1 ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
    out += has2 ? kAlphabet[b2 & 63] : '=';
  }
  return out;
}

std::u16string Base64Decode(const platform::CodePage& cp, std::u16string_view text) {
  const std::string symbols = cp.ToAnsi(text);
  const size_t n = std::min(symbols.find('='), symbols.size());
  // Each symbol carries 6 bits, so n symbols hold 3n/4 whole bytes, rounded down: "TQ==" has n 2
  // and yields 1 byte.
  std::string out(3 * n / 4, '\0');
  for (size_t g = 0; 4 * g < n; ++g) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const size_t at = 4 * g + k;
      v = (v << 6) | (at < symbols.size() ? SymbolValue(static_cast<unsigned char>(symbols[at])) : 0);
    }
    const unsigned char group[3] = {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v)};
    // Symbols past n (padding included, read as 63) fill only the low bits of bytes beyond
    // out.size(), and this bound drops those bytes.
    for (size_t k = 0; k < 3 && 3 * g + k < out.size(); ++k) out[3 * g + k] = static_cast<char>(group[k]);
  }
  return cp.FromAnsi(out);
}

}  // namespace tarnwick

/*
 * Implements the runtime's number rules on doubles: half-to-even rounding, checked conversion to
 * 32 bits, integer division, lenient text-to-number reading and number-to-text writing. ToInt32
 * and IntDiv both round through RoundHalfEven before any range check. They report overflow or a
 * zero divisor as a PlatformError. Val and NumberText never throw.
 */
#include "base/vbnum.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/error.h"

namespace tarnwick {

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  // Only exact halves reach here. For -2.5 the floor is -3, which is odd, so it gives -2; for 2.5
  // the floor is 2, which is even, so it gives 2.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int32_t ToInt32(double value) {
  const double r = RoundHalfEven(value);
  // Writing the test as a negation also rejects NaN, for which both comparisons are false.
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())) {
    throw PlatformError(kErrOverflow, "Overflow");
  }
  return static_cast<int32_t>(r);
}

int64_t IntDiv(double dividend, double divisor) {
  const double a = RoundHalfEven(dividend);
  const double b = RoundHalfEven(divisor);
  if (b == 0) throw PlatformError(kErrDivisionByZero, "Division by zero");
  const double q = std::trunc(a / b);
  // The bound 9.2e18 stays just under the int64 limit, so the cast cannot overflow; a NaN quotient
  // also fails this test.
  if (!(std::fabs(q) < 9.2e18)) throw PlatformError(kErrOverflow, "Overflow");
  return static_cast<int64_t>(q);
}

double Val(std::u16string_view text) {
  // Whitespace is ignored anywhere, so collect the significant characters first.
  std::string s;
  for (char16_t c : text) {
    if (c == u' ' || c == u'\t' || c == u'\n') continue;
    // Any character beyond ASCII ends the scan, since it cannot be part of a number.
    if (c > 0x7F) break;
    s += static_cast<char>(c);
  }
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    uint64_t v = 0;
    size_t i = 2;
    // At most 16 hex or 22 octal digits are read, and the first non-digit stops the loop.
    for (; i < s.size() && i < 2 + (base == 16 ? 16 : 22); ++i) {
      const char c = s[i];
      int d = -1;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      if (d < 0 || d >= base) break;
      v = v * base + d;
    }
    // Up to four hex digits are a 16-bit integer and eight a 32-bit one, so &HFFFF is -1.
    const size_t digits = i - 2;
    if (base == 16 && digits <= 4) return static_cast<int16_t>(v);
    if (base == 16 && digits <= 8) return static_cast<int32_t>(v);
    return static_cast<double>(v);
  }
  size_t i = 0;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++], digits = true;
  if (i < s.size() && s[i] == '.') {
    num += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++], digits = true;
  }
  // An empty text, or a sign or point with no digit, gives 0.
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::string exp = "e";
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    bool expDigits = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++], expDigits = true;
    // An exponent marker without digits is dropped, so "1.5E" reads as 1.5, while "1.5D3" becomes
    // "1.5e3", which is 1500.
    if (expDigits) num += exp;
  }
  // from_chars does not accept a leading '+', so it is removed first.
  if (num[0] == '+') num.erase(0, 1);
  double v = 0;
  std::from_chars(num.data(), num.data() + num.size(), v);
  return v;
}

std::u16string NumberText(double value) {
  if (value == 0) return u"0";
  if (std::isnan(value)) return u"NaN";
  if (std::isinf(value)) return value > 0 ? u"Infinity" : u"-Infinity";
  // Shortest round trip: digits and decimal exponent from the scientific form.
  char buf[64];
  // Without a precision, to_chars gives the shortest scientific form that reads back exactly, for
  // example "1.2345e+02" for 123.45.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  const auto ePos = sci.find('e');
  const int exp10 = std::stoi(sci.substr(ePos + 1));
  std::string mantissa = sci.substr(0, ePos);
  const bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }
  std::string out = negative ? "-" : "";
  if (exp10 >= 15 || exp10 < -5) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
    out += e;
  } else if (exp10 < 0) {
    // 0.001 comes out as "1e-03"; exp10 of -3 gives "0." plus two zeros plus "1".
    out += "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
  } else if (static_cast<int>(digits.size()) <= exp10 + 1) {
    // 300 comes out as "3e+02"; it has one digit, so two zeros pad it to "300".
    out += digits + std::string(static_cast<size_t>(exp10 + 1) - digits.size(), '0');
  } else {
    // 123.45 has digits "12345" and exp10 of 2, so the point goes after the first three digits.
    out += digits.substr(0, exp10 + 1) + "." + digits.substr(exp10 + 1);
  }
  return std::u16string(out.begin(), out.end());
}

}  // namespace tarnwick

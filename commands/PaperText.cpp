/*
 * Reads typed numbers and writes floats the way a locale-aware numeric runtime does, then builds
 * the exam-paper heading and the atomic-mass line from them. Plain folds full-width forms, trims
 * the ends and rewrites the text into one ASCII form with '.' and 'E', which IsNumericText tests
 * for emptiness and NumericValue hands to strtod. SingleText goes the other way: up to seven
 * significant digits, with the format's decimal separator swapped in. HeadingText and TotalLabel
 * both take their total from HeadingTotal, so the heading and the label agree.
 */
#include "commands/PaperText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"

namespace tarnwick {

namespace {

bool StartsWith(std::u16string_view text, size_t at, std::u16string_view part) {
  // An empty part never matches. Otherwise an empty separator in the format would match at every
  // position, advance `i` by zero and loop forever.
  return !part.empty() && text.substr(at, part.size()) == part;
}

bool IsTabOrSpace(char16_t c) { return c == u' ' || c == u'\t'; }

// A Chinese input method left in full-width mode types "８" and "２．５": they are read as the
// digits and signs they stand for, not as words that make the total 0.
std::u16string NarrowForms(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    // Full-width U+FF01..U+FF5E lie 0xFEE0 above ASCII 0x21..0x7E. For example "８" (U+FF18)
    // becomes '8' and "．" (U+FF0E) becomes '.'. The ideographic space becomes a plain space so the
    // trimming below removes it.
    if (c >= u'\uFF01' && c <= u'\uFF5E') {
      c = static_cast<char16_t>(c - 0xFEE0);
    } else if (c == u'\u3000') {
      c = u' ';
    }
  }
  return out;
}

// The number in the runtime's plain form ("-1234.5E3"), or empty when the text is not one.
std::string Plain(std::u16string_view typed, const NumberFormat& f) {
  const std::u16string narrow = NarrowForms(typed);
  const std::u16string_view text = narrow;
  // Only spaces and tabs at the two ends are trimmed; a space inside the number stops the scan and
  // leaves the text non-numeric.
  size_t i = 0, end = text.size();
  while (i < end && IsTabOrSpace(text[i])) ++i;
  while (end > i && IsTabOrSpace(text[end - 1])) --end;
  std::string out;
  if (i < end && (text[i] == u'+' || text[i] == u'-')) out += static_cast<char>(text[i++]);
  bool digits = false, point = false;
  while (i < end) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      out += static_cast<char>(c);
      digits = true;
      ++i;
    } else if (StartsWith(text, i, f.decimal) && !point) {
      out += '.';
      point = true;
      i += f.decimal.size();
    } else if (StartsWith(text, i, f.thousands) && !point && digits) {
      i += f.thousands.size();
    } else {
      break;
    }
  }
  // A sign or separators with no digit, such as "-" or ".", are not a number.
  if (!digits) return {};
  // An exponent marker must be followed by at least one digit: "2E" is rejected, while "2e+3"
  // gives "2E+3".
  if (i < end && (text[i] == u'E' || text[i] == u'e')) {
    out += 'E';
    ++i;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) out += static_cast<char>(text[i++]);
    bool expDigits = false;
    while (i < end && text[i] >= u'0' && text[i] <= u'9') {
      out += static_cast<char>(text[i++]);
      expDigits = true;
    }
    if (!expDigits) return {};
  }
  // Anything left after the number makes the whole text non-numeric, so "12abc" gives empty.
  return i == end ? out : std::string();
}

}  // namespace

bool IsNumericText(std::u16string_view text, const NumberFormat& format) {
  return !Plain(text, format).empty();
}

double NumericValue(std::u16string_view text, const NumberFormat& format) {
  const std::string plain = Plain(text, format);
  return plain.empty() ? 0 : std::strtod(plain.c_str(), nullptr);
}

std::u16string SingleText(float value, const NumberFormat& format) {
  // Zero is returned at once; its magnitude is below 1e-5, so it would otherwise take the exponent
  // branch.
  if (value == 0) return u"0";
  char buf[64];
  const double v = value;
  const double magnitude = std::fabs(v);
  if (magnitude >= 1e7 || magnitude < 1e-5) {
    // Exponent form with the runtime's "E+10" spelling.
    std::snprintf(buf, sizeof buf, "%.6E", v);
    std::string s = buf;
    const size_t e = s.find('E');
    std::string mantissa = s.substr(0, e), exponent = s.substr(e + 1);
    if (mantissa.find('.') != std::string::npos) {
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    const char sign = exponent[0];
    std::string digits = exponent.substr(1);
    while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
    s = mantissa + "E" + sign + digits;
    std::u16string out = FromUtf8(s);
    if (const size_t dot = out.find(u'.'); dot != std::u16string::npos) out.replace(dot, 1, format.decimal);
    return out;
  }
  // %.7g drops trailing zeros, so 32 gives "32", 4.5 gives "4.5" and 7.5 gives "7.5".
  std::snprintf(buf, sizeof buf, "%.7g", v);
  std::u16string out = FromUtf8(buf);
  if (const size_t dot = out.find(u'.'); dot != std::u16string::npos) out.replace(dot, 1, format.decimal);
  return out;
}

float HeadingTotal(std::u16string_view count, std::u16string_view score, const NumberFormat& format) {
  // A count or score that is not numeric makes the total 0, so the heading reads "共0分".
  if (!IsNumericText(count, format) || !IsNumericText(score, format)) return 0;
  // The product is taken in float, as the runtime's single type does. For example, count "8" and
  // score "4" give 32, and count "3" and score "2.5" give 7.5.
  return static_cast<float>(NumericValue(score, format)) * static_cast<float>(NumericValue(count, format));
}

std::u16string HeadingText(std::u16string_view type, std::u16string_view count, std::u16string_view score,
                           const NumberFormat& format) {
  std::u16string out(type);
  out += u"(本题共";
  out += count;
  out += u"题，每题";
  out += score;
  out += u"分，共";
  // The count and score go in as typed; only the total is reformatted in the system's number
  // format.
  out += SingleText(HeadingTotal(count, score, format), format);
  out += u"分)";
  return out;
}

std::u16string TotalLabel(std::u16string_view count, std::u16string_view score, const NumberFormat& format) {
  // This is the tail of HeadingText from "分，共" on, built from the same total so the label and the
  // inserted heading match.
  return u"分，共" + SingleText(HeadingTotal(count, score, format), format) + u"分)";
}

const std::vector<ElementMass>& PaperElements() {
  // Entries with `true` start ticked: H, C, N, O, S, Cl, Fe and Cu. The function-local static is
  // built once, on the first call.
  static const std::vector<ElementMass> kElements = {
      {u"H", u"1", true},   {u"He", u"4"},          {u"Li", u"7"},       {u"Be", u"9"},  {u"B", u"11"},
      {u"C", u"12", true},  {u"N", u"14", true},    {u"O", u"16", true}, {u"F", u"19"},  {u"Ne", u"20"},
      {u"Na", u"23"},       {u"Mg", u"24"},         {u"Al", u"27"},      {u"Si", u"28"}, {u"P", u"31"},
      {u"S", u"32", true},  {u"Cl", u"35.5", true}, {u"Ar", u"40"},      {u"K", u"39"},  {u"Ca", u"40"},
      {u"Fe", u"56", true}, {u"Cu", u"64", true},   {u"Ag", u"108"},     {u"Ba", u"137"}};
  return kElements;
}

std::u16string MassesText(const std::vector<ElementMass>& elements) {
  std::u16string out = u"可能用到的相对原子质量 ";
  for (const ElementMass& e : elements) {
    // Each ticked entry is followed by a space, so the text ends with one. With nothing ticked,
    // only the prefix and its space remain.
    if (e.ticked) out += e.symbol + u":" + e.mass + u" ";
  }
  return out;
}

}  // namespace tarnwick

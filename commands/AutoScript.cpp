#include "commands/AutoScript.h"

#include <algorithm>

namespace tarnwick {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\u3000'; }
bool IsPlus(char16_t c) { return c == u'+' || c == u'\uFF0B'; }
bool IsMinus(char16_t c) { return c == u'-' || c == u'\uFF0D'; }
bool IsSign(char16_t c) { return IsPlus(c) || IsMinus(c); }
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsDigit2to9(char16_t c) { return c >= u'2' && c <= u'9'; }
// What a count follows: a letter, ")" or "）".
bool IsCountOwner(char16_t c) { return IsLetter(c) || c == u')' || c == u'\uFF09'; }
// The characters in front of a charge's sign: letters, "]" and the digits 2 to 9.
bool IsChargeLead(char16_t c) { return IsLetter(c) || c == u']' || IsDigit2to9(c); }
// After the sign: anything but a capital letter or a digit 1 to 9 (Na+Cl- is two ions' text).
bool EndsCharge(char16_t c) { return !(c >= u'A' && c <= u'Z') && !(c >= u'1' && c <= u'9'); }

// The first of the five charge tests that holds for the window before the match's end: how many
// characters before that end are raised (2: the sign; 3: the sign and the digit before it), 0
// when none holds.
int32_t ChargeWidth(std::u16string_view w) {
  const size_t n = w.size();
  for (size_t i = 0; i + 3 < n; ++i) {
    if (std::u16string_view(u"NnlSCr").find(w[i]) != std::u16string_view::npos && w[i + 1] == u'O' &&
        IsDigit2to9(w[i + 2]) && IsMinus(w[i + 3]))
      return 2;
  }
  if (n >= 5 && w[n - 5] == u'N' && w[n - 4] == u'H' && w[n - 3] >= u'2' && w[n - 3] <= u'4' &&
      IsPlus(w[n - 2]))
    return 2;
  for (size_t i = 0; i + 2 < n; ++i) {
    if ((IsLetter(w[i]) || IsDigit2to9(w[i])) && IsDigit2to9(w[i + 1]) && IsSign(w[i + 2])) return 3;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (IsLetter(w[i]) && IsSign(w[i + 1])) return 2;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (w[i] == u']' && IsSign(w[i + 1])) return 2;
  }
  return 0;
}

// The exponent of a power of ten at p, right after "×10": an optional sign and a whole number of
// one or two digits that does not start with 0 (3×100 is a plain number); `s` holds the character
// after the selection, so a number running on past it is not taken. 0 when there is none.
size_t PowerOfTenExponent(std::u16string_view s, size_t p) {
  size_t q = p < s.size() && IsSign(s[p]) ? p + 1 : p;
  if (q >= s.size() || s[q] < u'1' || s[q] > u'9') return 0;
  ++q;
  if (q < s.size() && IsDigit(s[q])) ++q;
  // A longer number or a decimal exponent is no power of ten this pass knows.
  if (q < s.size() && IsDigit(s[q])) return 0;
  if (q + 1 < s.size() && s[q] == u'.' && IsDigit(s[q + 1])) return 0;
  return q - p;
}

// Length of a charge candidate at p: one or two lead characters, a sign and one character that
// ends it; 0 when there is none.
size_t ChargeMatch(std::u16string_view s, size_t p) {
  if (p >= s.size() || !IsChargeLead(s[p])) return 0;
  if (p + 3 < s.size() && IsChargeLead(s[p + 1]) && IsSign(s[p + 2]) && EndsCharge(s[p + 3])) return 4;
  if (p + 2 < s.size() && IsSign(s[p + 1]) && EndsCharge(s[p + 2])) return 3;
  return 0;
}

}  // namespace

AutoScriptPlan PlanAutoScript(std::u16string_view before, std::u16string_view text, std::u16string_view after,
                              bool removeSpaces) {
  AutoScriptPlan plan;

  // Spaces after a plus sign that is written directly after a character.
  std::u16string t;
  t.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (removeSpaces && i + 2 < text.size() && !IsSpace(text[i]) && IsPlus(text[i + 1]) &&
        IsSpace(text[i + 2])) {
      size_t j = i + 2;
      while (j < text.size() && IsSpace(text[j])) ++j;
      t.append(text.substr(i, 2));
      plan.removedSpaces.push_back({static_cast<int32_t>(i + 2), static_cast<int32_t>(j - i - 2)});
      i = j;
    } else {
      t.push_back(text[i++]);
    }
  }

  // Counts: one or two digits after a letter or a closing bracket.
  for (size_t i = 0; i < t.size();) {
    if (IsCountOwner(t[i]) && i + 1 < t.size() && IsDigit(t[i + 1])) {
      const size_t digits = i + 2 < t.size() && IsDigit(t[i + 2]) ? 2 : 1;
      plan.subscripts.push_back({static_cast<int32_t>(i + 1), static_cast<int32_t>(digits)});
      i += 1 + digits;
    } else {
      ++i;
    }
  }

  // Powers of ten: "1×10-14" raises "-14" with its sign; without the "×" (图10-1, 2010-11) nothing.
  {
    std::u16string ext = t;
    ext.append(after.substr(0, std::min<size_t>(after.size(), 1)));
    for (size_t i = 0; i + 3 < t.size(); ++i) {
      if (t[i] != u'\u00D7' || t[i + 1] != u'1' || t[i + 2] != u'0') continue;
      const size_t len = PowerOfTenExponent(ext, i + 3);
      if (len == 0 || i + 3 + len > t.size()) continue;
      plan.superscripts.push_back({static_cast<int32_t>(i + 3), static_cast<int32_t>(len)});
      i += 2 + len;
    }
  }

  // Charges, searched from the selection's start; the character after the selection may end the
  // last one.
  const size_t b = std::min<size_t>(before.size(), 6);
  std::u16string s(before.substr(before.size() - b));
  s.append(t);
  s.append(after.substr(0, std::min<size_t>(after.size(), 1)));
  const size_t selEnd = b + t.size();
  for (size_t p = b; p < selEnd;) {
    const size_t len = ChargeMatch(s, p);
    if (len == 0) {
      ++p;
      continue;
    }
    const size_t e = p + len;
    if (e - 2 >= selEnd) break;  // the sign lies outside the selection
    const size_t from = e >= 6 ? e - 6 : 0;
    const int32_t k = ChargeWidth(std::u16string_view(s).substr(from, e - from));
    if (k > 0) plan.superscripts.push_back({static_cast<int32_t>(e - k - b), k - 1});
    p = e;
  }
  return plan;
}

}  // namespace tarnwick

/*
 * Turns Word's find text, in plain or wildcard mode, into a PCRE2 pattern over UTF-16 units and
 * runs it against document text. Translate writes each ordinary character as a hex escape and each
 * ^ code or wildcard operator in its regular-expression form, throwing a bad-pattern error on
 * anything malformed. The constructor compiles the result once, and FindFirst and FindAll reuse
 * the compiled code and skip empty matches. ParseReplacement splits replacement text into literal
 * runs and references to the whole match or a numbered group.
 */
#include "platform/wordmodel/WordPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstdio>
#include <cstring>

#include "base/error.h"

namespace tarnwick::sim::word {

// Owns the compiled pattern and frees it on destruction, so a WordPattern holds it only through
// this object.
struct WordPattern::Code {
  pcre2_code* code = nullptr;
  ~Code() { pcre2_code_free(code); }
};

namespace {

[[noreturn]] void Bad(const char* why) {
  throw PlatformError(kWdErrBadPattern, std::string("invalid find pattern: ") + why);
}

// Writes a code unit as a PCRE2 \x{...} escape, so 'a' becomes \x{61} and no character of the find
// text can act as a regex operator.
std::u16string Hex(char32_t c) {
  char buf[16];
  snprintf(buf, sizeof buf, "\\x{%X}", static_cast<unsigned>(c));
  return std::u16string(buf, buf + strlen(buf));
}

// A "^" code at text[i] (text[i] == '^'); returns the character it stands for, or 0 for a class
// code that the caller handles, and advances i past it.
bool CaretChar(std::u16string_view text, size_t& i, char16_t& out) {
  // Decimal codes take at most three digits after the caret: "^0651" reads 065 and leaves the 1 as
  // the next character. Letter codes advance i by two, and an unknown letter restores i and
  // returns false so the caller can treat it as a class code.
  if (i + 1 >= text.size()) Bad("'^' at the end");
  const char16_t c = text[i + 1];
  if (c >= u'0' && c <= u'9') {
    size_t j = i + 1;
    uint32_t value = 0;
    while (j < text.size() && j < i + 4 && text[j] >= u'0' && text[j] <= u'9')
      value = value * 10 + (text[j++] - u'0');
    if (value > 0xFFFF) Bad("character code too large");
    out = static_cast<char16_t>(value);
    i = j;
    return true;
  }
  i += 2;
  switch (c) {
    case u'p':
      out = u'\r';
      return true;
    case u'l':
      out = u'\v';
      return true;
    case u't':
      out = u'\t';
      return true;
    case u'm':
      out = u'\f';
      return true;
    case u'^':
      out = u'^';
      return true;
    case u'n':
      out = u'\x0E';
      return true;
    case u'+':
      out = u'\x2014';
      return true;
    case u'=':
      out = u'\x2013';
      return true;
    case u's':
      out = u'\xA0';
      return true;
    case u'~':
      out = u'\x1E';
      return true;
    case u'-':
      out = u'\x1F';
      return true;
    case u'g':
      out = u'\x01';
      return true;
    default:
      i -= 2;
      return false;
  }
}

std::u16string Translate(std::u16string_view text, bool wildcards) {
  std::u16string out;
  auto literal = [&out](char16_t c) { out += Hex(c); };
  size_t i = 0;
  // depth counts open groups so that unbalanced parentheses can be rejected. atomBefore is false
  // after '*', '@', a count or an opening group, so "a@@" throws.
  int depth = 0;
  bool atomBefore = false;  // whether a quantifier may follow
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u'^') {
      char16_t ch;
      if (CaretChar(text, i, ch)) {
        literal(ch);
        atomBefore = true;
        continue;
      }
      // CaretChar has already checked that text[i + 1] exists. The class codes ^?, ^#, ^$ and ^w
      // become any unit, a digit, a letter, and a run of white space; ^& is valid only in
      // replacement text.
      const char16_t code = text[i + 1];
      i += 2;
      if (code == u'?')
        out += u"(?s:.)";
      else if (code == u'#')
        out += u"[0-9]";
      else if (code == u'$')
        out += u"\\p{L}";
      else if (code == u'w')
        out += u"[ \\x{3000}\\t\\x{A0}]+";
      else if (code == u'&')
        Bad("'^&' in a find text");
      else
        Bad("unknown '^' code");
      atomBefore = true;
      continue;
    }
    // Without wildcards, every character other than a ^ code is taken literally.
    if (!wildcards) {
      literal(c);
      ++i;
      atomBefore = true;
      continue;
    }
    switch (c) {
      case u'?':
        out += u"(?s:.)";
        ++i;
        atomBefore = true;
        break;
      case u'*':
        // The repeat is lazy, so "a*b" matches the shortest run up to the first following b: in
        // "axbxb" it finds only "axb".
        out += u"(?s:.)*?";
        ++i;
        atomBefore = false;
        break;
      case u'@':
        if (!atomBefore) Bad("'@' without something to repeat");
        out += u"+";
        ++i;
        atomBefore = false;
        break;
      case u'<':
        // '<' and '>' become word boundaries, checked against a following or a preceding word
        // character respectively.
        out += u"\\b(?=\\w)";
        ++i;
        atomBefore = false;
        break;
      case u'>':
        out += u"\\b(?<=\\w)";
        ++i;
        atomBefore = false;
        break;
      case u'(':
        out += u"(";
        ++depth;
        ++i;
        atomBefore = false;
        break;
      case u')':
        if (depth == 0) Bad("unbalanced ')'");
        out += u")";
        --depth;
        ++i;
        atomBefore = true;
        break;
      case u'\\':
        // A backslash takes the next unit literally, so "\?" finds a question mark.
        if (i + 1 >= text.size()) Bad("'\\' at the end");
        literal(text[i + 1]);
        i += 2;
        atomBefore = true;
        break;
      case u'{': {
        // Word's count {n;m} or {n,m} becomes PCRE2's {n,m}, and either separator is accepted
        // once. A leading separator gets a 0 inserted, so "{,3}" becomes "{0,3}"; a count with no
        // digits or no closing brace throws.
        if (!atomBefore) Bad("a count without something to repeat");
        size_t j = i + 1;
        std::u16string counts = u"{";
        bool comma = false;
        bool digits = false;
        while (j < text.size() && text[j] != u'}') {
          const char16_t d = text[j];
          if (d >= u'0' && d <= u'9') {
            counts += d;
            digits = true;
          } else if ((d == u',' || d == u';') && !comma) {
            counts += u',';
            comma = true;
          } else {
            Bad("bad count");
          }
          ++j;
        }
        if (j >= text.size() || !digits) Bad("bad count");
        if (counts[1] == u',') counts.insert(1, u"0");
        out += counts + u"}";
        i = j + 1;
        atomBefore = false;
        break;
      }
      case u'[': {
        // A set becomes a PCRE2 class of hex escapes, and "[!" negates it. A ']' right after the
        // opening bracket is taken as a member, because the loop stops on ']' only once a member
        // has been read: "[]a]" holds ']' and 'a'.
        size_t j = i + 1;
        std::u16string set = u"[";
        if (j < text.size() && text[j] == u'!') {
          set += u'^';
          ++j;
        }
        bool any = false;
        std::vector<char16_t> members;
        while (true) {
          if (j >= text.size()) Bad("unclosed '['");
          char16_t m = text[j];
          if (m == u']' && any) break;
          if (m == u'\\' && j + 1 < text.size()) {
            m = text[j + 1];
            j += 2;
          } else if (m == u'^') {
            if (!CaretChar(text, j, m)) Bad("unknown '^' code in a set");
          } else {
            ++j;
          }
          any = true;
          // A range a-z: '-' between two members.
          if (j + 1 < text.size() && text[j] == u'-' && text[j + 1] != u']') {
            size_t k = j + 1;
            char16_t hi = text[k];
            if (hi == u'\\' && k + 1 < text.size()) {
              hi = text[k + 1];
              k += 2;
            } else if (hi == u'^') {
              if (!CaretChar(text, k, hi)) Bad("unknown '^' code in a set");
            } else {
              ++k;
            }
            if (hi < m) Bad("a range in a set runs backwards");
            set += Hex(m) + u"-" + Hex(hi);
            j = k;
          } else {
            set += Hex(m);
          }
        }
        out += set + u"]";
        i = j + 1;
        atomBefore = true;
        break;
      }
      case u']':
        // Bad never returns, so these cases do not fall through.
        Bad("unbalanced ']'");
      case u'}':
        Bad("unbalanced '}'");
      default:
        literal(c);
        ++i;
        atomBefore = true;
        break;
    }
  }
  if (depth != 0) Bad("unbalanced '('");
  return out;
}

}  // namespace

// PCRE2_UCP makes \w, \b and \p{L} use Unicode properties.
WordPattern::WordPattern(std::u16string_view findText, bool wildcards, bool matchCase)
    : translated_(Translate(findText, wildcards)), code_(std::make_unique<Code>()) {
  // Not UTF mode: Word counts UTF-16 units, and a lone surrogate must not upset the engine.
  uint32_t options = PCRE2_UCP;
  // Case is ignored only in a plain search without matchCase; a wildcard search always matches
  // case.
  if (!wildcards && !matchCase) options |= PCRE2_CASELESS;
  int error = 0;
  PCRE2_SIZE offset = 0;
  code_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated_.data()), translated_.size(), options,
                              &error, &offset, nullptr);
  if (!code_->code) Bad("the engine refused it");
  // pcre2_match uses the JIT code when this step succeeded and interprets the pattern otherwise.
  pcre2_jit_compile(code_->code, PCRE2_JIT_COMPLETE);
}

WordPattern::~WordPattern() = default;

// Searches text[from, to) for the first non-empty match; `to` is passed as the subject length, so
// nothing at or after it can take part. An empty match moves the start one unit on and retries,
// groups that did not take part are reported as (-1, -1), and out is left unchanged when nothing
// is found.
bool WordPattern::FindFirst(const std::u16string& text, int32_t from, int32_t to, PatternMatch& out) const {
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
  PCRE2_SIZE at = from;
  bool found = false;
  while (static_cast<int32_t>(at) <= to) {
    const int rc =
        pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), to, at, 0, data, nullptr);
    if (rc <= 0) break;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    if (ov[1] == ov[0]) {
      at = ov[0] + 1;  // Word never finds empty text
      continue;
    }
    const uint32_t groups = pcre2_get_ovector_count(data);
    out.start = static_cast<int32_t>(ov[0]);
    out.end = static_cast<int32_t>(ov[1]);
    out.groups.clear();
    for (uint32_t g = 1; g < groups; ++g) {
      if (ov[2 * g] == PCRE2_UNSET)
        out.groups.emplace_back(-1, -1);
      else
        out.groups.emplace_back(static_cast<int32_t>(ov[2 * g]), static_cast<int32_t>(ov[2 * g + 1]));
    }
    found = true;
    break;
  }
  pcre2_match_data_free(data);
  return found;
}

// Appends every non-overlapping, non-empty match in text[from, to) in order, resuming each search
// where the previous match ended; each match starts with an empty groups list.
void WordPattern::FindAll(const std::u16string& text, int32_t from, int32_t to,
                          std::vector<PatternMatch>& out) const {
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
  PCRE2_SIZE at = from;
  while (static_cast<int32_t>(at) <= to) {
    const int rc =
        pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), to, at, 0, data, nullptr);
    if (rc <= 0) break;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    const uint32_t groups = pcre2_get_ovector_count(data);
    if (ov[1] == ov[0]) {
      // Word never finds empty text; step over it.
      at = ov[0] + 1;
      continue;
    }
    PatternMatch m;
    m.start = static_cast<int32_t>(ov[0]);
    m.end = static_cast<int32_t>(ov[1]);
    for (uint32_t g = 1; g < groups; ++g) {
      if (ov[2 * g] == PCRE2_UNSET)
        m.groups.emplace_back(-1, -1);
      else
        m.groups.emplace_back(static_cast<int32_t>(ov[2 * g]), static_cast<int32_t>(ov[2 * g + 1]));
    }
    out.push_back(std::move(m));
    at = ov[1];
  }
  pcre2_match_data_free(data);
}

// Splits replacement text into pieces in order. A literal run has group -1, "^&" is group 0 for
// the whole match, and with wildcards "\1" to "\9" name a group. Adjacent literal characters share
// one piece, so "x^&y" gives "x", group 0, "y".
std::vector<ReplacementPiece> ParseReplacement(std::u16string_view text, bool wildcards) {
  std::vector<ReplacementPiece> pieces;
  auto literal = [&pieces](char16_t c) {
    if (pieces.empty() || pieces.back().group != -1) pieces.push_back({});
    pieces.back().literal += c;
  };
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u'^' && i + 1 < text.size() && text[i + 1] == u'&') {
      pieces.push_back({u"", 0});
      i += 2;
    } else if (c == u'^') {
      char16_t ch;
      if (i + 1 < text.size() && CaretChar(text, i, ch)) {
        literal(ch);
      } else {
        literal(c);
        ++i;
      }
    } else if (wildcards && c == u'\\' && i + 1 < text.size()) {
      const char16_t d = text[i + 1];
      if (d >= u'1' && d <= u'9') {
        pieces.push_back({u"", d - u'0'});
      } else {
        literal(d);
      }
      i += 2;
    } else {
      literal(c);
      ++i;
    }
  }
  return pieces;
}

}  // namespace tarnwick::sim::word

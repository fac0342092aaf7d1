/*
 * Runs the scripting dialect's regular expressions on PCRE2's 16-bit library. Compile turns a
 * pattern and case flag into a cached Compiled holding the code and one reusable match-data block.
 * Matches calls pcre2_match again and again from a moving offset and copies each result's offsets
 * into RegexMatch values before the next call reuses that block. Replace takes all matches from
 * Matches and builds its output by expanding dollar escapes. A reference returned by Compile lasts
 * only until a later Compile that adds a pattern, because a full cache is emptied.
 */
#include "platform/pcre2/Pcre2Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick::platform {

namespace {

// Callers build patterns from rules and data; a bound keeps a stream of distinct patterns from
// growing the cache without end.
constexpr size_t kMaxCached = 512;

// Lengths always go to PCRE2 separately, so the view needs no terminating NUL.
PCRE2_SPTR16 Ptr(std::u16string_view s) { return reinterpret_cast<PCRE2_SPTR16>(s.data()); }

}  // namespace

// Owns both PCRE2 objects and frees them when the cache drops the entry; `groups` is the
// capturing-group count, without the whole match.
struct Pcre2RegexEngine::Compiled {
  pcre2_code_16* code = nullptr;
  pcre2_match_data_16* data = nullptr;
  uint32_t groups = 0;
  ~Compiled() {
    pcre2_match_data_free_16(data);
    pcre2_code_free_16(code);
  }
};

size_t Pcre2RegexEngine::KeyHash::operator()(const Key& k) const {
  // Doubling and adding the flag gives the same pattern an even hash without ignoreCase and the
  // next odd hash with it, so the two never collide, even after wraparound.
  return std::hash<std::u16string>()(k.pattern) * 2 + k.ignoreCase;
}

Pcre2RegexEngine::Pcre2RegexEngine() = default;
Pcre2RegexEngine::~Pcre2RegexEngine() = default;

const Pcre2RegexEngine::Compiled& Pcre2RegexEngine::Compile(std::u16string_view pattern, bool ignoreCase) {
  Key key{std::u16string(pattern), ignoreCase};
  if (auto it = cache_.find(key); it != cache_.end()) return *it->second;

  // DOLLAR_ENDONLY: "$" is the very end, not before a final line feed. ALT_BSUX: \uhhhh and
  // \xhh as the scripting engine reads them.
  uint32_t options = PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_BSUX;
  if (ignoreCase) options |= PCRE2_CASELESS;
  int error = 0;
  PCRE2_SIZE offset = 0;
  auto compiled = std::make_unique<Compiled>();
  // `offset` receives the code-unit position in the pattern where compiling failed; it goes into
  // the error text below.
  compiled->code = pcre2_compile_16(Ptr(pattern), pattern.size(), options, &error, &offset, nullptr);
  if (!compiled->code) {
    PCRE2_UCHAR16 message[256];
    // PCRE2 writes a NUL-terminated message, cut short to fit the 256-unit buffer.
    pcre2_get_error_message_16(error, message, 256);
    std::u16string text(reinterpret_cast<const char16_t*>(message));
    throw PlatformError(kErrRegexSyntax, "Syntax error in regular expression at " + std::to_string(offset) +
                                             ": " + ToUtf8(text));
  }
  pcre2_jit_compile_16(compiled->code, PCRE2_JIT_COMPLETE);  // without JIT it still matches
  pcre2_pattern_info_16(compiled->code, PCRE2_INFO_CAPTURECOUNT, &compiled->groups);
  // Match data made from the pattern has room for the whole match and every capturing group.
  compiled->data = pcre2_match_data_create_from_pattern_16(compiled->code, nullptr);
  // When the cache holds kMaxCached entries it is emptied, not trimmed, so it never grows past
  // that bound.
  if (cache_.size() >= kMaxCached) cache_.clear();
  return *cache_.emplace(std::move(key), std::move(compiled)).first->second;
}

void Pcre2RegexEngine::Matches(std::u16string_view subject, std::u16string_view pattern, bool ignoreCase,
                               std::vector<RegexMatch>& out, size_t limit) {
  out.clear();
  const Compiled& re = Compile(pattern, ignoreCase);
  size_t at = 0;
  // Allowing `at == subject.size()` finds an empty match at the very end: "x*" on "ab" matches
  // empty at 0, 1 and 2, giving three matches before `at` reaches 3.
  while (out.size() < limit && at <= subject.size()) {
    const int rc = pcre2_match_16(re.code, Ptr(subject), subject.size(), at, 0, re.data, nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    // Other negative codes are run-time failures such as a hit match limit; they share the syntax
    // error code.
    if (rc < 0) {
      PCRE2_UCHAR16 message[256];
      pcre2_get_error_message_16(rc, message, 256);
      throw PlatformError(kErrRegexSyntax,
                          "regular expression failed: " + ToUtf8(reinterpret_cast<const char16_t*>(message)));
    }
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer_16(re.data);
    RegexMatch m;
    m.whole = {static_cast<int32_t>(ov[0]), static_cast<int32_t>(ov[1] - ov[0])};
    m.groups.resize(re.groups);
    for (uint32_t g = 1; g <= re.groups; ++g) {
      // rc is one more than the highest group that was set, so groups from rc up, like unset ones,
      // keep start -1: "(a)|(b)" on "b" gives rc 3 and group 1 unset.
      if (g < static_cast<uint32_t>(rc) && ov[2 * g] != PCRE2_UNSET) {
        m.groups[g - 1] = {static_cast<int32_t>(ov[2 * g]), static_cast<int32_t>(ov[2 * g + 1] - ov[2 * g])};
      }
    }
    // An empty match moves on by one character, as the scripting engine does.
    at = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
    out.push_back(std::move(m));
  }
}

std::u16string Pcre2RegexEngine::Replace(std::u16string_view subject, std::u16string_view pattern,
                                         std::u16string_view replacement, bool ignoreCase) {
  std::vector<RegexMatch> matches;
  // No limit is passed, so every match is replaced.
  Matches(subject, pattern, ignoreCase, matches);
  if (matches.empty()) return std::u16string(subject);
  // A group that took no part gives empty text.
  auto span = [&](const RegexSpan& s) {
    return s.start < 0 ? std::u16string_view() : subject.substr(s.start, s.length);
  };
  std::u16string out;
  out.reserve(subject.size() + replacement.size() * matches.size());
  size_t copied = 0;
  for (const auto& m : matches) {
    // Copies the text between the end of the previous match and the start of this one.
    out.append(subject.substr(copied, m.whole.start - copied));
    const size_t groups = m.groups.size();
    for (size_t i = 0; i < replacement.size(); ++i) {
      const char16_t c = replacement[i];
      // A '$' that ends the replacement, or is followed by no known escape, is copied as it
      // stands.
      if (c != u'$' || i + 1 == replacement.size()) {
        out += c;
        continue;
      }
      const char16_t n = replacement[i + 1];
      if (n == u'$') {
        out += u'$';
        ++i;
      } else if (n == u'&') {
        out.append(span(m.whole));
        ++i;
      } else if (n == u'`') {
        out.append(subject.substr(0, m.whole.start));
        ++i;
      } else if (n == u'\'') {
        out.append(subject.substr(m.whole.start + m.whole.length));
        ++i;
      } else if (n >= u'0' && n <= u'9') {
        // Two digits when they name a group, else one; a number that names no group is literal.
        size_t num = n - u'0';
        size_t used = 1;
        // With 12 groups "$12" is group 12; with 3 groups it is group 1 followed by a literal '2'.
        // "$0" names no group and stays literal.
        if (i + 2 < replacement.size() && replacement[i + 2] >= u'0' && replacement[i + 2] <= u'9') {
          const size_t two = num * 10 + (replacement[i + 2] - u'0');
          if (two >= 1 && two <= groups) num = two, used = 2;
        }
        if (num >= 1 && num <= groups) {
          out.append(span(m.groups[num - 1]));
          i += used;
        } else {
          // Only the '$' is written here; the digits are copied by the next iterations.
          out += c;
        }
      } else {
        out += c;
      }
    }
    copied = m.whole.start + m.whole.length;
  }
  out.append(subject.substr(copied));
  return out;
}

}  // namespace tarnwick::platform

#pragma once
// Word's find syntax, compiled for PCRE2. Plain searches know the special codes (^p ^l ^t ^13
// ^11 ^? ^# ^$ ^w ^^ ...); wildcard searches add ? * @ [set] [!set] {n} {n,} {n,m} ( ) < > and
// "\" escapes, and always match case, as Word does. Replacement texts know the same codes,
// "^&" (the match) and, with wildcards, "\1" to "\9".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::sim::word {

// Word's message "the Find What text contains a Pattern Match expression which is not valid".
inline constexpr int32_t kWdErrBadPattern = 5560;

struct PatternMatch {
  int32_t start = 0;
  int32_t end = 0;
  std::vector<std::pair<int32_t, int32_t>> groups;  // [start, end); -1 when unset
};

class WordPattern {
 public:
  // PlatformError(kWdErrBadPattern) for a pattern Word would refuse.
  WordPattern(std::u16string_view findText, bool wildcards, bool matchCase);
  ~WordPattern();
  WordPattern(const WordPattern&) = delete;
  WordPattern& operator=(const WordPattern&) = delete;

  // Every non-overlapping match inside [from, to) of text, in order, appended to `out`.
  void FindAll(const std::u16string& text, int32_t from, int32_t to, std::vector<PatternMatch>& out) const;
  // The first match inside [from, to), or false.
  bool FindFirst(const std::u16string& text, int32_t from, int32_t to, PatternMatch& out) const;

  // The translated pattern, for tests and messages.
  const std::u16string& Translated() const { return translated_; }

 private:
  std::u16string translated_;
  struct Code;
  std::unique_ptr<Code> code_;
};

// One piece of an expanded replacement: literal text, or a copy of part of the match.
struct ReplacementPiece {
  std::u16string literal;
  int32_t group = -1;  // 0 the whole match, 1..9 a group, -1 literal
};

// PlatformError(kWdErrBadPattern) for a "\n" naming a group the pattern lacks is not raised:
// Word leaves such a reference empty.
std::vector<ReplacementPiece> ParseReplacement(std::u16string_view replacement, bool wildcards);

}  // namespace tarnwick::sim::word

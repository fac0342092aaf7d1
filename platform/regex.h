#pragma once
// The regular-expression engine of the scripting runtime: ECMAScript-like patterns ("\s", "\d",
// classes, groups, lazy quantifiers), "." not matching a line feed, "^" and "$" anchored to the
// whole text ("$" only at its very end), global matching, "$1" group references in replacements.
// Positions count UTF-16 units.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::platform {

struct RegexSpan {
  int32_t start = -1;  // -1: the group took no part in the match
  int32_t length = 0;
};

struct RegexMatch {
  RegexSpan whole;
  std::vector<RegexSpan> groups;  // one per capturing group of the pattern
};

class RegexEngine {
 public:
  virtual ~RegexEngine() = default;

  // The non-overlapping matches from left to right, at most `limit` of them, into `out`
  // (cleared first). An invalid pattern is a PlatformError(kErrRegexSyntax).
  virtual void Matches(std::u16string_view subject, std::u16string_view pattern, bool ignoreCase,
                       std::vector<RegexMatch>& out, size_t limit = std::numeric_limits<size_t>::max()) = 0;

  // Every match replaced by `replacement`, in which $1..$99 name groups, $& the match, $` and $'
  // the text before and after it, and $$ a dollar sign.
  virtual std::u16string Replace(std::u16string_view subject, std::u16string_view pattern,
                                 std::u16string_view replacement, bool ignoreCase) = 0;
};

}  // namespace tarnwick::platform

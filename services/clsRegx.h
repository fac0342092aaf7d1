#pragma once
// The add-in's front to the regular-expression engine: every call sets its own pattern and case
// flag, so callers may share one instance freely. Matching is global; case is ignored unless the
// caller passes false.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regex.h"

namespace tarnwick {

// One tagged run in the untagged text: 0-based start and length. A single record with start -1
// means there is no tagged run.
struct TagSpan {
  int32_t start = -1;
  int32_t length = 0;
  friend bool operator==(const TagSpan&, const TagSpan&) = default;
};

class clsRegx {
 public:
  explicit clsRegx(platform::RegexEngine& engine) : engine_(engine) {}

  // One element per match: the whole match, or its groups joined when the pattern has groups.
  // No match gives one empty element.
  std::vector<std::u16string> RegxGetInfo2Arr(std::u16string_view sSrc, std::u16string_view sPatrn,
                                              bool IgCase = true);
  // The first match, or its groups from lMtIndex on, joined.
  std::u16string RegxGetInfo2Str(std::u16string_view sSrc, std::u16string_view sPatrn, bool IgCase = true,
                                 int32_t lMtIndex = 0);
  // The whole text of the first match, whatever groups the pattern has; empty when none.
  std::u16string RegxGetMatch(std::u16string_view sSrc, std::u16string_view sPatrn, bool IgCase = true);
  // For runs tagged with a three-character opening and a four-character closing tag: where each
  // match's content stands once the tag pairs before it are removed.
  std::vector<TagSpan> RegxGetTagSpans(std::u16string_view src, std::u16string_view pattern, bool igCase);
  std::u16string RegxRep(std::u16string_view sSrc, std::u16string_view sPatrn, std::u16string_view sRepRes,
                         bool IgCase = true);
  bool RegxTest(std::u16string_view sSrc, std::u16string_view sPatrn, bool IgCase = true);

 private:
  platform::RegexEngine& engine_;
  std::vector<platform::RegexMatch> matches_;  // reused, so a call allocates nothing in steady state
};

}  // namespace tarnwick

/*
 * Puts a platform regular-expression engine behind calls that each run one search and shape its
 * result: one string per match, the first match or its groups, a replaced text, a yes or no, or
 * tag spans. Every call refills the same matches_ vector and builds its result from it before
 * returning.
 */
#include "services/clsRegx.h"

#include "base/error.h"

namespace tarnwick {

namespace {

// Joins the groups from index `from` onward. A group with a negative start took no part in the
// match and adds nothing. Example: groups "ab", unmatched and "c" give "abc".
std::u16string JoinGroups(std::u16string_view src, const platform::RegexMatch& m, size_t from) {
  std::u16string out;
  for (size_t g = from; g < m.groups.size(); ++g) {
    if (m.groups[g].start >= 0) out.append(src.substr(m.groups[g].start, m.groups[g].length));
  }
  return out;
}

}  // namespace

std::vector<std::u16string> clsRegx::RegxGetInfo2Arr(std::u16string_view sSrc, std::u16string_view sPatrn,
                                                     bool IgCase) {
  engine_.Matches(sSrc, sPatrn, IgCase, matches_);
  if (matches_.empty()) return {std::u16string()};
  std::vector<std::u16string> out;
  out.reserve(matches_.size());
  // The first match decides whether groups are joined. Every match comes from the same pattern, so
  // every match has the same groups.
  const bool groups = !matches_.front().groups.empty();
  for (const auto& m : matches_) {
    out.push_back(groups ? JoinGroups(sSrc, m, 0)
                         : std::u16string(sSrc.substr(m.whole.start, m.whole.length)));
  }
  return out;
}

std::u16string clsRegx::RegxGetInfo2Str(std::u16string_view sSrc, std::u16string_view sPatrn, bool IgCase,
                                        int32_t lMtIndex) {
  engine_.Matches(sSrc, sPatrn, IgCase, matches_, 1);
  if (matches_.empty()) return {};
  const auto& m = matches_.front();
  if (m.groups.empty()) return std::u16string(sSrc.substr(m.whole.start, m.whole.length));
  // An index past the last group is no error: the loop never runs and the result is empty.
  if (lMtIndex < 0) throw PlatformError(kErrSubscript, "negative group index");
  return JoinGroups(sSrc, m, static_cast<size_t>(lMtIndex));
}

std::u16string clsRegx::RegxGetMatch(std::u16string_view sSrc, std::u16string_view sPatrn, bool IgCase) {
  engine_.Matches(sSrc, sPatrn, IgCase, matches_, 1);
  if (matches_.empty()) return {};
  return std::u16string(sSrc.substr(matches_.front().whole.start, matches_.front().whole.length));
}

std::vector<TagSpan> clsRegx::RegxGetTagSpans(std::u16string_view src, std::u16string_view pattern,
                                              bool igCase) {
  engine_.Matches(src, pattern, igCase, matches_);
  // With no match, the result is one span whose start is -1, the TagSpan default.
  if (matches_.empty()) return {TagSpan{}};
  std::vector<TagSpan> spans;
  spans.reserve(matches_.size());
  // Every earlier match removed one opening (3) and one closing (4) tag.
  constexpr int32_t kTagPair = 7;
  for (size_t k = 0; k < matches_.size(); ++k) {
    spans.push_back(
        {matches_[k].whole.start - kTagPair * static_cast<int32_t>(k), matches_[k].whole.length - kTagPair});
  }
  return spans;
}

std::u16string clsRegx::RegxRep(std::u16string_view sSrc, std::u16string_view sPatrn,
                                std::u16string_view sRepRes, bool IgCase) {
  // The engine does all the replacing here, and matches_ is left as it was.
  return engine_.Replace(sSrc, sPatrn, sRepRes, IgCase);
}

bool clsRegx::RegxTest(std::u16string_view sSrc, std::u16string_view sPatrn, bool IgCase) {
  engine_.Matches(sSrc, sPatrn, IgCase, matches_, 1);
  return !matches_.empty();
}

}  // namespace tarnwick

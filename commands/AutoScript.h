#pragma once
// The passes of the automatic subscripts and charges, worked out on a text: spaces after a plus
// sign written directly after a character, atom counts after letters and closing brackets, the
// exponents of powers of ten written after "×", and charges judged in a window of up to six
// characters. clsFunc::AutoScript applies the outcome to the selection by ranges.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct ScriptSpan {
  int32_t start = 0;  // in the text after the spaces were removed
  int32_t length = 0;
  friend bool operator==(const ScriptSpan&, const ScriptSpan&) = default;
};

struct AutoScriptPlan {
  std::vector<ScriptSpan> removedSpaces;  // in the original text, ascending
  std::vector<ScriptSpan> subscripts;
  std::vector<ScriptSpan> superscripts;
};

// `text` is the selected text; `before` the up to six characters in front of it and `after` the
// character that follows it (empty at the end of the document). Only a charge whose sign lies
// inside the selection is raised.
// With `removeSpaces` false the text is taken as it stands after the first pass.
AutoScriptPlan PlanAutoScript(std::u16string_view before, std::u16string_view text, std::u16string_view after,
                              bool removeSpaces = true);

}  // namespace tarnwick

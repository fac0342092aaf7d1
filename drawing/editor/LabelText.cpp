#include "drawing/editor/LabelText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "drawing/model/PicData.h"

namespace tarnwick::drawing {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A "\par" control word at i (not the start of "\pard" or another longer word).
bool ParAt(std::string_view s, size_t i) {
  if (s.compare(i, 4, "\\par") != 0) return false;
  return i + 4 >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i + 4]));
}

}  // namespace

std::string CleanParagraphs(std::string_view rtf) {
  std::string out;
  size_t i = 0;
  while (i < rtf.size()) {
    if (ParAt(rtf, i)) {
      size_t j = i + 4, lastEnd = j;
      int marks = 1;
      while (j < rtf.size()) {
        if (IsSpace(rtf[j])) {
          ++j;
        } else if (ParAt(rtf, j)) {
          ++marks;
          j += 4;
          lastEnd = j;
        } else {
          break;
        }
      }
      if (marks >= 2) {
        // One space after the last mark ends its control word and goes with it.
        if (lastEnd < rtf.size() && IsSpace(rtf[lastEnd])) ++lastEnd;
        i = lastEnd;
        continue;
      }
    }
    out += rtf[i++];
  }
  return out;
}

std::optional<float> ParseFontSize(std::u16string_view text) {
  const std::optional<double> v = ParseNumber(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return static_cast<float>(std::clamp(*v, 1.0, 200.0));
}

}  // namespace tarnwick::drawing

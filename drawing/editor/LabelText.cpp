/*
 * Text helpers for labels: CleanParagraphs drops runs of paragraph marks from rich text byte by
 * byte, ParseFontSize clamps a typed size, and FormulaToRTF writes formula text into a rich-text
 * box, lowers or raises chosen characters by selecting each one, then reads back the box's rich
 * text with repeated paragraph marks taken out.
 */
#include "drawing/editor/LabelText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "drawing/model/PicData.h"
#include "platform/ui/RichTextBox.h"
#include "services/clsRegx.h"

namespace tarnwick::drawing {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A "\par" control word at i (not the start of "\pard" or another longer word).
bool ParAt(std::string_view s, size_t i) {
  if (s.compare(i, 4, "\\par") != 0) return false;
  // A following letter would make a longer control word; the end of the text also ends the word.
  return i + 4 >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i + 4]));
}

}  // namespace

std::string CleanParagraphs(std::string_view rtf) {
  std::string out;
  size_t i = 0;
  while (i < rtf.size()) {
    // From each mark, further marks separated only by white space are counted. Example: "a\par
    // \par b" counts 2 and skips both marks and the one space after the last, giving "ab".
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
    // A lone mark and every other byte are copied unchanged.
    out += rtf[i++];
  }
  return out;
}

std::optional<float> ParseFontSize(std::u16string_view text) {
  const std::optional<double> v = ParseNumber(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  // Example: "250" gives 200, "0.5" gives 1.
  return static_cast<float>(std::clamp(*v, 1.0, 200.0));
}

namespace {

// Parses a trimmed, optionally signed run of decimal digits; an empty run or any other character
// is a type mismatch, and a value over INT32_MAX is an overflow.
int32_t WholePosition(std::u16string_view entry) {
  const std::u16string_view t = Trim(entry);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
  if (i == t.size()) throw PlatformError(kErrTypeMismatch, "Type mismatch");
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < u'0' || t[i] > u'9') throw PlatformError(kErrTypeMismatch, "Type mismatch");
    v = v * 10 + (t[i] - u'0');
    if (v > INT32_MAX) throw PlatformError(kErrOverflow, "Overflow");
  }
  return static_cast<int32_t>(negative ? -v : v);
}

void MarkChar(platform::ui::RichTextBox& box, int32_t start, int32_t offset, double size) {
  box.SetSelStart(start);
  box.SetSelLength(1);
  box.SetSelCharOffset(offset);
  box.SetSelFontSize(size);
}

std::u16string Widen(std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  // Each byte becomes one unit of the same value 0 to 255, so Narrow, which keeps the low byte,
  // gives the bytes back.
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

std::string Narrow(std::u16string_view text) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i]);
  return out;
}

}  // namespace

std::string FormulaToRTF(platform::ui::RichTextBox& box, clsRegx& regx, std::u16string_view sText,
                         std::u16string_view sSub, std::u16string_view sSup, float fontSize) {
  box.SetText(sText);
  platform::Font font = box.GetFont();
  font.size = fontSize;
  box.SetFont(font);
  const auto n = static_cast<int32_t>(sText.size());
  const auto is_digit = [&](int32_t i) { return sText[i] >= u'0' && sText[i] <= u'9'; };

  if (sSub == u"-1") {
    for (int32_t i = 0; i < n; ++i) {
      if (is_digit(i)) MarkChar(box, i, -10, 0.9 * fontSize);
    }
  } else if (sSub != u"0") {
    // Positions are 1-based: "2,4" marks the characters at indices 1 and 3, lowered by 10 at 0.9
    // of the size.
    for (const auto& entry : Split(sSub, u",")) MarkChar(box, WholePosition(entry) - 1, -10, 0.9 * fontSize);
  }

  if (sSup == u"-1") {
    for (int32_t i = 0; i < n; ++i) {
      if (is_digit(i)) MarkChar(box, i, 10, 0.9 * fontSize);
    }
  } else if (sSup != u"0") {
    // The explicit list is taken one place early and at 0.8 of the box's own size.
    for (const auto& entry : Split(sSup, u",")) {
      MarkChar(box, WholePosition(entry) - 2, 40, 0.8 * box.GetFont().size);
    }
  }

  // The RTF bytes are widened for RegxRep and narrowed back after its replacement.
  const std::u16string rtf = Widen(box.TextRTF());
  return Narrow(regx.RegxRep(rtf, u"\\\\par[\\s\\n\\r\\\\par]+\\\\par\\s+?", u"", true));
}

}  // namespace tarnwick::drawing

#pragma once
// The texts the exam-paper tool writes: a question-type heading with its computed total, and the
// line of relative atomic masses. Numbers are read and written in the system's own number format.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct NumberFormat {
  std::u16string decimal = u".";
  std::u16string thousands = u",";
};

// Whether the text is a number as the runtime's numeric test takes it in that format: spaces
// around, a sign, digits with thousands separators, one decimal separator, an exponent.
bool IsNumericText(std::u16string_view text, const NumberFormat& format);
// The value of a text that passed IsNumericText.
double NumericValue(std::u16string_view text, const NumberFormat& format);
// A 32-bit float as the runtime writes it: up to seven significant digits, the format's decimal
// separator, exponent form for very large or small values ("32", "4.5", "1E+10").
std::u16string SingleText(float value, const NumberFormat& format);

// score x count as 32-bit floats when both are numeric, otherwise 0.
float HeadingTotal(std::u16string_view count, std::u16string_view score, const NumberFormat& format);
// "一、单项选择题(本题共8题，每题4分，共32分)": the type, the count and score as typed, the total.
std::u16string HeadingText(std::u16string_view type, std::u16string_view count, std::u16string_view score,
                           const NumberFormat& format);
// What the window's info label shows: "分，共32分)".
std::u16string TotalLabel(std::u16string_view count, std::u16string_view score, const NumberFormat& format);

struct ElementMass {
  std::u16string symbol;
  std::u16string mass;  // as written into the document
  bool ticked = false;
};
// The 24 elements of the window, in its order, ticked as the window opens.
const std::vector<ElementMass>& PaperElements();
// "可能用到的相对原子质量 H:1 C:12 " for the ticked ones, in order, a space after each.
std::u16string MassesText(const std::vector<ElementMass>& elements);

}  // namespace tarnwick

#pragma once
// Numbers as the forms runtime treats them: halves round to the even neighbour wherever a value
// becomes whole, integer division truncates toward zero, and text converts leniently.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

// The nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// RoundHalfEven into 32 bits; PlatformError(kErrOverflow) outside the range or for NaN.
int32_t ToInt32(double value);

// VB's "\": both operands rounded half to even first, then divided, truncating toward zero.
// PlatformError(kErrDivisionByZero) for a zero divisor.
int64_t IntDiv(double dividend, double divisor);

// VB's Val: skips spaces, tabs and line feeds anywhere, reads an optional sign, digits, one ".",
// an exponent (E or D), or a &H / &O prefixed integer, and stops at the first character that
// does not fit. A text without a number gives 0; it never fails.
double Val(std::u16string_view text);

// The shortest text that reads back as the same double, with "." always and no leading zero
// dropped: "0.1", "-3", "1E+20", "1.5E-07". Exponent form below 1E-5 and from 1E+15 on, as the
// runtime shows numbers.
std::u16string NumberText(double value);

}  // namespace tarnwick

#pragma once
// The element ids of Config.XML the add-in reads and writes (each element is found by its ID).
#include <string_view>

namespace tarnwick::config {

inline constexpr std::u16string_view kRoot = u"1";              // "Root"
inline constexpr std::u16string_view kChemInputRules = u"101";  // the F2 rules, as `Item` elements
inline constexpr std::u16string_view kQuestionDb = u"1005";     // its Address: the question database
inline constexpr std::u16string_view kEquationDb = u"1006";     // its Address: the equation library

}  // namespace tarnwick::config

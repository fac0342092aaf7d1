#pragma once
// Text rules of the label editor that need no window: the paragraph clean-up and the size lists.
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::drawing {

// Removes every run of two or more paragraph marks (with the white space between them) from a
// rich text; nothing else is touched.
std::string CleanParagraphs(std::string_view rtf);

// A size typed or picked in a size list, kept within 1 to 200 points; text that is no number
// gives nothing.
std::optional<float> ParseFontSize(std::u16string_view text);

}  // namespace tarnwick::drawing

#pragma once
// Text rules of the label editor: the paragraph clean-up, the size lists, and formula text made
// into a label's rich text through the editor's rich-text box.
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {
class clsRegx;
namespace platform::ui {
class RichTextBox;
}
}  // namespace tarnwick

namespace tarnwick::drawing {

// Removes every run of two or more paragraph marks (with the white space between them) from a
// rich text; nothing else is touched.
std::string CleanParagraphs(std::string_view rtf);

// A size typed or picked in a size list, kept within 1 to 200 points; text that is no number
// gives nothing.
std::optional<float> ParseFontSize(std::u16string_view text);

// The rich text of a label: the box is used as work box. sSub/sSup: "-1" every digit, "0" none,
// or a comma list of 1-based positions.
std::string FormulaToRTF(platform::ui::RichTextBox& box, clsRegx& regx, std::u16string_view sText,
                         std::u16string_view sSub, std::u16string_view sSup, float fontSize);

}  // namespace tarnwick::drawing

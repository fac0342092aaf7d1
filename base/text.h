#pragma once
// Text is UTF-16 (std::u16string) everywhere inside; positions and lengths count UTF-16 units,
// as Word and the forms engine do. UTF-8 appears only at the edges (files of our own, logs).
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Invalid input never throws: a bad UTF-8 sequence or a lone surrogate becomes U+FFFD.
std::u16string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);

// Case folding as Windows compares names and VB compares text with vbTextCompare: ASCII,
// Latin-1, Greek, Cyrillic and full-width Latin letters; everything else is left alone.
char16_t LowerChar(char16_t c);
char16_t UpperChar(char16_t c);
std::u16string LCase(std::u16string_view text);
std::u16string UCase(std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);

// VB's Trim: spaces only, both ends.
std::u16string_view Trim(std::u16string_view text);

// VB's Split: an empty text gives one empty element; an empty separator gives the whole text.
std::vector<std::u16string> Split(std::u16string_view text, std::u16string_view separator);

bool StartsWith(std::u16string_view text, std::u16string_view prefix);
bool EndsWith(std::u16string_view text, std::u16string_view suffix);

}  // namespace tarnwick

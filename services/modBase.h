#pragma once
// Base64 of a text's bytes in the ANSI code page, as picture markers store drawings.
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace tarnwick {

// Standard alphabet, "=" padding, no line breaks.
std::u16string Base64Encode(const platform::CodePage& cp, std::u16string_view text);
// Reads up to the first "="; a symbol outside the alphabet counts as 63. Never fails.
std::u16string Base64Decode(const platform::CodePage& cp, std::u16string_view text);

}  // namespace tarnwick

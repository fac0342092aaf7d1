#pragma once
// Text files a teacher may open and save with any editor (Notepad saves "Unicode" as UTF-16 with
// a mark, "UTF-8" with or without one): read in the encoding they are in, and written back in the
// same, so that a save changes only what it adds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace tarnwick {

enum class TextEncoding {
  kCodePage,  // the code page the reader names, without a mark
  kUtf8,      // valid UTF-8 without a mark
  kUtf8Mark,
  kUtf16Le,  // with its mark
  kUtf16Be,
  kUtf16LeNoMark,  // without one, as some programs write it
  kUtf16BeNoMark,
};

struct DecodedText {
  std::u16string text;  // without the mark
  TextEncoding encoding = TextEncoding::kCodePage;
  // The text written back in its encoding gives the very bytes read. False when a byte could not
  // be read (an invalid sequence, a UTF-16 file's odd last byte): writing the text back would
  // change what the file held there.
  bool whole = true;
};

// A UTF-8 or UTF-16 byte-order mark decides; then a file whose zero bytes stand on one side of at
// least one character in eight is UTF-16 without a mark (little-endian when they stand at odd
// places, as an ASCII character's high byte does); then bytes that are UTF-8 by platform::SavedAsUtf8;
// anything else is read in `codePage`. A byte that cannot be read reads as a replacement and leaves `whole`
// false.
DecodedText DecodeTextFile(const platform::CodePage& cp, std::string_view bytes, int32_t codePage);

// The text in that encoding, with its mark where it has one. In `codePage` a character it cannot
// hold becomes "?": check with UnmappableIn first.
std::string EncodeTextFile(const platform::CodePage& cp, std::u16string_view text, TextEncoding encoding,
                           int32_t codePage);

// The first character that the encoding cannot hold; nullopt for UTF-8 and UTF-16, which hold all.
std::optional<std::u16string> UnmappableIn(const platform::CodePage& cp, std::u16string_view text,
                                           TextEncoding encoding, int32_t codePage);

}  // namespace tarnwick

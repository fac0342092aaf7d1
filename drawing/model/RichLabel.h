#pragma once
// A label's rich text as plain data: its characters in spans of one size, vertical offset and
// font, read from the RTF that a label is stored as. The model reads it here itself, so a label
// needs no rich-text control to be measured, copied or loaded; the editor's controls write the
// RTF (they keep the stored form byte for byte) and read it back for in-place editing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::platform {
class CodePage;
}

namespace tarnwick::drawing {

struct RichSpan {
  std::u16string text;
  float size = 10.5f;   // points
  int32_t offset = 0;   // vertical offset in twips: > 0 raised, < 0 lowered
  std::u16string font;  // the family the rich text names; labels draw in the drawing font
  bool operator==(const RichSpan&) const = default;
};

struct RichLabel {
  // Consecutive spans covering the text, neighbours differing in format. A text without
  // characters has one empty span carrying the format at its end.
  std::vector<RichSpan> spans;

  std::u16string Text() const;
  bool operator==(const RichLabel&) const = default;
};

// The rich text as a rich-text box shows it: a paragraph mark is CR LF (the last one, which
// ends every RTF document, is the box's own and not part of the text), a manual break char 11,
// a tab char 9; \up, \dn, \super and \sub raise and lower (a script without an offset by a third
// of its size); \'hh bytes are in the font's character set or the document's code page, \uN
// with \ucN; tables, pictures and starred destinations are skipped. The syntax, fonts and code
// pages follow the rich-text reader's rules (platform/richtext/RtfScanner.h). Text that is not
// RTF is plain text in the code page. Damaged RTF reads as far as it goes; nothing throws.
RichLabel ReadLabelRtf(std::string_view rtf, const platform::CodePage* cp);

}  // namespace tarnwick::drawing

#pragma once
// A template's AutoText entry put into the document, as the arrow tool, the sealing line and the
// gallery's drop put theirs.
#include <string_view>

#include "platform/word/Word.h"

namespace tarnwick {

// Inserts the entry `entry` of the loaded template `templ` in place of `where`, as rich text, and
// returns the floating shapes it brought (null when Word gives none). Word anchors every floating
// shape to a paragraph, so an entry made of one carries its anchor's paragraph mark: the empty
// paragraph that brings is removed again, when the inserted range shows it brought one. Fails as
// Word's Insert does.
platform::word::ShapeRangePtr InsertAutoTextEntry(platform::word::Application& word,
                                                  std::u16string_view templ, std::u16string_view entry,
                                                  const platform::word::Range& where);

}  // namespace tarnwick

#pragma once
// A template's AutoText entry put into the document, as the arrow tool, the sealing line and the
// gallery's drop put theirs.
#include <string_view>

#include "platform/ui/Dialogs.h"
#include "platform/word/Word.h"

namespace tarnwick {

// Inserts the entry `entry` of the loaded template `templ` in place of `where` (in whichever story
// it lies), as rich text, and returns the floating shapes it brought (null when Word gives none).
// Word anchors every floating shape to a paragraph, so an entry made of one carries its anchor's
// paragraph mark: the empty paragraph that brings is removed again, in the inserted range's own
// story, when the inserted range shows it brought one. Should Word take the shapes with that mark,
// the deletion is undone and the blank line stays; should they be gone even then, or a custom undo
// record be open (whose undo could take more than the mark), `boxes` says so with the entry's
// name. Fails as Word's Insert does.
platform::word::ShapeRangePtr InsertAutoTextEntry(platform::word::Application& word,
                                                  platform::ui::Dialogs& boxes, std::u16string_view templ,
                                                  std::u16string_view entry,
                                                  const platform::word::Range& where);

}  // namespace tarnwick

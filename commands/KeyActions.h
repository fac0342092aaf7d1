#pragma once
// What the hotkeys do beyond running a command: characters inserted after the selection, the
// instant search window's results, the fill-in blank mark with its reminder and play mode. A key
// without an action of its own activates its command's action.
#include <cstdint>
#include <string_view>

#include "commands/CommandDescriptor.h"

namespace tarnwick {

// Inserts `text` after the selection (which then extends over it) and records it as inserted.
void InsertAfterSelection(KeyPress& key, std::u16string_view text);
// With the search window open, takes its result `index` (0 to 9); otherwise inserts the circled
// digit of index + 1, and for the tenth nothing.
void CircledDigitOrResult(KeyPress& key, int16_t index);
// Replaces the selected text by `text`; the user's text is lost, as typing over it would lose it.
void ReplaceSelection(KeyPress& key, std::u16string_view text);
// Marks selected text as a fill-in blank; at the bare caret asks for a selection first.
void MarkBlankOrAsk(KeyPress& key);
void ShowPlayMode(KeyPress& key);

}  // namespace tarnwick

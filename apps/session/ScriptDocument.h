#pragma once
// The verbs of a session script that act on Word's document or check it, shared by the hosts that
// run scripts (tarnwick-sim here, tarnwick-winhost on Windows), which both drive the simulated
// Word:
//   select START END | select-text "TEXT" [N] | select-paragraph N
//   dump | expect "DUMP" | expect-view print|web normal|full [ZOOM]
//   dblclick-picture N | draw-shape LEFT TOP WIDTH HEIGHT | close-documents
//   expect-alt N "TEXT" | expect-picture N WIDTH HEIGHT | expect-arrow N X1 Y1 X2 Y2
//   caret-in STORY [POS] | dump-story STORY | expect-story STORY "DUMP" (STORY: main, header,
//     footer, first-page-header, first-page-footer)
//   mark-takes-shapes on|off
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim {

// Runs a document verb: true when it ran or its check held, false when a check failed (said on
// `err`); nullopt for another verb; a ScriptError for a malformed line. `wordOrigin` is the
// screen point of the top-left corner of Word's document window, where expect-arrow measures from.
std::optional<bool> RunDocumentVerb(word::SimWordApp& word, platform::ui::PixelPoint wordOrigin,
                                    const std::vector<std::u16string>& tokens, std::ostream& out,
                                    std::ostream& err);

// Label names drawn at random ("Text 12345") become T1, T2... in order of appearance; line breaks
// become "\n".
std::u16string NormalisedDrawing(std::u16string_view text);

}  // namespace tarnwick::sim

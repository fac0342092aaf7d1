#pragma once
// The checks of a drawing canvas in a session script, shared by the hosts that run scripts; each
// host hands over the canvas's picture data string its own way:
//   expect-drawing WINDOW "DATA"          the picture data string, label names as T1, T2 ...
//   expect-drawing-text WINDOW "DATA"     the same, each label's rich text as its plain text
//   expect-labels WINDOW "LABELS"         the labels in order, joined by spaces
//   expect-label-sizes WINDOW "SIZES"     each label's size in points
//   expect-figure-labels WINDOW "A|B..."  the labels' plain texts joined by "|"
// In label texts a lowered character follows "_", a raised one "^".
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/richtext/RichText.h"

namespace tarnwick::sim {

// The picture data string of the canvas on the open window of that name; a ScriptError when there
// is none.
using DrawingOf = std::function<std::u16string(std::u16string_view window)>;

// True when the check held, false when it failed (said on `err`), nullopt for another verb.
std::optional<bool> RunDrawingCheck(const std::vector<std::u16string>& tokens, const DrawingOf& drawingOf,
                                    const platform::CodePage& codePage, std::ostream& err);

// A label's text without its line breaks; with `marks`, a lowered character after "_" and a raised
// one after "^".
std::u16string LabelMarkup(const RichText& rt, bool marks);

}  // namespace tarnwick::sim

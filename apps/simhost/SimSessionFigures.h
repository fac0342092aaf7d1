#pragma once
// The session's check of the labels a canvas holds: expect-figure-labels FORM "text|text|...", the
// labels' plain text in drawing order, so scripts of chemistry figures need not spell out the
// labels' rich text.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/richtext/RichText.h"
#include "platform/sim/SimMachine.h"

namespace tarnwick::sim {

// The drawing string of the canvas on open window `formName`; a script error when there is none.
std::u16string CanvasDrawing(SimMachine& m, std::u16string_view formName);

// A label's text without its line breaks; with `marks`, a lowered character after "_" and a raised
// one after "^".
std::u16string LabelMarkup(const RichText& rt, bool marks);

std::optional<bool> RunFigureVerb(SimMachine& m, const std::vector<std::u16string>& t, std::ostream& err);

}  // namespace tarnwick::sim

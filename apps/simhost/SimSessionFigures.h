#pragma once
// The session's check of the labels a canvas holds: expect-figure-labels FORM "text|text|...", the
// labels' plain text in drawing order, so scripts of chemistry figures need not spell out the
// labels' rich text.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/SimMachine.h"

namespace tarnwick::sim {

std::optional<bool> RunFigureVerb(SimMachine& m, const std::vector<std::u16string>& t, std::ostream& err);

}  // namespace tarnwick::sim

#pragma once
// Memory running out under the equation windows: a message, never the end of Word.
#include <functional>

#include "core/AddinContext.h"

namespace tarnwick {

// Runs a step of the equation windows. Memory running out (a large library in a 32-bit Word) ends
// the step, runs `undo`, and is said; it never ends Word. False when it ran out.
bool RunSayingOutOfMemory(AddinContext& ctx, const std::function<void()>& step,
                          const std::function<void()>& undo = {});

}  // namespace tarnwick

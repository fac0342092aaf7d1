#pragma once
// The asks of the window query (WindowQuery::ask) that read a control or act on it as a user would.
#include "platform/canvas/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/win32/ui/WindowQuery.h"

namespace tarnwick::win32 {

// Answers query.ask about `window` of `form`: reads into the sender's buffer, or acts; sets
// query.accepts when the window is of the kind the ask needs, and query.done when it was answered.
// The canvas measures captions for the layout check (none: that ask is not answered).
void AnswerWindowAsk(platform::ui::Form& form, platform::ui::Window& window, WindowQuery& query,
                     const platform::Canvas* canvas);

}  // namespace tarnwick::win32

#pragma once
// The asks of the window query (WindowQuery::ask) that read a control or act on it as a user would.
#include "platform/ui/Form.h"
#include "platform/win32/ui/WindowQuery.h"

namespace tarnwick::win32 {

// Answers query.ask about `window` of `form`: reads into the sender's buffer, or acts; sets
// query.accepts when the window is of the kind the ask needs, and query.done when it was answered.
void AnswerWindowAsk(platform::ui::Form& form, platform::ui::Window& window, WindowQuery& query);

}  // namespace tarnwick::win32

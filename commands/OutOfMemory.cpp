#include "commands/OutOfMemory.h"

#include <new>

#include "base/error.h"
#include "platform/ui/WindowSystem.h"
#include "services/EquationStore.h"
#include "services/modDialog.h"

namespace tarnwick {

namespace ui = platform::ui;

bool RunSayingOutOfMemory(AddinContext& ctx, const std::function<void()>& step,
                          const std::function<void()>& undo) {
  try {
    step();
    return true;
  } catch (const std::bad_alloc&) {
  }
  // What the step had taken is given back by now; the message and the undoing need little.
  try {
    if (undo) undo();
    ctx.ui().dialogs().MsgBox(EquationStore::kMsgOutOfMemory, ui::kMbInformation | ui::kMbOkOnly, kMsgTitle);
  } catch (const std::bad_alloc&) {
  } catch (const PlatformError&) {
  }
  return false;
}

}  // namespace tarnwick

/*
 * Subclasses a form's window so that a private message posted to it runs a handler with the
 * message's code once the current event is over. Install must come first; Post only queues the
 * message.
 */
#include "commands/PostedAction.h"

#include <memory>

namespace tarnwick {

namespace ui = platform::ui;

bool PostedAction::Install(ui::WindowManager& windows, ui::Form& form,
                           std::function<void(uintptr_t)> handler) {
  // The previous procedure is held in a shared holder because the lambda is created before
  // SetWindowProc returns the value it must chain to.
  auto previous = std::make_shared<int32_t>(0);
  *previous = windows.SetWindowProc(
      form.hWnd(), [&windows, previous, handler = std::move(handler)](ui::WindowHandle hwnd, uint32_t message,
                                                                      uintptr_t wParam, intptr_t lParam) {
        if (message == kMessage) {
          handler(wParam);
          return intptr_t{0};
        }
        return windows.CallWindowProc(*previous, hwnd, message, wParam, lParam);
      });
  // A zero previous procedure means the subclassing failed.
  return *previous != 0;
}

bool PostedAction::Post(ui::WindowManager& windows, ui::Form& form, uintptr_t code) {
  return form.IsLoaded() && windows.PostMessage(form.hWnd(), kMessage, code, 0);
}

}  // namespace tarnwick

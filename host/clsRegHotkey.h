#pragma once
// System-wide hotkeys registered on Word's main window, whose window procedure this object
// replaces so that it sees the hotkey messages first.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/Hotkeys.h"
#include "platform/ui/WindowManager.h"

namespace tarnwick {

class clsRegHotkey {
 public:
  clsRegHotkey(platform::ui::WindowManager& windows, platform::ui::Hotkeys& hotkeys)
      : windows_(windows), hotkeys_(hotkeys) {}
  // A procedure left in place would call into a released object, so it is taken out here too.
  ~clsRegHotkey();
  clsRegHotkey(const clsRegHotkey&) = delete;
  clsRegHotkey& operator=(const clsRegHotkey&) = delete;

  // A message of the application's own range that the add-in posts to Word's window, to act once
  // Word's current call is over; it never reaches Word.
  static constexpr uint32_t kPostedMessage = 0x8000 + 0x5F;

  // Raised with the hotkey's id for every press; runs to its end before Word sees the message.
  std::function<void(int32_t KeyID)> HotkeyPress;
  // Raised with the code of each kPostedMessage.
  std::function<void(uintptr_t code)> Posted;

  // Subclasses the window; returns the procedure it replaced, 0 when subclassing failed.
  int32_t SetMsgHook(platform::ui::WindowHandle chwnd);
  // Unregisters every listed id, then restores the window's procedure. The list is kept.
  void SetMsgUnHook();
  // Registers the key on the window; the id is listed whether or not that succeeded.
  void AddKey(int32_t KeyID, int32_t lKeyCtrl, int32_t lKeyComm);

  platform::ui::WindowHandle hWnd() const { return hwnd_; }
  const std::vector<int32_t>& KeyIds() const { return ids_; }

 private:
  intptr_t WindowProc(platform::ui::WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);

  platform::ui::WindowManager& windows_;
  platform::ui::Hotkeys& hotkeys_;
  platform::ui::WindowHandle hwnd_ = 0;
  int32_t prevProc_ = 0;
  std::vector<int32_t> ids_;
};

}  // namespace tarnwick

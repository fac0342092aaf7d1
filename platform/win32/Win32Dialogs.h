#pragma once
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace tarnwick::win32 {

// The system's message box, and an input box as a system dialog with a modal loop of its own:
// the prompt, 确定 and 取消 beside it, the text box under them.
class Win32Dialogs final : public platform::ui::Dialogs {
 public:
  int32_t MsgBox(std::u16string_view prompt, int32_t style, std::u16string_view title) override;
  std::optional<std::u16string> InputBox(std::u16string_view prompt, std::u16string_view title,
                                         std::u16string_view defaultText) override;
};

// The thread's message queue.
class Win32Clock final : public platform::ui::Clock {
 public:
  void DoEvents() override;
  void Sleep(int32_t ms) override;
};

}  // namespace tarnwick::win32

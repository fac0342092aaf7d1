#pragma once
// The forms engine's modal boxes: MsgBox and InputBox.
#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick::platform::ui {

// MsgBox button sets, icons, default buttons and answers.
enum MsgBoxStyle : int32_t {
  kMbOkOnly = 0,
  kMbOkCancel = 1,
  kMbAbortRetryIgnore = 2,
  kMbYesNoCancel = 3,
  kMbYesNo = 4,
  kMbRetryCancel = 5,
  kMbCritical = 16,
  kMbQuestion = 32,
  kMbExclamation = 48,
  kMbInformation = 64,
  kMbDefaultButton2 = 256,
  kMbDefaultButton3 = 512
};
enum MsgBoxResult : int32_t {
  kMbOk = 1,
  kMbCancel = 2,
  kMbAbort = 3,
  kMbRetry = 4,
  kMbIgnore = 5,
  kMbYes = 6,
  kMbNo = 7
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual int32_t MsgBox(std::u16string_view prompt, int32_t style, std::u16string_view title) = 0;
  // The text entered, or nullopt when the user cancelled (the runtime gives "" then).
  virtual std::optional<std::u16string> InputBox(std::u16string_view prompt, std::u16string_view title,
                                                 std::u16string_view defaultText = {}) = 0;
};

}  // namespace tarnwick::platform::ui

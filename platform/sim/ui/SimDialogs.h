#pragma once
// The modal boxes of the simulated desktop, answered from scripts: message boxes, input boxes,
// pop-up menus and tree-view label edits. Every box shown is recorded.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/NativeWindows.h"
#include "platform/ui/Dialogs.h"

namespace tarnwick::sim {

struct MsgBoxRecord {
  std::u16string prompt;
  std::u16string title;
  int32_t style = 0;
  int32_t answer = 0;
  int32_t Buttons() const { return style & 0xF; }
  int32_t Icon() const { return style & 0xF0; }
};
struct InputBoxRecord {
  std::u16string prompt;
  std::u16string title;
  std::u16string defaultText;
  std::optional<std::u16string> answer;
};
struct PopupRecord {
  std::u16string menu;
  std::vector<std::u16string> items;  // captions of the visible items
  platform::ui::PixelPoint screen;
  std::u16string picked;  // the item's name, empty when dismissed
};

class SimDialogs final : public platform::ui::Dialogs {
 public:
  int32_t MsgBox(std::u16string_view prompt, int32_t style, std::u16string_view title) override;
  std::optional<std::u16string> InputBox(std::u16string_view prompt, std::u16string_view title,
                                         std::u16string_view defaultText = {}) override;

  // A pop-up menu of these (visible) items: the index of the scripted choice, -1 for none.
  int32_t PopupMenu(std::u16string_view menuName, const std::vector<forms::PopupItem>& items,
                    platform::ui::PixelPoint screen);
  // The scripted end of a label edit; nullopt when none is queued (the edit stays open).
  std::optional<std::optional<std::u16string>> NextLabelEdit();

  // Scripted answers, used in order; an empty queue answers as Enter would (the default button,
  // the default text, and no item for a menu).
  void QueueMsgBoxAnswer(int32_t answer) { msgAnswers_.push_back(answer); }
  void QueueInputBoxAnswer(std::optional<std::u16string> answer) {
    inputAnswers_.push_back(std::move(answer));
  }
  void QueuePopupChoice(std::u16string itemName) { popupChoices_.push_back(std::move(itemName)); }
  // A tree view's label edit ends with this text (nullopt: the user pressed Esc).
  void QueueLabelEdit(std::optional<std::u16string> text) { labelEdits_.push_back(std::move(text)); }
  // Called whenever a box or menu is answered: the user's answer is input of its own.
  void SetOnAnswered(std::function<void()> f) { onAnswered_ = std::move(f); }
  const std::vector<MsgBoxRecord>& MsgBoxes() const { return msgBoxes_; }
  const std::vector<InputBoxRecord>& InputBoxes() const { return inputBoxes_; }
  const std::vector<PopupRecord>& Popups() const { return popups_; }

 private:
  void Answered() {
    if (onAnswered_) onAnswered_();
  }

  std::function<void()> onAnswered_;
  std::deque<int32_t> msgAnswers_;
  std::deque<std::optional<std::u16string>> inputAnswers_;
  std::deque<std::u16string> popupChoices_;
  std::deque<std::optional<std::u16string>> labelEdits_;
  std::vector<MsgBoxRecord> msgBoxes_;
  std::vector<InputBoxRecord> inputBoxes_;
  std::vector<PopupRecord> popups_;
};

}  // namespace tarnwick::sim

#pragma once
// What the script queued for the dialogs that come next, and the boxes shown: answered on a
// timer of the host's thread (a modal loop runs it too): message boxes with buttons, input boxes
// with text, file dialogs with a file, pop-up menus with an item by name, in-place label edits
// with the text typed.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/WinApi.h"

namespace tarnwick::winhost {

class DialogAnswers {
 public:
  void QueueButton(int button) { buttons_.push_back(button); }
  void QueueInput(const std::u16string& text) { inputs_.push_back(text); }
  // None cancels the dialog.
  void QueueFile(std::optional<std::wstring> path) { files_.push_back(std::move(path)); }
  void QueueMenuItem(std::wstring item) { menuItems_.push_back(std::move(item)); }
  void QueueLabelEdit(std::wstring text) { labelEdits_.push_back(std::move(text)); }

  // Answers what shows now: a pop-up menu, a label edit, a file dialog, an input box or a message
  // box, each once.
  void AnswerShown();

  // The prompts of the message boxes shown, in order.
  const std::vector<std::u16string>& BoxesShown() const { return boxes_; }
  // A box said a window this build cannot show yet was asked for.
  bool RefusedWindow() const { return refusedWindow_; }
  // A message box or menu was answered since the pointer's last click: the next click at the same
  // place is no double-click, as the answer was a click or key of its own.
  bool AnsweredSinceClick() const { return answeredSinceClick_; }
  void ClearAnsweredSinceClick() { answeredSinceClick_ = false; }
  // The screen point the last pop-up menu shown was asked to open at; none before the first.
  std::optional<POINT> LastMenuAt() const { return lastMenuAt_; }

 private:
  void AnswerMenu(HWND window);
  void AnswerLabelEdit();

  std::deque<int> buttons_;
  std::deque<std::u16string> inputs_;
  std::deque<std::optional<std::wstring>> files_;
  std::deque<std::wstring> menuItems_;
  std::deque<std::wstring> labelEdits_;
  std::vector<std::u16string> boxes_;
  bool refusedWindow_ = false;
  bool answeredSinceClick_ = false;
  HMENU menuAnswered_ = nullptr;  // the menu showing now was answered: the click is on its way
  HWND boxAnswered_ = nullptr;    // the dialog answered last, which may still show a moment
  std::optional<POINT> lastMenuAt_;
};

}  // namespace tarnwick::winhost

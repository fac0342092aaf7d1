/*
 * Answers the desktop's modal boxes without showing them. Each call takes the next scripted answer
 * from its queue, or falls back to what Enter would give. It then appends a record of the box with
 * that answer and fires the on-answered callback. Tests queue answers beforehand and read the
 * records afterwards.
 */
#include "platform/sim/ui/SimDialogs.h"

#include <algorithm>

#include "base/text.h"

namespace tarnwick::sim {

using namespace platform::ui;

int32_t SimDialogs::MsgBox(std::u16string_view prompt, int32_t style, std::u16string_view title) {
  int32_t answer;
  if (!msgAnswers_.empty()) {
    answer = msgAnswers_.front();
    msgAnswers_.pop_front();
  } else {
    static const int32_t kButtons[6][3] = {{kMbOk, 0, 0},
                                           {kMbOk, kMbCancel, 0},
                                           {kMbAbort, kMbRetry, kMbIgnore},
                                           {kMbYes, kMbNo, kMbCancel},
                                           {kMbYes, kMbNo, 0},
                                           {kMbRetry, kMbCancel, 0}};
    // Style values whose low four bits exceed 5 use the last row of the table.
    int32_t set = std::clamp(style & 0xF, 0, 5);
    // The third default button is tested before the second. Where the chosen column holds 0, the
    // first button answers: set 4 (Yes, No) asked for its third default gives kMbYes.
    int32_t def = (style & kMbDefaultButton3) ? 2 : (style & kMbDefaultButton2) ? 1 : 0;
    answer = kButtons[set][def] != 0 ? kButtons[set][def] : kButtons[set][0];
  }
  // The record keeps the answer actually returned, whether scripted or defaulted.
  msgBoxes_.push_back({std::u16string(prompt), std::u16string(title), style, answer});
  Answered();
  return answer;
}

std::optional<std::u16string> SimDialogs::InputBox(std::u16string_view prompt, std::u16string_view title,
                                                   std::u16string_view defaultText) {
  // Without a queued answer the box returns the default text rather than nullopt.
  std::optional<std::u16string> answer{std::u16string(defaultText)};
  if (!inputAnswers_.empty()) {
    answer = inputAnswers_.front();
    inputAnswers_.pop_front();
  }
  inputBoxes_.push_back({std::u16string(prompt), std::u16string(title), std::u16string(defaultText), answer});
  Answered();
  return answer;
}

int32_t SimDialogs::PopupMenu(std::u16string_view menuName, const std::vector<forms::PopupItem>& items,
                              PixelPoint screen) {
  PopupRecord record;
  record.menu = menuName;
  record.screen = screen;
  for (const auto& item : items) record.items.push_back(item.caption);
  int32_t picked = -1;
  if (!popupChoices_.empty()) {
    std::u16string choice = popupChoices_.front();
    popupChoices_.pop_front();
    // Matches item names, ignoring case, among enabled items only. There is no break, so with
    // duplicate names the last one wins. The queued choice is used up even when nothing matches,
    // and the menu then returns -1.
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].enabled && EqualsNoCase(items[i].name, choice)) picked = static_cast<int32_t>(i);
  }
  if (picked >= 0) record.picked = items[static_cast<size_t>(picked)].name;
  popups_.push_back(std::move(record));
  Answered();
  return picked;
}

// The outer nullopt means nothing was queued; otherwise the queued value comes back, and it may
// itself be nullopt.
std::optional<std::optional<std::u16string>> SimDialogs::NextLabelEdit() {
  if (labelEdits_.empty()) return std::nullopt;
  auto c = labelEdits_.front();
  labelEdits_.pop_front();
  return c;
}

}  // namespace tarnwick::sim

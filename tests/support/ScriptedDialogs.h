#pragma once
// Message boxes answered in order, as a user answers them (OK once the answers run out), each
// prompt kept; `during` runs while the next box is up, as a user acting on the window behind it.
// Input boxes are cancelled.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace tarnwick::testing {

struct ScriptedDialogs final : platform::ui::Dialogs {
  std::vector<std::u16string> shown;
  std::deque<int32_t> answers;
  std::function<void()> during;
  std::u16string title;  // every box's title, when set

  int32_t MsgBox(std::u16string_view prompt, int32_t, std::u16string_view boxTitle) override {
    if (!title.empty()) {
      EXPECT_EQ(boxTitle, title);
    }
    shown.emplace_back(prompt);
    if (auto act = std::exchange(during, nullptr)) act();
    if (answers.empty()) return platform::ui::kMbOk;
    const int32_t a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::u16string> InputBox(std::u16string_view, std::u16string_view,
                                         std::u16string_view) override {
    return std::nullopt;
  }
};

}  // namespace tarnwick::testing

#pragma once
// The instant equation search: a small borderless window under the caret. The text typed in the
// document at the caret after the window opened is its keyword run; after every caret move the
// window shows up to ten equations of the library whose keywords hold every keyword. A double-
// click on a result, or Alt with a number-pad digit, puts that equation in place of the typed
// keywords. When the caret leaves the run (a click elsewhere, arrow keys past its ends, an edit
// away from it) the window closes: a pick never takes text the teacher had written before.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/OutOfMemory.h"
#include "commands/ToolWindow.h"
#include "controls/ucXPBtn.h"
#include "core/AddinContext.h"
#include "platform/ui/Form.h"
#include "services/EquationStore.h"

namespace tarnwick {

class frmSearch : public std::enable_shared_from_this<frmSearch> {
 public:
  static constexpr std::u16string_view kFormName = u"frmSearch";
  static constexpr std::u16string_view kPrefix = u"即时搜：";
  static constexpr int32_t kTimerInterval = 30;
  static constexpr int16_t kResultBoxes = 10;
  // The window's size in twips.

  frmSearch(AddinContext& ctx, std::shared_ptr<EquationStore> store);
  frmSearch(const frmSearch&) = delete;
  frmSearch& operator=(const frmSearch&) = delete;

  // The command SearchEqNow: opens the window under the caret, or closes it when it is open.
  static void SearchEqNow(AddinContext& ctx);
  // Unloads the window when it is loaded.
  static void Unload(AddinContext& ctx);
  static bool IsLoaded(AddinContext& ctx);

  void RichTextBox1_DblClick(int16_t index);
  // Removes the line breaks at the end of result box `index`.
  void RichTextBox1_MouseUP(int16_t index, int16_t button, int16_t shift, float x, float y);
  // Puts result `index` in place of the typed keywords and closes the window.
  void ZORVAKBBEQ(int16_t index);
  void Timer1_Timer();
  // Follows Word since the last look: false when the caret has left the typed run (for a pick,
  // also while text is selected).
  bool FollowRun(bool forPick = false);

  int32_t StartPosition() const { return startPos_; }
  // The keyword run the results belong to (the caption without its prefix).
  const std::u16string& KeywordRun() const { return keywordRun_; }
  // The library rows on show, box by box.
  const std::vector<int64_t>& ResultRows() const { return resultRows_; }

 private:
  enum Action : uintptr_t { kClose = 1, kOpenEntry = 2 };

  static void OpenOrClose(AddinContext& ctx);
  // A step of the open window; memory running out closes it.
  void Guarded(const std::function<void()>& step);
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  void PlaceControls(const forms::FormDescription& layout);
  void PaintBackground();
  void SetCaption(std::u16string_view caption);
  void lblShow_Change();
  void OnPosted(uintptr_t action);
  void CloseWithoutPick();
  int32_t CaretPosition() const;
  platform::ui::RichTextBox* Box(int16_t index) const;

  AddinContext& ctx_;
  std::shared_ptr<EquationStore> store_;  // released at unload
  platform::ui::Form* form_ = nullptr;
  platform::ui::Label* lblShow_ = nullptr;
  platform::ui::Timer* timer_ = nullptr;
  std::unique_ptr<WindowControls> controls_;
  platform::ui::Subscriptions subs_;

  int32_t startPos_ = 0;
  int32_t lastCaret_ = 0;
  // The typed run is [startPos_, runEnd_); the caret and its story's length as the run last saw
  // them. The positions count within that story (the main text, a header or a footer).
  int32_t runEnd_ = 0;
  int32_t runCaret_ = 0;
  int32_t docLength_ = 0;
  int32_t storyType_ = 0;
  std::u16string keywordRun_;
  std::vector<int64_t> resultRows_;
};

}  // namespace tarnwick

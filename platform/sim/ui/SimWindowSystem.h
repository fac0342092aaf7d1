#pragma once
// The headless window system of one simulated desktop: the forms engine over the simulation's
// native windows, with its clock, input, hotkeys, hooks and dialogs, one object each. Tests
// drive it event by event: they move and press the mouse, press keys, advance the virtual clock,
// and answer message boxes, input boxes and pop-up menus from queues; every box shown is recorded.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/forms/FormsEngine.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/ui/SimClock.h"
#include "platform/sim/ui/SimDialogs.h"
#include "platform/sim/ui/SimHooks.h"
#include "platform/sim/ui/SimHotkeys.h"
#include "platform/sim/ui/SimInput.h"
#include "platform/sim/ui/SimWindowManager.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::sim {

class SimWindowSystem final : public platform::ui::WindowSystem {
 public:
  // The canvas makes the surfaces of picture boxes and user controls; without one they fail.
  explicit SimWindowSystem(platform::Canvas* canvas = nullptr, int32_t dpi = 96, int32_t screenWidth = 1920,
                           int32_t screenHeight = 1080);
  ~SimWindowSystem() override;

  // ---- WindowSystem
  platform::ui::Form& GetForm(std::u16string_view name) override { return forms_.GetForm(name); }
  platform::ui::Form* FindForm(std::u16string_view name) const override { return forms_.FindForm(name); }
  std::vector<platform::ui::Form*> LoadedForms() const override { return forms_.LoadedForms(); }
  platform::ui::Window* FromHandle(platform::ui::WindowHandle hwnd) const override {
    return forms_.FromHandle(hwnd);
  }
  SimClock& clock() override { return clock_; }
  SimInput& input() override { return input_; }
  SimWindowManager& windows() override { return windows_; }
  SimHotkeys& hotkeys() override { return hotkeys_; }
  SimHooks& hooks() override { return hooks_; }
  SimDialogs& dialogs() override { return dialogs_; }
  SimClipboard& clipboard() override { return clipboard_; }
  double TwipsPerPixelX() const override { return 1440.0 / dpi_; }
  double TwipsPerPixelY() const override { return 1440.0 / dpi_; }

  // ==== Driving the simulation (the parts' own members, at hand)
  void Advance(int32_t ms) { clock_.Advance(ms); }
  void DoEvents() { clock_.DoEvents(); }
  uint64_t Now() const { return clock_.Now(); }
  void MoveMouse(platform::ui::PixelPoint screen) { input_.MoveMouse(screen); }
  void PressButton(int16_t button) { input_.PressButton(button); }
  void Wheel(int32_t notches) { input_.Wheel(notches); }
  void ReleaseButton(int16_t button) { input_.ReleaseButton(button); }
  void Click(platform::ui::PixelPoint screen, int16_t button = platform::ui::kLeftButton) {
    input_.Click(screen, button);
  }
  void DoubleClick(platform::ui::PixelPoint screen, int16_t button = platform::ui::kLeftButton) {
    input_.DoubleClick(screen, button);
  }
  // The centre of a window on the screen.
  platform::ui::PixelPoint CentreOf(const platform::ui::Window& w) const;
  void KeyDown(int32_t virtualKey) { input_.KeyDown(virtualKey); }
  void KeyUp(int32_t virtualKey) { input_.KeyUp(virtualKey); }
  void PressKey(int32_t virtualKey, int16_t shift = 0) { input_.PressKey(virtualKey, shift); }
  void TypeText(std::u16string_view text) { input_.TypeText(text); }
  bool FeedKeyboardHook(uintptr_t message, const platform::ui::KeyboardHookRecord& record) {
    return input_.FeedKeyboardHook(message, record);
  }
  bool FeedMouseHook(uintptr_t message, const platform::ui::MouseHookRecord& record) {
    return input_.FeedMouseHook(message, record);
  }
  const std::vector<ForeignKey>& ForeignKeys() const { return input_.ForeignKeys(); }
  platform::ui::WindowHandle CreateForeignWindow(std::u16string_view className, std::u16string_view caption,
                                                 platform::ui::PixelRect screen,
                                                 platform::ui::WindowProc proc = {}) {
    return windows_.CreateForeignWindow(className, caption, screen, std::move(proc));
  }
  void DestroyForeignWindow(platform::ui::WindowHandle hwnd) { windows_.DestroyForeignWindow(hwnd); }
  void QueueMsgBoxAnswer(int32_t answer) { dialogs_.QueueMsgBoxAnswer(answer); }
  void QueueInputBoxAnswer(std::optional<std::u16string> answer) {
    dialogs_.QueueInputBoxAnswer(std::move(answer));
  }
  void QueuePopupChoice(std::u16string itemName) { dialogs_.QueuePopupChoice(std::move(itemName)); }
  void QueueLabelEdit(std::optional<std::u16string> text) { dialogs_.QueueLabelEdit(std::move(text)); }
  const std::vector<MsgBoxRecord>& MsgBoxes() const { return dialogs_.MsgBoxes(); }
  const std::vector<InputBoxRecord>& InputBoxes() const { return dialogs_.InputBoxes(); }
  const std::vector<PopupRecord>& Popups() const { return dialogs_.Popups(); }
  // The window with the keyboard focus, 0 for none.
  platform::ui::WindowHandle Focus() const { return windows_.GetFocus(); }
  int32_t RepaintCount(platform::ui::WindowHandle hwnd) const { return windows_.RepaintCount(hwnd); }
  platform::ui::WindowHandle LockedWindow() const { return windows_.LockedWindow(); }

  // The window (form or control) with everything in it, as the screen shows it; PNG to a host
  // file. PlatformError(kErrObjectNotSet) without a canvas.
  platform::Image RenderWindow(const platform::ui::Window& window);
  void SaveWindowPng(const platform::ui::Window& window, const std::filesystem::path& file);

  int32_t Dpi() const { return dpi_; }
  platform::ui::PixelRect ScreenBounds() const { return windows_.ScreenBounds(); }
  platform::Canvas* canvas() const { return canvas_; }
  // The code page of rich text read and written by rich-text boxes (936 unless set).
  const platform::CodePage& codePage() const { return windows_.codePage(); }
  void SetCodePage(const platform::CodePage* codePage) { windows_.SetCodePage(codePage); }
  SimClipboard& simClipboard() { return clipboard_; }
  forms::FormsEngine& forms() { return forms_; }

 private:
  platform::Canvas* canvas_;
  int32_t dpi_;
  SimClipboard clipboard_;
  SimHooks hooks_;
  SimDialogs dialogs_;
  SimWindowManager windows_;
  SimClock clock_;
  SimInput input_;
  SimHotkeys hotkeys_;
  // Last: forms go before the windows they stand on.
  forms::FormsEngine forms_;
};

}  // namespace tarnwick::sim

#pragma once
// The headless window system of one simulated desktop. Tests drive it event by event: they move
// and press the mouse, press keys, advance the virtual clock, and answer message boxes, input
// boxes and pop-up menus from queues; every box shown is recorded.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/ui/SimNode.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::sim {

class SimForm;
class SimTimer;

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
// A key that reached another program's window.
struct ForeignKey {
  platform::ui::WindowHandle hwnd = 0;
  uint32_t message = 0;
  int32_t virtualKey = 0;
};

class SimWindowSystem final : public platform::ui::WindowSystem,
                              public platform::ui::Clock,
                              public platform::ui::Input,
                              public platform::ui::WindowManager,
                              public platform::ui::Hotkeys,
                              public platform::ui::Hooks,
                              public platform::ui::Dialogs {
 public:
  // The canvas makes the surfaces of picture boxes and user controls; without one they fail.
  explicit SimWindowSystem(platform::Canvas* canvas = nullptr, int32_t dpi = 96, int32_t screenWidth = 1920,
                           int32_t screenHeight = 1080);
  ~SimWindowSystem() override;

  // ---- WindowSystem
  platform::ui::Form& GetForm(std::u16string_view name) override;
  platform::ui::Form* FindForm(std::u16string_view name) const override;
  std::vector<platform::ui::Form*> LoadedForms() const override;
  platform::ui::Window* FromHandle(platform::ui::WindowHandle hwnd) const override;
  platform::ui::Clock& clock() override { return *this; }
  platform::ui::Input& input() override { return *this; }
  platform::ui::WindowManager& windows() override { return *this; }
  platform::ui::Hotkeys& hotkeys() override { return *this; }
  platform::ui::Hooks& hooks() override { return *this; }
  platform::ui::Dialogs& dialogs() override { return *this; }
  platform::Clipboard& clipboard() override { return clipboard_; }
  double TwipsPerPixelX() const override { return 1440.0 / dpi_; }
  double TwipsPerPixelY() const override { return 1440.0 / dpi_; }

  // ---- Clock
  uint32_t TickCount() const override { return static_cast<uint32_t>(now_); }
  void DoEvents() override;
  void Sleep(int32_t ms) override;

  // ---- Input
  platform::ui::PixelPoint GetCursorPos() const override { return cursor_; }
  void SetCursorPos(platform::ui::PixelPoint p) override;
  platform::ui::WindowHandle SetCapture(platform::ui::WindowHandle hwnd) override;
  void ReleaseCapture() override;
  platform::ui::WindowHandle GetCapture() const override { return capture_; }
  platform::ui::WindowHandle WindowFromPoint(platform::ui::PixelPoint screen) const override;
  platform::ui::PixelPoint ScreenToClient(platform::ui::WindowHandle hwnd,
                                          platform::ui::PixelPoint p) const override;
  platform::ui::PixelPoint ClientToScreen(platform::ui::WindowHandle hwnd,
                                          platform::ui::PixelPoint p) const override;
  void MouseEvent(uint32_t flags, int32_t dx, int32_t dy) override;
  void SendKeys(std::u16string_view keys) override;
  int16_t GetKeyState(int32_t virtualKey) const override;
  int16_t GetAsyncKeyState(int32_t virtualKey) const override { return GetKeyState(virtualKey); }
  platform::ui::MousePointer CurrentCursor() const override;

  // ---- WindowManager
  bool IsWindow(platform::ui::WindowHandle hwnd) const override { return Node(hwnd) != nullptr; }
  platform::ui::WindowHandle FindWindow(std::u16string_view className,
                                        std::u16string_view caption = {}) const override;
  platform::ui::WindowHandle GetParent(platform::ui::WindowHandle hwnd) const override;
  std::u16string GetClassName(platform::ui::WindowHandle hwnd) const override;
  std::u16string GetWindowText(platform::ui::WindowHandle hwnd) const override;
  platform::ui::PixelRect GetWindowRect(platform::ui::WindowHandle hwnd) const override;
  platform::ui::WindowHandle GetForegroundWindow() const override { return foreground_; }
  bool SetForegroundWindow(platform::ui::WindowHandle hwnd) override;
  bool MoveWindow(platform::ui::WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height,
                  bool repaint) override;
  bool SetWindowPos(platform::ui::WindowHandle hwnd, platform::ui::WindowHandle insertAfter, int32_t x,
                    int32_t y, int32_t cx, int32_t cy, uint32_t flags) override;
  bool IsTopMost(platform::ui::WindowHandle hwnd) const override;
  std::vector<platform::ui::WindowHandle> ZOrder() const override;
  int32_t GetWindowLong(platform::ui::WindowHandle hwnd, int32_t index) const override;
  int32_t SetWindowLong(platform::ui::WindowHandle hwnd, int32_t index, int32_t value) override;
  bool SetLayeredWindowAttributes(platform::ui::WindowHandle hwnd, platform::ColorRef key, uint8_t alpha,
                                  int32_t flags) override;
  void SetSmallIcon(platform::ui::WindowHandle hwnd, std::optional<platform::Picture> icon) override;
  bool LockWindowUpdate(platform::ui::WindowHandle hwnd) override;
  void UpdateWindow(platform::ui::WindowHandle hwnd) override;
  intptr_t SendMessage(platform::ui::WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                       intptr_t lParam) override;
  bool PostMessage(platform::ui::WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                   intptr_t lParam) override;
  int32_t SetWindowProc(platform::ui::WindowHandle hwnd, platform::ui::WindowProc proc) override;
  int32_t RestoreWindowProc(platform::ui::WindowHandle hwnd, int32_t procId) override;
  intptr_t CallWindowProc(int32_t procId, platform::ui::WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                          intptr_t lParam) override;

  // ---- Hotkeys
  bool RegisterHotKey(platform::ui::WindowHandle hwnd, int32_t id, int32_t modifiers,
                      int32_t virtualKey) override;
  bool UnregisterHotKey(platform::ui::WindowHandle hwnd, int32_t id) override;

  // ---- Hooks
  int32_t SetWindowsHookEx(int32_t type, platform::ui::HookProc proc) override;
  bool UnhookWindowsHookEx(int32_t hook) override;
  intptr_t CallNextHookEx(int32_t hook, int32_t code, uintptr_t wParam, intptr_t lParam) override;

  // ---- Dialogs
  int32_t MsgBox(std::u16string_view prompt, int32_t style, std::u16string_view title) override;
  std::optional<std::u16string> InputBox(std::u16string_view prompt, std::u16string_view title,
                                         std::u16string_view defaultText = {}) override;

  // ==== Driving the simulation
  // Moves the clock on, running every timer and posted message when its time comes, in order.
  void Advance(int32_t ms);
  uint64_t Now() const { return now_; }

  // The user's mouse, in screen pixels. Input passes the low-level hooks first.
  void MoveMouse(platform::ui::PixelPoint screen);
  void PressButton(int16_t button);
  void ReleaseButton(int16_t button);
  void Click(platform::ui::PixelPoint screen, int16_t button = platform::ui::kLeftButton);
  // Two clicks in quick succession: down, up, click, double-click, up.
  void DoubleClick(platform::ui::PixelPoint screen, int16_t button = platform::ui::kLeftButton);
  // The centre of a window on the screen.
  platform::ui::PixelPoint CentreOf(const platform::ui::Window& w) const;

  // The user's keyboard. KeyDown and KeyUp pass the hooks, then hotkeys, then the focused window.
  void KeyDown(int32_t virtualKey);
  void KeyUp(int32_t virtualKey);
  // Down and up, with the modifiers (kShiftMask, kCtrlMask, kAltMask) held around it.
  void PressKey(int32_t virtualKey, int16_t shift = 0);
  // Characters typed into the focused window (an input method's text), one WM_CHAR each.
  void TypeText(std::u16string_view text);
  // Feeds a raw record to the low-level hooks only; returns whether a hook swallowed it.
  bool FeedKeyboardHook(uintptr_t message, const platform::ui::KeyboardHookRecord& record);
  bool FeedMouseHook(uintptr_t message, const platform::ui::MouseHookRecord& record);
  // Keys that reached other programs' windows.
  const std::vector<ForeignKey>& ForeignKeys() const { return foreignKeys_; }

  // Windows of other programs (Word's main window, say).
  platform::ui::WindowHandle CreateForeignWindow(std::u16string_view className, std::u16string_view caption,
                                                 platform::ui::PixelRect screen);
  void DestroyForeignWindow(platform::ui::WindowHandle hwnd);

  // Scripted answers, used in order; an empty queue answers as Enter would (the default button,
  // the default text, and no item for a menu).
  void QueueMsgBoxAnswer(int32_t answer) { msgAnswers_.push_back(answer); }
  void QueueInputBoxAnswer(std::optional<std::u16string> answer) {
    inputAnswers_.push_back(std::move(answer));
  }
  void QueuePopupChoice(std::u16string itemName) { popupChoices_.push_back(std::move(itemName)); }
  // A tree view's label edit ends with this text (nullopt: the user pressed Esc).
  void QueueLabelEdit(std::optional<std::u16string> text) { labelEdits_.push_back(std::move(text)); }
  const std::vector<MsgBoxRecord>& MsgBoxes() const { return msgBoxes_; }
  const std::vector<InputBoxRecord>& InputBoxes() const { return inputBoxes_; }
  const std::vector<PopupRecord>& Popups() const { return popups_; }

  // Windows that UpdateWindow repainted, and the window LockWindowUpdate holds.
  int32_t RepaintCount(platform::ui::WindowHandle hwnd) const;
  platform::ui::WindowHandle LockedWindow() const { return locked_; }

  // The window (form or control) with everything in it, as the screen shows it; PNG to a host
  // file. PlatformError(kErrObjectNotSet) without a canvas.
  platform::Image RenderWindow(const platform::ui::Window& window);
  void SaveWindowPng(const platform::ui::Window& window, const std::filesystem::path& file);

  int32_t Dpi() const { return dpi_; }
  platform::ui::PixelRect ScreenBounds() const { return {0, 0, screenWidth_, screenHeight_}; }
  platform::Canvas* canvas() const { return canvas_; }
  // The code page of rich text read and written by rich-text boxes (936 unless set).
  const platform::CodePage& codePage() const { return codePage_ ? *codePage_ : defaultCodePage_; }
  void SetCodePage(const platform::CodePage* codePage) { codePage_ = codePage; }
  SimClipboard& simClipboard() { return clipboard_; }

  // ==== Used by the simulated windows
  platform::ui::WindowHandle Register(SimNode& node, SimNode* parent);
  void Unregister(SimNode& node);
  SimNode* Node(platform::ui::WindowHandle hwnd) const;
  void Reparent(SimNode& node, SimNode* parent);
  void BringToFront(SimNode& node);
  void SendToBack(SimNode& node);
  void AddTimer(SimTimer& timer);
  void RemoveTimer(SimTimer& timer);
  void TimerChanged(SimTimer& timer);
  // Focus: the window that has it (0 for none) and giving it.
  platform::ui::WindowHandle Focus() const { return focus_; }
  void SetFocusTo(SimNode* node);
  void NodeGoingAway(SimNode& node);
  // A destroyed control lives on until the input being handled is over: the handler that
  // unloaded its own form is still running on it.
  void Bury(std::unique_ptr<SimNode> node) { buried_.push_back(std::move(node)); }
  std::optional<std::u16string> NextPopupChoice();
  std::optional<std::optional<std::u16string>> NextLabelEdit();
  void RecordPopup(PopupRecord record) { popups_.push_back(std::move(record)); }
  int16_t ShiftState() const;
  int16_t ButtonState() const { return buttons_; }
  double Twips(int32_t pixels) const { return pixels * 1440.0 / dpi_; }
  int32_t Pixels(double twips) const;
  SimForm* FormOf(SimNode* node) const;
  // Moves the focus along the tab order of the focused window's form.
  void TabMove(bool backwards);

 private:
  struct Hotkey {
    platform::ui::WindowHandle hwnd;
    int32_t id;
    int32_t modifiers;
    int32_t vk;
  };
  struct Hook {
    int32_t handle;
    int32_t type;
    platform::ui::HookProc proc;
  };
  struct Posted {
    platform::ui::WindowHandle hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
  };

  intptr_t RunProcFrom(SimNode& node, size_t position, uint32_t message, uintptr_t wParam, intptr_t lParam);
  intptr_t RunHooks(int32_t type, uintptr_t wParam, intptr_t lParam);
  void RunDue();
  SimNode* HitTest(SimNode& node, platform::ui::PixelPoint screen) const;
  SimNode* MouseTarget() const;
  void DeliverMouse(uint32_t message, int16_t button);
  void ButtonInput(int16_t button, bool down, bool injected);
  void KeyInput(int32_t vk, bool down, bool injected);
  // Input handling nests (a handler may inject input); injected input waits until the outermost
  // dispatch is over, as the real input queue delivers it only when the message loop runs again.
  struct Dispatch {
    explicit Dispatch(SimWindowSystem& s) : system(s) { ++system.dispatchDepth_; }
    ~Dispatch() {
      if (--system.dispatchDepth_ != 0) return;
      system.DeliverInjected();
      system.buried_.clear();
    }
    SimWindowSystem& system;
  };
  void DeliverInjected();
  void DeliverKey(int32_t vk, bool down);
  static intptr_t PackPoint(platform::ui::PixelPoint p);

  platform::Canvas* canvas_;
  const platform::CodePage* codePage_ = nullptr;
  SimCodePage defaultCodePage_{936};
  int32_t dpi_;
  int32_t screenWidth_;
  int32_t screenHeight_;
  SimClipboard clipboard_;
  uint64_t now_ = 1000;
  uint64_t nextTimerOrder_ = 0;
  std::map<std::u16string, std::unique_ptr<SimForm>> forms_;
  std::vector<SimForm*> loadOrder_;
  std::map<platform::ui::WindowHandle, SimNode*> nodes_;
  std::vector<SimNode*> topLevels_;  // front to back
  std::vector<std::unique_ptr<SimNode>> foreign_;
  platform::ui::WindowHandle nextHandle_ = 0x1000;
  int32_t nextProcId_ = 0x7000;
  std::map<int32_t, platform::ui::WindowProc> procsById_;
  std::vector<SimTimer*> timers_;
  std::deque<Posted> posted_;
  std::vector<Hotkey> hotkeys_;
  std::vector<Hook> hooks_;  // newest first
  int32_t nextHook_ = 0x5000;
  platform::ui::PixelPoint cursor_{0, 0};
  int16_t buttons_ = 0;
  bool keys_[256] = {};
  platform::ui::WindowHandle capture_ = 0;
  int32_t dispatchDepth_ = 0;
  struct Injected {
    uint32_t flags;
    int32_t dx;
    int32_t dy;
  };
  std::deque<Injected> injected_;
  std::vector<std::unique_ptr<SimNode>> buried_;
  bool autoCapture_ = false;
  platform::ui::WindowHandle focus_ = 0;
  platform::ui::WindowHandle foreground_ = 0;
  platform::ui::WindowHandle locked_ = 0;
  std::map<platform::ui::WindowHandle, int32_t> repaints_;
  // The last press, for double-clicks.
  platform::ui::WindowHandle lastDownWindow_ = 0;
  int16_t lastDownButton_ = 0;
  uint64_t lastDownTime_ = 0;
  platform::ui::PixelPoint lastDownPoint_;
  bool dblClickPending_ = false;
  platform::ui::WindowHandle downWindow_ = 0;
  std::vector<ForeignKey> foreignKeys_;
  platform::ui::WindowHandle dragByCaption_ = 0;
  platform::ui::PixelPoint dragStart_;
  platform::ui::PixelPoint dragOrigin_;
  std::map<platform::ui::WindowHandle, int32_t> baseProc_;
  std::map<platform::ui::WindowHandle, platform::ui::WindowHandle> ownerOf_;
  std::deque<int32_t> msgAnswers_;
  std::deque<std::optional<std::u16string>> inputAnswers_;
  std::deque<std::u16string> popupChoices_;
  std::deque<std::optional<std::u16string>> labelEdits_;
  std::vector<MsgBoxRecord> msgBoxes_;
  std::vector<InputBoxRecord> inputBoxes_;
  std::vector<PopupRecord> popups_;
};

}  // namespace tarnwick::sim

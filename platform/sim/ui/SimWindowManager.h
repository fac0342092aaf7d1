#pragma once
// The window manager of the simulated desktop: native windows by handle (the forms engine's and
// other programs'), their tree and z-order, styles, focus and activation, window procedures and
// the message queue. It is the native-window layer the forms engine runs on.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/codepage.h"
#include "platform/forms/NativeWindows.h"
#include "platform/sim/ui/SimNode.h"
#include "platform/ui/WindowManager.h"

namespace tarnwick::platform {
class Clipboard;
}

namespace tarnwick::sim {

class SimClock;
class SimDialogs;
class SimHotkeys;
class SimInput;

class SimWindowManager final : public platform::ui::WindowManager, public forms::NativeWindows {
 public:
  struct Screen {
    platform::Canvas* canvas = nullptr;
    int32_t dpi = 96;
    int32_t width = 1920;
    int32_t height = 1080;
  };
  struct Parts {
    SimClock& clock;
    SimInput& input;
    SimHotkeys& hotkeys;
    SimDialogs& dialogs;
    platform::Clipboard& clipboard;
  };
  SimWindowManager(Screen screen, Parts parts);
  ~SimWindowManager() override;

  // ---- WindowManager
  bool IsWindow(platform::ui::WindowHandle hwnd) const { return Node(hwnd) != nullptr; }
  platform::ui::WindowHandle FindWindow(std::u16string_view className,
                                        std::u16string_view caption = {}) const override;
  platform::ui::WindowHandle GetParent(platform::ui::WindowHandle hwnd) const override;
  std::u16string GetClassName(platform::ui::WindowHandle hwnd) const override;
  platform::ui::WindowHandle GetForegroundWindow() const override { return foreground_; }
  bool SetForegroundWindow(platform::ui::WindowHandle hwnd);
  bool MoveWindow(platform::ui::WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height,
                  bool repaint) override;
  bool SetWindowPos(platform::ui::WindowHandle hwnd, platform::ui::WindowHandle insertAfter, int32_t x,
                    int32_t y, int32_t cx, int32_t cy, uint32_t flags) override;
  bool IsTopMost(platform::ui::WindowHandle hwnd) const;
  std::vector<platform::ui::WindowHandle> ZOrder() const;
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

  // ---- NativeWindows
  platform::ui::WindowHandle Create(forms::NativeClient& client, platform::ui::WindowHandle parent,
                                    std::u16string_view className, std::u16string_view text,
                                    const platform::ui::PixelRect& rect, bool visible) override;
  void Destroy(platform::ui::WindowHandle hwnd) override;
  void Move(platform::ui::WindowHandle hwnd, const platform::ui::PixelRect& rect) override;
  void Show(platform::ui::WindowHandle hwnd, bool visible) override;
  void Enable(platform::ui::WindowHandle hwnd, bool enabled) override;
  void SetText(platform::ui::WindowHandle hwnd, std::u16string_view text) override;
  void ZOrder(platform::ui::WindowHandle hwnd, bool front) override;
  void SetFocus(platform::ui::WindowHandle hwnd) override;
  platform::ui::WindowHandle GetFocus() const override { return focus_; }
  bool SetForeground(platform::ui::WindowHandle hwnd) override { return SetForegroundWindow(hwnd); }
  platform::ui::WindowHandle Foreground() const override { return foreground_; }
  std::optional<platform::Picture> SmallIcon(platform::ui::WindowHandle hwnd) const override;
  std::optional<platform::ui::PixelRect> WindowRect(platform::ui::WindowHandle hwnd) const override;
  void SetTimer(uint32_t id, uint32_t ms, std::function<void()> tick) override;
  void KillTimer(uint32_t id) override;
  void Defer(std::function<void()> done) override { deferred_.push_back(std::move(done)); }
  int32_t TrackPopupMenu(std::u16string_view menuName, const std::vector<forms::PopupItem>& items,
                         platform::ui::PixelPoint screen) override;
  void BeginLabelEdit(platform::ui::WindowHandle treeView) override;
  std::unique_ptr<forms::FormsNode> NewRichTextBox(forms::FormsForm& form, std::u16string name,
                                                   int32_t index) override;
  int16_t ShiftState() const override;
  int16_t ButtonState() const override;
  platform::ui::PixelRect FrameOf(platform::ui::BorderStyle style) const override;
  int32_t Dpi() const override { return screen_.dpi; }
  platform::ui::PixelRect ScreenBounds() const override { return {0, 0, screen_.width, screen_.height}; }
  platform::Canvas* canvas() const override { return screen_.canvas; }

  // ==== The simulation
  SimNode* Node(platform::ui::WindowHandle hwnd) const;
  // Top-level windows, front to back.
  const std::vector<SimNode*>& TopLevels() const { return topLevels_; }
  // Windows of other programs (Word's main window, say), with the program's own procedure.
  platform::ui::WindowHandle CreateForeignWindow(std::u16string_view className, std::u16string_view caption,
                                                 platform::ui::PixelRect screen,
                                                 platform::ui::WindowProc proc = {});
  void DestroyForeignWindow(platform::ui::WindowHandle hwnd);
  // Windows that UpdateWindow repainted, and the window LockWindowUpdate holds.
  int32_t RepaintCount(platform::ui::WindowHandle hwnd) const;
  platform::ui::WindowHandle LockedWindow() const { return locked_; }
  // The code page of rich text read and written by rich-text boxes (936 unless set).
  const platform::CodePage& codePage() const;
  void SetCodePage(const platform::CodePage* codePage) { codePage_ = codePage; }
  platform::Clipboard& clipboard() const { return parts_.clipboard; }

  // Input handling nests (a handler may inject input); injected input waits until the outermost
  // dispatch is over, as the real input queue delivers it only when the message loop runs again.
  class Dispatch {
   public:
    explicit Dispatch(SimWindowManager& windows) : windows_(windows) { ++windows_.dispatchDepth_; }
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    SimWindowManager& windows_;
  };
  bool Dispatching() const { return dispatchDepth_ != 0; }
  // Sends the messages posted so far.
  void RunPosted();

 private:
  intptr_t RunProcFrom(SimNode& node, size_t position, uint32_t message, uintptr_t wParam, intptr_t lParam);
  platform::ui::WindowHandle NewNode(std::u16string_view className, forms::NativeClient* client,
                                     SimNode* parent);
  void Unlink(SimNode& node);
  void BringToFront(SimNode& node);
  void SendToBack(SimNode& node);
  // Capture and focus held inside the window go.
  void GoingAway(SimNode& node);
  // The foreground window is hidden or destroyed: its owner, or else the next shown top-level
  // window, becomes the foreground window with the keyboard, as the system does.
  void ActivateNext(const SimNode& leaving);
  // The input is over: injected input, then what waited for it.
  void Idle();

  struct Posted {
    platform::ui::WindowHandle hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
  };

  Screen screen_;
  Parts parts_;
  const platform::CodePage* codePage_ = nullptr;
  std::unique_ptr<platform::CodePage> defaultCodePage_;
  std::map<platform::ui::WindowHandle, std::unique_ptr<SimNode>> nodes_;
  std::vector<SimNode*> topLevels_;  // front to back
  std::vector<std::unique_ptr<SimNode>> buried_;
  platform::ui::WindowHandle nextHandle_ = 0x1000;
  int32_t nextProcId_ = 0x7000;
  std::map<int32_t, platform::ui::WindowProc> procsById_;
  std::map<platform::ui::WindowHandle, int32_t> baseProc_;
  std::deque<Posted> posted_;
  std::vector<std::function<void()>> deferred_;
  int32_t dispatchDepth_ = 0;
  platform::ui::WindowHandle focus_ = 0;
  platform::ui::WindowHandle foreground_ = 0;
  platform::ui::WindowHandle locked_ = 0;
  std::map<platform::ui::WindowHandle, int32_t> repaints_;
};

}  // namespace tarnwick::sim

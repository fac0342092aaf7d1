#pragma once
// The window manager over USER32, and the forms engine's native layer: windows (created,
// destroyed, moved, shown, enabled, titled, ordered, focused) that paint their node tree through
// the canvas on WM_PAINT, the cursor of the window under the pointer, the input method's
// composition window at a text field's caret, timers and deferred calls on a message-only window,
// frames and DPI. Without a canvas that draws, showing a top-level window is refused, so no user
// meets an empty window.
//
// Subclassing keeps a table of procedures per window: the first SetWindowProc puts one procedure
// of ours in front of the window's own, and the table decides which of the add-in's procedures
// runs; RestoreWindowProc with the id of the window's own procedure puts it back. Everything this
// object set up (procedures, timers, windows) is undone when it goes, so unloading the library
// leaves nothing of it behind in the host's windows.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/NativeWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowManager.h"
#include "platform/win32/Win32WindowRect.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/ui/WindowQuery.h"

namespace tarnwick::win32 {

HWND ToHwnd(platform::ui::WindowHandle handle);
platform::ui::WindowHandle FromHwnd(HWND hwnd);

// The message a refused visible window is reported with.
inline constexpr char kNoVisibleWindows[] = "showing windows is not yet on Windows";

class Win32WindowManager final : public platform::ui::WindowManager, public forms::NativeWindows {
 public:
  // `dialogs` tells the user once that a window cannot be shown yet; `canvas` may be null.
  Win32WindowManager(platform::ui::Dialogs& dialogs, platform::Canvas* canvas);
  ~Win32WindowManager() override;
  Win32WindowManager(const Win32WindowManager&) = delete;
  Win32WindowManager& operator=(const Win32WindowManager&) = delete;

  // ---- WindowManager
  bool IsWindow(platform::ui::WindowHandle hwnd) const;
  platform::ui::WindowHandle FindWindow(std::u16string_view className,
                                        std::u16string_view caption) const override;
  platform::ui::WindowHandle GetParent(platform::ui::WindowHandle hwnd) const override;
  std::u16string GetClassName(platform::ui::WindowHandle hwnd) const override;
  platform::ui::WindowHandle GetForegroundWindow() const override;
  bool SetForegroundWindow(platform::ui::WindowHandle hwnd);
  bool MoveWindow(platform::ui::WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height,
                  bool repaint) override;
  bool SetWindowPos(platform::ui::WindowHandle hwnd, platform::ui::WindowHandle insertAfter, int32_t x,
                    int32_t y, int32_t cx, int32_t cy, uint32_t flags) override;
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
  platform::ui::WindowHandle GetFocus() const override;
  bool SetForeground(platform::ui::WindowHandle hwnd) override { return SetForegroundWindow(hwnd); }
  platform::ui::WindowHandle Foreground() const override { return GetForegroundWindow(); }
  std::optional<platform::Picture> SmallIcon(platform::ui::WindowHandle hwnd) const override;
  void SetTimer(uint32_t id, uint32_t ms, std::function<void()> tick) override;
  void KillTimer(uint32_t id) override;
  void Defer(std::function<void()> done) override;
  int32_t TrackPopupMenu(std::u16string_view menuName, const std::vector<forms::PopupItem>& items,
                         platform::ui::PixelPoint screen) override;
  void BeginLabelEdit(platform::ui::WindowHandle treeView) override;
  std::unique_ptr<forms::FormsNode> NewRichTextBox(forms::FormsForm& form, std::u16string name,
                                                   int32_t index) override;
  int16_t ShiftState() const override;
  int16_t ButtonState() const override;
  int16_t MouseShiftState(uintptr_t wParam) const override;
  int16_t MouseButtonState(uintptr_t wParam) const override;
  platform::ui::PixelRect FrameOf(platform::ui::BorderStyle style) const override;
  int32_t Dpi() const override;
  platform::ui::PixelRect ScreenBounds() const override;
  std::optional<platform::ui::PixelRect> WindowRect(platform::ui::WindowHandle hwnd) const override {
    return NativeWindowRect(hwnd);
  }
  platform::Canvas* canvas() const override { return canvas_; }

  // The caption and borders the engine draws inside a window of ours (none for any other window):
  // the system's client area of these bare windows includes them, the engine's does not.
  static platform::ui::PixelRect EngineFrame(HWND hwnd);

  // Windows subclassed now, timers running and deferred calls waiting (for the checks of unloading).
  size_t SubclassedWindows() const { return subclassed_.size(); }
  size_t RunningTimers() const { return timers_.size(); }
  size_t PendingDeferred() const { return deferred_.size(); }

 private:
  struct Subclass {
    WNDPROC original = nullptr;
    int32_t originalId = 0;
    int32_t front = 0;  // the id of the procedure in front
  };
  struct Timer {
    std::function<void()> tick;
    bool running = false;
  };
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK TimerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK LabelEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // In front of a system control that is a form's child (the rich-text box).
  static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The procedures' bodies; each procedure runs its body through Shielded.
  static LRESULT FormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT TimerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT ControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The in-place edit box closes and the tree view hears the text (nullopt: cancelled).
  void EndLabelEdit(std::optional<std::u16string> text);
  [[noreturn]] void RefuseVisible();
  // Whether the canvas draws, so a window may show.
  bool CanDraw();
  // The window's node tree rendered and blitted to the device context at its client origin.
  void PaintInto(HWND hwnd, HDC dc);
  void InvalidateForms();
  bool SetCursorOf(HWND hwnd);
  void PlaceComposition(HWND hwnd);
  bool AnswerQuery(forms::NativeClient* client, WindowQuery& query);
  // The press a button-up ends: capture while a button is down, and the click flag on the up.
  WPARAM TrackButtons(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void ButtonsHandled(UINT message, WPARAM wParam);
  void RunDeferred();
  void Unsubclass(HWND hwnd);

  platform::ui::Dialogs& dialogs_;
  platform::Canvas* canvas_;
  HWND messageWindow_ = nullptr;
  // Procedures by id; an id of a window's own procedure maps to an empty function.
  std::map<int32_t, platform::ui::WindowProc> procs_;
  std::map<int32_t, WNDPROC> originals_;
  std::map<HWND, Subclass> subclassed_;
  int32_t nextProcId_ = 1;
  std::map<uint32_t, Timer> timers_;
  std::vector<std::function<void()>> deferred_;
  bool deferPosted_ = false;
  std::map<HWND, forms::NativeClient*> clients_;
  std::map<HWND, std::optional<platform::Picture>> icons_;
  bool refusalShown_ = false;
  std::optional<bool> canDraw_;
  struct LabelEdit {
    HWND edit = nullptr;
    HWND tree = nullptr;
    WNDPROC original = nullptr;
    HFONT font = nullptr;
  };
  LabelEdit labelEdit_;
  HWND downWindow_ = nullptr;
  bool autoCapture_ = false;
  bool dblClickPending_ = false;
  const wchar_t* lacking_ = nullptr;  // what a window asked for and did not get (the window query says)
  HMODULE imm_ = nullptr;
  // The rich-edit library, loaded for the first rich-text box, and its window class.
  HMODULE richEdit_ = nullptr;
  const wchar_t* richEditClass_ = nullptr;
  std::map<HWND, WNDPROC> controls_;  // system controls and their own procedures
  const UINT queryMessage_ = WindowQueryMessage();
};

}  // namespace tarnwick::win32

#pragma once
// The narrow native-window interface the forms engine is written over: what a platform's window
// system must offer (the simulation here, Win32 on Windows). The engine keeps names, control
// arrays, scales, windowless controls, tab order and events; a native window only holds a
// handle, a place in pixels, visibility, focus and the message chain. Messages, capture and the
// cursor reach the same windows through the platform's WindowManager and Input, which the add-in
// calls as well; the native layer reads a window's pointer and colour key from its client.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/ui/UiTypes.h"

namespace tarnwick::platform {
class Clipboard;
}

namespace tarnwick::platform::ui {
class Window;
}

namespace tarnwick::forms {

class FormsForm;
class FormsNode;

using platform::ui::PixelPoint;
using platform::ui::PixelRect;
using platform::ui::WindowHandle;

// On a button-up message: the press and the release were both on this window, inside it, and
// not the second press of a double-click, so the engine raises Click.
inline constexpr uintptr_t kClickFlag = 0x10000;
// Sent to a tree view when the user ends a label edit; lParam points to the
// std::optional<std::u16string> typed (nullopt: the edit was cancelled).
inline constexpr uint32_t kEndLabelEdit = 0x0400 + 0x4E;

// The forms engine's side of a native window.
class NativeClient {
 public:
  virtual ~NativeClient() = default;
  // The end of the window procedure chain: the engine's handling of a message.
  virtual intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // Before a key goes to the focused window of this client's form: true when the engine used
  // it (tab moves, access keys), so no window receives it.
  virtual bool PreTranslateKey(int32_t virtualKey, int16_t shift) = 0;
  virtual platform::ui::Window* AsWindow() = 0;
  // Pixels between the window's edge and its client area (caption and borders).
  virtual PixelRect NonClient() const = 0;
  // The window that owns a top-level window (0 for none).
  virtual WindowHandle OwnerHandle() const = 0;
  // The window manager moved, resized, showed or hid the window (not on the engine's request).
  virtual void Placed(const PixelRect& rect, bool visible) = 0;
  // The window became the foreground window or stopped being it.
  virtual void Activated(bool active) = 0;
  // The window is taking the keyboard focus (before WM_SETFOCUS reaches it).
  virtual void TakingFocus() = 0;
};

// An item of a pop-up menu as the native menu shows it.
struct PopupItem {
  std::u16string name;
  std::u16string caption;
  bool enabled = true;
};

class NativeWindows {
 public:
  virtual ~NativeWindows() = default;

  // A window for the client, in front of its siblings; `rect` is relative to the parent's
  // client area (the screen for a top-level window).
  virtual WindowHandle Create(NativeClient& client, WindowHandle parent, std::u16string_view className,
                              std::u16string_view text, const PixelRect& rect, bool visible) = 0;
  // Gives up capture and focus held inside it; its children are destroyed before it.
  virtual void Destroy(WindowHandle hwnd) = 0;
  virtual void Move(WindowHandle hwnd, const PixelRect& rect) = 0;
  // Hiding or disabling gives up capture and focus held inside the window.
  virtual void Show(WindowHandle hwnd, bool visible) = 0;
  virtual void Enable(WindowHandle hwnd, bool enabled) = 0;
  virtual void SetText(WindowHandle hwnd, std::u16string_view text) = 0;
  // Front (true) or back of its siblings.
  virtual void ZOrder(WindowHandle hwnd, bool front) = 0;

  virtual void SetFocus(WindowHandle hwnd) = 0;  // 0 takes the focus away
  virtual WindowHandle GetFocus() const = 0;
  virtual bool SetForeground(WindowHandle hwnd) = 0;
  virtual WindowHandle Foreground() const = 0;
  virtual std::optional<platform::Picture> SmallIcon(WindowHandle hwnd) const = 0;
  // Any top-level window's rectangle on the screen, another program's too (Word's main window);
  // none when there is no such window.
  virtual std::optional<PixelRect> WindowRect(WindowHandle hwnd) const = 0;

  // Timers run on the message loop; the callback is not re-entered while it runs, a late tick is
  // not made up, and timers due at the same moment run in the order of their ids. Setting an id
  // again restarts its count.
  virtual void SetTimer(uint32_t id, uint32_t ms, std::function<void()> tick) = 0;
  virtual void KillTimer(uint32_t id) = 0;
  // Runs `done` once the input or message being handled is over (never at once): a control
  // destroyed by its own handler lives until then.
  virtual void Defer(std::function<void()> done) = 0;

  // Shows a pop-up menu at a screen point and waits; the index of the item picked, -1 for none.
  virtual int32_t TrackPopupMenu(std::u16string_view menuName, const std::vector<PopupItem>& items,
                                 PixelPoint screen) = 0;
  // A tree view's label goes into edit mode; the end comes as kEndLabelEdit.
  virtual void BeginLabelEdit(WindowHandle treeView) = 0;

  // The platform's rich-text box control, made for the form.
  virtual std::unique_ptr<FormsNode> NewRichTextBox(FormsForm& form, std::u16string name, int32_t index) = 0;

  // Keys and buttons down now: the forms engine's shift and button masks.
  virtual int16_t ShiftState() const = 0;
  virtual int16_t ButtonState() const = 0;
  // The modifier keys and buttons that were down when the mouse message with this wParam was
  // sent. A platform whose mouse messages carry them answers from the message, as they may have
  // changed since; by default what is down now.
  virtual int16_t MouseShiftState(uintptr_t wParam) const {
    (void)wParam;
    return ShiftState();
  }
  virtual int16_t MouseButtonState(uintptr_t wParam) const {
    (void)wParam;
    return ButtonState();
  }

  // The caption and border of a top-level window of that style, in pixels from each edge.
  virtual PixelRect FrameOf(platform::ui::BorderStyle style) const = 0;
  virtual int32_t Dpi() const = 0;
  virtual PixelRect ScreenBounds() const = 0;
  // The canvas that makes drawing surfaces; null when the platform has none.
  virtual platform::Canvas* canvas() const = 0;
};

}  // namespace tarnwick::forms

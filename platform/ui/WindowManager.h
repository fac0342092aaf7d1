#pragma once
// The window manager by handle: finding windows, placing them, their styles, layered
// attributes, icons, messages and window procedures (subclassing).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace tarnwick::platform::ui {

using WindowProc =
    std::function<intptr_t(WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam)>;

class WindowManager {
 public:
  virtual ~WindowManager() = default;

  // The first top-level window of the class (and caption, when given), in z-order; 0 if none.
  virtual WindowHandle FindWindow(std::u16string_view className, std::u16string_view caption = {}) const = 0;
  virtual WindowHandle GetParent(WindowHandle hwnd) const = 0;
  virtual std::u16string GetClassName(WindowHandle hwnd) const = 0;
  virtual WindowHandle GetForegroundWindow() const = 0;

  // Pixels; for a child window, relative to its parent's client area.
  virtual bool MoveWindow(WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height,
                          bool repaint) = 0;
  virtual bool SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx,
                            int32_t cy, uint32_t flags) = 0;

  // kGwlStyle and kGwlExStyle; returns the previous value, 0 on failure.
  virtual int32_t GetWindowLong(WindowHandle hwnd, int32_t index) const = 0;
  virtual int32_t SetWindowLong(WindowHandle hwnd, int32_t index, int32_t value) = 0;
  // Fails (false) on a window without the layered extended style.
  virtual bool SetLayeredWindowAttributes(WindowHandle hwnd, ColorRef key, uint8_t alpha, int32_t flags) = 0;
  // The small window icon (WM_SETICON with ICON_SMALL); none clears it.
  virtual void SetSmallIcon(WindowHandle hwnd, std::optional<platform::Picture> icon) = 0;

  // LockWindowUpdate: at most one window at a time; 0 unlocks.
  virtual bool LockWindowUpdate(WindowHandle hwnd) = 0;
  virtual void UpdateWindow(WindowHandle hwnd) = 0;

  // Runs the window procedure chain now and returns its result.
  virtual intptr_t SendMessage(WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // Queues the message for the message loop.
  virtual bool PostMessage(WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

  // Subclassing (SetWindowLong with GWL_WNDPROC): puts `proc` in front of the window's procedure
  // and returns the id of the procedure it replaced (0 when the window does not exist).
  virtual int32_t SetWindowProc(WindowHandle hwnd, WindowProc proc) = 0;
  // Puts a procedure back by the id SetWindowProc returned; returns the id it replaced.
  virtual int32_t RestoreWindowProc(WindowHandle hwnd, int32_t procId) = 0;
  // Calls the procedure with that id (CallWindowProc).
  virtual intptr_t CallWindowProc(int32_t procId, WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) = 0;
};

}  // namespace tarnwick::platform::ui

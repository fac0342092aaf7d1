#pragma once
// The simulated window manager's record of one window, shared by forms, controls and the windows
// of other programs. Geometry is kept in whole pixels relative to the parent's client area (the
// screen for a top-level window).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/Surface.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowManager.h"

namespace tarnwick::sim {

class SimWindowSystem;
class SimForm;

class SimNode {
 public:
  SimNode(SimWindowSystem& system, std::u16string className, bool windowless)
      : system_(system), className_(std::move(className)), windowless_(windowless) {}
  virtual ~SimNode() = default;
  SimNode(const SimNode&) = delete;
  SimNode& operator=(const SimNode&) = delete;

  SimWindowSystem& system() const { return system_; }
  platform::ui::WindowHandle handle() const { return hwnd_; }
  const std::u16string& className() const { return className_; }
  bool windowless() const { return windowless_; }

  // The forms engine's object for this window; null for another program's window.
  virtual platform::ui::Window* AsWindow() { return nullptr; }
  virtual SimForm* OwningForm() { return nullptr; }
  // Whether a click or SetFocus may give this window the keyboard focus.
  virtual bool CanTakeFocus() const { return false; }
  // The end of the window procedure chain: the forms engine's handling of a message.
  virtual intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
  // Pixels between the window's edge and its client area (caption and borders).
  virtual platform::ui::PixelRect NonClient() const { return {}; }
  // A new place and size in pixels (MoveWindow, SetWindowPos).
  virtual void Place(const platform::ui::PixelRect& r) { rect = r; }
  // Client pixels in the window's own scale (twips or pixels).
  virtual double OwnScaleOf(int32_t px) const { return px; }
  // What a widget does with a key or a character that its handlers let through.
  virtual void OnKeyDown(int32_t /*vk*/, int16_t /*shift*/) {}
  virtual void OnChar(char16_t /*ch*/) {}
  // The access key of the caption, 0 for none.
  virtual char16_t AccessKey() const { return 0; }
  // Draws the window's own face (background, borders, caption, content; not its children) with
  // its top-left corner at (x, y) of the target. SimRenderer composes the children.
  virtual void Paint(platform::Surface& /*target*/, int32_t /*x*/, int32_t /*y*/) {}

  SimNode* parent = nullptr;
  std::vector<SimNode*> children;  // front to back
  platform::ui::PixelRect rect;    // relative to the parent's client area
  bool visible = true;
  bool enabled = true;
  std::u16string caption;
  int32_t style = 0;
  int32_t exStyle = 0;
  bool topMost = false;
  bool layeredSet = false;
  platform::ColorRef layeredKey = 0;
  uint8_t layeredAlpha = 255;
  int32_t layeredFlags = 0;
  std::optional<platform::Picture> smallIcon;
  std::vector<std::pair<int32_t, platform::ui::WindowProc>> procs;  // installed procedures, newest last

  // The client area's top-left corner on the screen, and the window's rectangle there.
  platform::ui::PixelPoint ClientOrigin() const;
  platform::ui::PixelRect ScreenRect() const;
  platform::ui::PixelRect ClientSize() const;
  bool IsShown() const;  // visible, and every ancestor too

 protected:
  friend class SimWindowSystem;
  SimWindowSystem& system_;
  std::u16string className_;
  bool windowless_;
  platform::ui::WindowHandle hwnd_ = 0;
};

}  // namespace tarnwick::sim

#pragma once
// The simulated window manager's record of one native window: a form's or a control's (with the
// forms engine as its client) or another program's. Geometry is kept in whole pixels relative to
// the parent's client area (the screen for a top-level window).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/NativeWindows.h"
#include "platform/ui/WindowManager.h"

namespace tarnwick::sim {

class SimNode {
 public:
  SimNode(platform::ui::WindowHandle hwnd, std::u16string className, forms::NativeClient* client)
      : hwnd_(hwnd), className_(std::move(className)), client_(client) {}
  SimNode(const SimNode&) = delete;
  SimNode& operator=(const SimNode&) = delete;

  platform::ui::WindowHandle handle() const { return hwnd_; }
  const std::u16string& className() const { return className_; }
  // The forms engine's side; null for another program's window.
  forms::NativeClient* client() const { return client_; }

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
  // Another program's own window procedure (Word's takes clicks on its document); may be empty.
  platform::ui::WindowProc foreignProc;

  platform::ui::PixelRect NonClient() const {
    return client_ ? client_->NonClient() : platform::ui::PixelRect{};
  }
  // The client area's top-left corner on the screen, and the window's rectangle there.
  platform::ui::PixelPoint ClientOrigin() const;
  platform::ui::PixelRect ScreenRect() const;
  platform::ui::PixelRect ClientSize() const;
  // The window or one of its ancestors is `node`.
  bool Within(const SimNode* node) const;

 private:
  platform::ui::WindowHandle hwnd_;
  std::u16string className_;
  forms::NativeClient* client_;
};

}  // namespace tarnwick::sim

#pragma once
// Renders a form or control as the screen would show it: its face (caption and borders for a
// form), then its windowless controls back to front, then its child windows back to front, each
// clipped to its parent's client area. Each window paints its own face (FormsNode::Paint). Every
// platform's window system uses it: the simulation for snapshots, Windows for WM_PAINT.
#include <filesystem>
#include <memory>

#include "platform/canvas/Canvas.h"
#include "platform/forms/FormsNode.h"

namespace tarnwick::forms {

class FormsRenderer {
 public:
  explicit FormsRenderer(platform::Canvas& canvas) : canvas_(canvas) {}

  // The window and everything in it, the size of its rectangle. PlatformError
  // (kErrInvalidArgument) for a window of no forms engine.
  platform::Image Render(const platform::ui::Window& window);
  // The render as a PNG host file.
  void SavePng(const platform::ui::Window& window, const std::filesystem::path& file);

  // The node's window with its windowed children drawn in, as a surface of its rectangle's size.
  std::unique_ptr<platform::Surface> RenderWindowed(FormsNode& node);

 private:
  platform::Canvas& canvas_;
};

}  // namespace tarnwick::forms

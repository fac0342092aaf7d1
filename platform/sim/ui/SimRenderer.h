#pragma once
// Renders a simulated window as the screen would show it: its face (caption and borders for a
// form), then its windowless controls back to front, then its child windows back to front, each
// clipped to its parent's client area. Each window draws its own face (SimNode::Paint).
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/canvas/Canvas.h"
#include "platform/sim/ui/SimNode.h"

namespace tarnwick::sim {

class SimRenderer {
 public:
  explicit SimRenderer(platform::Canvas& canvas) : canvas_(canvas) {}

  // The window and everything in it, the size of its rectangle.
  platform::Image Render(SimNode& node);
  void SavePng(SimNode& node, const std::filesystem::path& file);

  // Helpers for the faces of the windows.
  // The OLE colour number of a system colour.
  static platform::ColorRef SysColor(int32_t index) {
    return static_cast<platform::ColorRef>(0x80000000u | index);
  }
  // A colour as the canvas draws it (system colours translated).
  static platform::ColorRef Color(SimNode& node, platform::ColorRef c);
  // The 2-pixel sunken edge of a 3-D control.
  static void SunkenEdge(platform::Surface& s, const platform::RectI& r);
  // Lines of text (split at CR, LF or CR LF) from the top of the rectangle, aligned 0 left,
  // 1 right, 2 centre; "&" marks access keys unless noPrefix. With wrap, a line too wide for the
  // rectangle breaks after its last space that fits, or between characters when none does.
  static void TextLines(platform::Surface& s, std::u16string_view text, const platform::RectI& r,
                        const platform::Font& font, platform::ColorRef color, int16_t align = 0,
                        bool noPrefix = true, bool wrap = false);

 private:
  std::unique_ptr<platform::Surface> RenderWindowed(SimNode& node);

  platform::Canvas& canvas_;
};

}  // namespace tarnwick::sim

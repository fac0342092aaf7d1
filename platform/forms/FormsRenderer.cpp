/*
 * Renders by recursion. Each windowed node gets its own surface, the size of its rectangle and
 * filled with its background. Its face is painted onto that surface, then its windowless children,
 * then each windowed child rendered the same way and copied in, clipped to the client area. Render
 * finds the node behind a ui Window and returns the image, and SavePng encodes that image and
 * writes it.
 */
#include "platform/forms/FormsRenderer.h"

#include <algorithm>
#include <fstream>

#include "base/error.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using platform::RectI;
using namespace platform::ui;

namespace {

RectI Intersect(const RectI& a, const RectI& b) {
  // When the rectangles do not overlap, right ends up at or left of left (or bottom above top),
  // which IsEmpty catches.
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

FormsNode& NodeOf(const Window& window) {
  // Const is dropped because painting calls non-const members; a Window from another window system
  // throws.
  auto* node = dynamic_cast<FormsNode*>(const_cast<Window*>(&window));
  if (node == nullptr) throw PlatformError(kErrInvalidArgument, "not a window of this window system");
  return *node;
}

}  // namespace

std::unique_ptr<platform::Surface> FormsRenderer::RenderWindowed(FormsNode& node) {
  // Zero or negative sizes become 1, so the canvas is always asked for at least a 1x1 surface.
  int32_t w = std::max(1, node.rect.Width());
  int32_t h = std::max(1, node.rect.Height());
  Window* win = node.AsWindow();
  // Nodes that are not ui windows start on white.
  auto surface = canvas_.CreateSurface(w, h, win ? FacePaint::Color(node, win->BackColor()) : 0xFFFFFF);
  node.Paint(*surface, 0, 0);
  PixelRect nc = node.NonClient();
  // The client area in the node's own coordinates; a 100x50 window with a 2-pixel border gives {2,
  // 2, 98, 48}.
  RectI client{nc.left, nc.top, w - nc.right, h - nc.bottom};
  // Windowless controls lie on their container's face, under every child window.
  for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
    if ((*it)->windowless() && (*it)->visible)
      (*it)->Paint(*surface, client.left + (*it)->rect.left, client.top + (*it)->rect.top);
  // Children are listed front to back, so walking in reverse draws the frontmost last, on top.
  for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
    FormsNode* c = *it;
    if (c->windowless() || !c->visible) continue;
    RectI place{client.left + c->rect.left, client.top + c->rect.top, client.left + c->rect.right,
                client.top + c->rect.bottom};
    // A child at rect.left -10 in a client starting at 2 has place.left -8, is shown from 2, and
    // is copied from x 10 of its own surface.
    RectI shown = Intersect(place, client);
    if (shown.IsEmpty()) continue;
    auto child = RenderWindowed(*c);
    surface->BitBlt(shown.left, shown.top, shown.Width(), shown.Height(), *child, shown.left - place.left,
                    shown.top - place.top);
  }
  return surface;
}

platform::Image FormsRenderer::Render(const Window& window) {
  return RenderWindowed(NodeOf(window))->GetImage();
}

void FormsRenderer::SavePng(const Window& window, const std::filesystem::path& file) {
  std::string png = canvas_.EncodePng(Render(window));
  std::error_code ec;
  // A failure here is ignored; it shows up as the stream check after writing.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  // A failed open, write or close leaves the stream failed, reported once here.
  if (!out) throw PlatformError(kErrPathAccess, "cannot write " + file.string());
}

}  // namespace tarnwick::forms

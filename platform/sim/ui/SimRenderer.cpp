/*
 * Composes a window tree into one off-screen surface. Each window gets its own surface and draws
 * its face on it. Its windowless controls are painted onto it, then each child window is rendered
 * the same way, clipped to the client area and copied in. The static helpers convert colours and
 * draw edges and wrapped text for the faces.
 */
#include "platform/sim/ui/SimRenderer.h"

#include <algorithm>
#include <fstream>

#include "base/error.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace tarnwick::sim {

using platform::RectI;
using namespace platform::ui;

namespace {

// Disjoint rectangles give left past right or top past bottom, and callers check the result with
// IsEmpty.
RectI Intersect(const RectI& a, const RectI& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace

// ---------------------------------------------------------------- composing

platform::ColorRef SimRenderer::Color(SimNode& node, platform::ColorRef c) {
  platform::Canvas* canvas = node.system().canvas();
  platform::ColorRef t = canvas ? canvas->TranslateColor(c) : c;
  // A colour the canvas cannot translate is drawn as black.
  return t == platform::kInvalidColor ? 0 : t;
}

void SimRenderer::SunkenEdge(platform::Surface& s, const RectI& r) {
  s.DrawEdge(r, platform::kEdgeSunken, platform::kBfRect);
}

void SimRenderer::TextLines(platform::Surface& s, std::u16string_view text, const RectI& r,
                            const platform::Font& font, platform::ColorRef color, int16_t align,
                            bool noPrefix, bool wrap) {
  // At least one pixel, so each drawn line moves y forward and the loop ends.
  int32_t lineHeight = std::max(1, s.TextExtent(u"Ag", font).cy);
  int32_t flags = platform::kDtSingleLine | (noPrefix ? platform::kDtNoPrefix : 0) |
                  (align == 1   ? platform::kDtRight
                   : align == 2 ? platform::kDtCenter
                                : platform::kDtLeft);
  int32_t y = r.top;
  auto draw = [&](std::u16string_view line) {
    if (!line.empty())
      s.DrawText(line, {r.left, y, r.right, std::min(r.bottom, y + lineHeight)}, font, color, flags);
    y += lineHeight;
  };
  size_t start = 0;
  // The `<=` lets an empty line after a final break still take up its height.
  while (start <= text.size() && y < r.bottom) {
    size_t end = text.find_first_of(u"\r\n", start);
    std::u16string_view line =
        text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    // What shows of a piece: without its access-key marks.
    auto width = [&](std::u16string_view piece) {
      return noPrefix ? s.TextExtent(piece, font).cx
                      : s.TextExtent(platform::ParseAccessText(piece).text, font).cx;
    };
    while (wrap && !line.empty() && y < r.bottom && width(line) > r.Width()) {
      size_t fit = 1;
      while (fit < line.size() && width(line.substr(0, fit + 1)) <= r.Width()) ++fit;
      // The search covers one character past the fit, so a space just beyond the edge still breaks
      // there. A space at position 0 would cut nothing, so the code falls back to fit.
      size_t space = line.substr(0, fit + 1).find_last_of(u' ');
      size_t cut = space != std::u16string_view::npos && space > 0 ? space : fit;
      draw(line.substr(0, cut));
      line.remove_prefix(cut);
      while (!line.empty() && line.front() == u' ') line.remove_prefix(1);
    }
    if (y >= r.bottom) break;
    draw(line);
    if (end == std::u16string_view::npos) break;
    // CR LF is skipped as one break, and a lone CR or LF as one.
    start = end + (text.substr(end, 2) == u"\r\n" ? 2 : 1);
  }
}

std::unique_ptr<platform::Surface> SimRenderer::RenderWindowed(SimNode& node) {
  // Surfaces are at least 1x1 even for an empty or inverted rectangle.
  int32_t w = std::max(1, node.rect.Width());
  int32_t h = std::max(1, node.rect.Height());
  Window* win = node.AsWindow();
  auto surface = canvas_.CreateSurface(w, h, win ? Color(node, win->BackColor()) : 0xFFFFFF);
  node.Paint(*surface, 0, 0);
  PixelRect nc = node.NonClient();
  RectI client{nc.left, nc.top, w - nc.right, h - nc.bottom};
  // Windowless controls lie on their container's face, under every child window.
  for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
    if ((*it)->windowless() && (*it)->visible)
      (*it)->Paint(*surface, client.left + (*it)->rect.left, client.top + (*it)->rect.top);
  // Children are kept front to back, so drawing in reverse paints the back first and lets front
  // windows cover it.
  for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
    SimNode* c = *it;
    if (c->windowless() || !c->visible) continue;
    RectI place{client.left + c->rect.left, client.top + c->rect.top, client.left + c->rect.right,
                client.top + c->rect.bottom};
    RectI shown = Intersect(place, client);
    if (shown.IsEmpty()) continue;
    auto child = RenderWindowed(*c);
    // The source offset skips what was clipped. For example, a child placed 10 pixels left of the
    // client edge is copied from its own column 10.
    surface->BitBlt(shown.left, shown.top, shown.Width(), shown.Height(), *child, shown.left - place.left,
                    shown.top - place.top);
  }
  return surface;
}

platform::Image SimRenderer::Render(SimNode& node) { return RenderWindowed(node)->GetImage(); }

void SimRenderer::SavePng(SimNode& node, const std::filesystem::path& file) {
  std::string png = canvas_.EncodePng(Render(node));
  std::error_code ec;
  // Errors making the directory are ignored here. A path that cannot be written shows up in the
  // stream check below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  // Checked after close, so a failure while flushing is also reported.
  if (!out) throw PlatformError(kErrPathAccess, "cannot write " + file.string());
}

}  // namespace tarnwick::sim

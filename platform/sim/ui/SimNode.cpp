/*
 * Works out a window's geometry on the screen by walking up its parent chain. Each level adds its
 * parent's client origin, so a nested window's position is the sum of every ancestor's offset and
 * border inset.
 */
#include "platform/sim/ui/SimNode.h"

#include <algorithm>

namespace tarnwick::sim {

using namespace platform::ui;

PixelPoint SimNode::ClientOrigin() const {
  PixelPoint base = parent ? parent->ClientOrigin() : PixelPoint{0, 0};
  PixelRect nc = NonClient();
  return {base.x + rect.left + nc.left, base.y + rect.top + nc.top};
}

PixelRect SimNode::ScreenRect() const {
  PixelPoint base = parent ? parent->ClientOrigin() : PixelPoint{0, 0};
  return {base.x + rect.left, base.y + rect.top, base.x + rect.right, base.y + rect.bottom};
}

PixelRect SimNode::ClientSize() const {
  PixelRect nc = NonClient();
  // Clamped at zero so a window smaller than its borders reports an empty client area, not a
  // negative size.
  return {0, 0, std::max(0, rect.Width() - nc.left - nc.right),
          std::max(0, rect.Height() - nc.top - nc.bottom)};
}

bool SimNode::Within(const SimNode* node) const {
  for (const SimNode* n = this; n != nullptr; n = n->parent)
    if (n == node) return true;
  return false;
}

}  // namespace tarnwick::sim

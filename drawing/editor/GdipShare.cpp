#include "drawing/editor/GdipShare.h"

namespace tarnwick::drawing {

bool GdipShare::Acquire() {
  // The message is the canvas's own (it knows what failing means for it).
  if (gdip_.StartGdiplus(false, false, u"", 0, u"") != 0) return false;
  ++users_;
  return true;
}

void GdipShare::Release() {
  if (users_ == 0) return;
  if (--users_ == 0) gdip_.StopGdiplus();
}

}  // namespace tarnwick::drawing

/*
 * Creates a kept drawing surface lazily through the engine's canvas and lets its owner clear,
 * resize and snapshot it.
 */
#include "platform/forms/KeptImage.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

platform::Surface& KeptImage::Get(int32_t width, int32_t height, platform::ColorRef back) {
  // The first call fixes the size, at least 1x1 so a zero-sized client still gets a surface; later
  // calls return the same surface and ignore the arguments.
  if (!surface_) {
    if (engine_.canvas() == nullptr)
      throw PlatformError(kErrObjectNotSet, "no canvas: drawing surfaces are unavailable");
    surface_ = engine_.canvas()->CreateSurface(std::max(1, width), std::max(1, height), back);
  }
  return *surface_;
}

void KeptImage::Resize(int32_t width, int32_t height) {
  // Before the first Get there is nothing to resize; Get takes the current size then.
  if (surface_) surface_->Resize(std::max(1, width), std::max(1, height));
}

void KeptImage::Cls(platform::ColorRef back, const platform::Picture& picture) {
  // Clearing before the surface exists does nothing.
  if (!surface_) return;
  surface_->SetBackColor(back);
  surface_->Cls();
  if (!picture.IsEmpty()) surface_->DrawPicture(picture, 0, 0);
}

platform::Picture KeptImage::Snapshot(int32_t width, int32_t height, platform::ColorRef back) {
  // Creates the surface if needed, so it throws when there is no canvas, as Get does.
  return platform::Picture::FromBitmap(Get(width, height, back).GetImage(), engine_.Dpi());
}

}  // namespace tarnwick::forms

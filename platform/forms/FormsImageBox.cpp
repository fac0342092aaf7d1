/*
 * Keeps an image box's picture and draws it, either stretched over the control's rect or at its
 * pixel size for the engine's DPI. With stretch off, setting a non-empty picture also resizes the
 * control to that size, keeping its top-left corner.
 */
#include "platform/forms/FormsImageBox.h"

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

void FormsImageBox::SetPicture(const platform::Picture& p) {
  picture_ = p;
  if (!stretch_ && !p.IsEmpty()) {
    platform::SizeI s = p.PixelSize(engine_.Dpi());
    SetPixelRect({rect.left, rect.top, rect.left + s.cx, rect.top + s.cy});
  }
}

void FormsImageBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  if (stretch_)
    s.DrawPicture(picture_, x, y, rect.Width(), rect.Height());
  else
    s.DrawPicture(picture_, x, y);
}

}  // namespace tarnwick::forms

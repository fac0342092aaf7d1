/*
 * Finds the box around a surface's pixels that differ from the background colour, reading them in
 * one transfer and scanning them in memory.
 */
#include "drawing/model/mDraw.h"

#include "platform/canvas/Surface.h"

namespace tarnwick::drawing {

platform::RectI GetDrawnBounds(const platform::Surface& surface, int32_t width, int32_t height,
                               platform::ColorRef back_color) {
  int32_t left = width, top = height, right = 0, bottom = 0;
  if (width > 0 && height > 0) {
    // One block transfer, then a scan in memory.
    const platform::Image image = surface.GetPixels({0, 0, width, height});
    for (int32_t i = 1; i <= height - 1; ++i) {
      // Top and bottom record i, one more than the row read: a lone pixel at column 10, row 5
      // gives (8, 4, 12, 8).
      const int32_t row = i - 1;
      if (row >= image.height) break;
      for (int32_t j = 1; j <= width - 1 && j < image.width; ++j) {
        if (platform::ColorRefOf(image.At(j, row)) == back_color) continue;
        if (j < left) left = j;
        if (j > right) right = j;
        if (i < top) top = i;
        if (i > bottom) bottom = i;
      }
    }
  }
  return {left - 2, top - 2, right + 2, bottom + 2};
}

}  // namespace tarnwick::drawing

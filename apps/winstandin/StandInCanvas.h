#pragma once
// The canvas the stand-in for Word codes the system clipboard's bitmaps with. A bitmap pasted into
// the simulated Word is kept as the PNG that was put on its clipboard, which the add-in writes
// with the fast settings; on Windows the clipboard carries the pixels only, so the stand-in
// writes them again with the same settings of the same libpng, and the same picture is kept as
// the same bytes on both platforms.
#include <string>

#include "platform/sim/canvas/PictureCodec.h"
#include "platform/win32/canvas/Win32Canvas.h"

namespace tarnwick::standin {

class StandInCanvas final : public win32::Win32Canvas {
 public:
  std::string EncodePng(const platform::Image& image) const override {
    return sim::PictureCodec::EncodePngFast(image);
  }
};

}  // namespace tarnwick::standin

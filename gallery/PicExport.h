#pragma once
// Turns the shape selected in Word into the gallery's work files: the full picture
// "TempPic.jpg" and, when its longer side exceeds 1100 twips, the thumbnail "TempPicS.jpg"
// (longer side 1100 twips), both JPEG of quality 80, through the clipboard's picture of the
// selection (kept in "Export.txt").
#include <cstdint>
#include <optional>
#include <string>

#include "core/AddinContext.h"

namespace tarnwick::gallery {

// The largest value, each rounded halves to even, as the export compares sides.
float MaxOfArray(std::initializer_list<float> values);

// Pixel size of a picture drawn at `twips`, plus the 40-twip allowance of the render surface.
int32_t SurfacePixels(double twips);

struct ExportResult {
  std::u16string file;     // "TempPicS.jpg" or "TempPic.jpg"; empty when nothing was exported
  std::u16string message;  // why not, for the user
};

// `picFolder` ends in a backslash. The user's clipboard is put back afterwards.
ExportResult ExportSelection(AddinContext& ctx, const std::u16string& picFolder);

}  // namespace tarnwick::gallery
